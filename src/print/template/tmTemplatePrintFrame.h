#pragma once

// What the template prints of one template (workbook result, analysis, bunker
// simulator) share.
// - TtmTemplatePrintFrame holds one print facade with one template beside the
//   program, named at construction, and the file name the preview's Excel and
//   PDF commands propose (no orientation menu). UpdateFrame fills the
//   facade's document: the template loaded afresh, the values of the derived
//   frame (WriteValues), the reserved rows it left empty deleted
//   (DeleteUnusedRows, from the bottom of the sheet up), the approval block
//   ("$S_Start" and "$S_End" emptied when it shows, the block cleared when
//   not), the tags no value reached
//   emptied, column A hidden and the page's margins; then it rebuilds the
//   open preview or opens the modal preview. False, with the reason in the
//   error record and nothing shown, when the template could not be loaded.
//   ShowPreview is UpdateFrame(false) that also turns an exception into a
//   failure with its reason (tmeEcSystemError, tmeElError).
// - ReadForPrint runs the read of a print form's data from a workbook with
//   its failures reported (an exception becomes a failure with its reason)
//   and leaves the workbook's changed state as it was.
// UI thread only.

#include "print/tmSpreadSheet.h"
#include "print/tmSpreadSheetTemplate.h"

#include <QString>
#include <QWidget>

#include <functional>

class TtmDMWorkbook;

// Page margins in thousandths of a millimetre.
struct TtmrTemplatePrintMargins {
  int Top = 6400;
  int Bottom = 12700;
  int Left = 9500;
  int Right = 9500;
  int Header = 6350;
  int Footer = 6350;
};

class TtmTemplatePrintFrame : public QWidget {
  Q_OBJECT
 public:
  TtmTemplatePrintFrame(QWidget* AParent, const QString& ATemplateFile, const QString& AFileName,
                        const QString& ASource);

  TtmSpreadSheet& SpreadSheet() { return FSpreadSheet; }
  TtmSpreadSheetTemplate& Template() { return FTemplate; }

  bool UpdateFrame(bool ARefresh);
  bool ShowPreview();
  // The writes of the last fill that found no cell at their place (each is
  // logged): a template that lacks a reserved cell loses them.
  int LostWriteCount() const { return FLostWrites; }

 protected:
  virtual void WriteValues() = 0;
  virtual void DeleteUnusedRows() {}
  virtual bool ShowSignBlock() const = 0;
  virtual TtmrTemplatePrintMargins Margins() const { return {}; }
  // The text at the tag's position (plus ARowOffset rows).
  void Write(const QString& ATag, const QString& AText, int ARowOffset = 0);

 private:
  bool Fill();

  TtmSpreadSheet FSpreadSheet;
  TtmSpreadSheetTemplate FTemplate;
  QString FSource;
  int FLostWrites = 0;
};

// Locks the facade's document for one fill step, also when it ends by an
// exception.
class TtmSpreadSheetUpdateLock {
 public:
  explicit TtmSpreadSheetUpdateLock(TtmSpreadSheet& ASheet) : FSheet(ASheet) { FSheet.BeginUpdate(); }
  ~TtmSpreadSheetUpdateLock() { FSheet.EndUpdate(); }
  TtmSpreadSheetUpdateLock(const TtmSpreadSheetUpdateLock&) = delete;
  TtmSpreadSheetUpdateLock& operator=(const TtmSpreadSheetUpdateLock&) = delete;

 private:
  TtmSpreadSheet& FSheet;
};

// False with the reason in the error record (ANoWorkbook when AWorkbook is
// missing).
bool ReadForPrint(TtmDMWorkbook* AWorkbook, const QString& ASource, const QString& ANoWorkbook,
                  const std::function<void(TtmDMWorkbook&)>& ARead);
