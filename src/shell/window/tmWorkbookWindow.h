#pragma once

// The program's workbook windows: each workbook the main form opens gets a
// real workbook window (TtmWorkbookForm), and an adapter that lets the main
// form and the data modules drive it through ItmWorkbookWindow and
// ItmShellWindow. The factory also hands the window the shell's parts it talks
// to: the options, the save dialog, the progress window, the main form's
// window list and the sheet print form; and, through the library module, the
// port table's display flags, the vessel list's expense deletion and the tool
// windows that exist; and the shell's side of the windows' commands.

#include "shell/modules/tmShellInterfaces.h"
#include "shell/tmShellInterfaces.h"

#include <QObject>
#include <QPointer>

#include <memory>

class ItmOptions;
class ItmSheetPrintLink;
class TtmAnalysisPrintForm;
class TtmWorkbookResultPrintForm;
class ItmWorkbookCommandLink;
class TtmDMLibrary;
class TtmDMSession;
class TtmMainForm;
class TtmProgressBar;
class TtmSaveWorkbookForm;
class TtmWorkbookForm;
class TtmWorkbookLibraryParts;
struct TtmrSaveWorkbookLinks;

// One workbook window seen by the shell. It lives as a child of its window and
// goes with it.
class TtmWorkbookWindowAdapter : public QObject, public ItmWorkbookWindow, public ItmShellWindow {
  Q_OBJECT
 public:
  TtmWorkbookWindowAdapter() = default;

  TtmWorkbookForm* Form() const { return window_ ? form_ : nullptr; }
  void SetForm(TtmWorkbookForm* form);

  QWidget* Widget() override;
  bool IsLoaded() const override;
  QString LoadFile() const override;
  bool IsEmptyWorkbook() const override;
  bool IsChanged() const override;
  void ReplaceWorkbook(std::unique_ptr<TtmDMWorkbook> module) override;
  void ShowAndSelectSheet(const QString& sheetUID) override;
  void CloseWindow() override;
  bool HasSheet(const QString& sheetUID) const override;
  bool IsReadyForRoute() const override;
  QString CurrentSheetUID() const override;
  bool ImportRoute(const QString& fileName, bool& notEnoughRoom) override;
  // ItmShellWindow: posts the system exit through the window.
  void AcExitBySystem() override;

 private:
  TtmDMWorkbook* Workbook() const;
  // The window, and a guard that empties once it is gone.
  TtmWorkbookForm* form_ = nullptr;
  QPointer<QObject> window_;
};

// Makes the workbook windows of one program run.
class TtmWorkbookWindowFactory {
 public:
  // options: the option dialog (none: the windows go without options).
  TtmWorkbookWindowFactory(ItmOptions* options, TtmProgressBar* progress, const TtmrSaveWorkbookLinks& saveLinks);
  ~TtmWorkbookWindowFactory();

  // The main form whose window list and route target the windows use.
  void SetMainForm(TtmMainForm* mainForm);
  // The sheet print form the windows export their sheets through (none: the
  // export commands do nothing).
  void SetSheetPrint(ItmSheetPrintLink* sheetPrint);
  // The session module the windows follow (sign-in state, observers).
  void SetSession(TtmDMSession* session);
  // The library module whose port table, vessel list and pages the windows use.
  void SetLibraryParts(TtmDMLibrary* library);
  // The shell's side of the windows' commands (new, open, reload, options...),
  // handed to every window made afterwards; none: those commands do nothing.
  void SetCommands(std::unique_ptr<ItmWorkbookCommandLink> commands);
  // The analysis print the estimation analyzers preview (none: their print
  // buttons stay disabled), kept across SetLibraryParts.
  void SetAnalysisPrint(TtmAnalysisPrintForm* print);
  // The workbook result print the workbook result windows preview (none:
  // their print buttons stay disabled), kept across SetLibraryParts.
  void SetWorkbookResultPrint(TtmWorkbookResultPrintForm* print);

  // Makes the window for the module; the window reports itself to the main
  // form through the events while it is made.
  ItmWorkbookWindow* Create(std::unique_ptr<TtmDMWorkbook> module, const TtmrWorkbookWindowEvents& events);

 private:
  class Links;
  std::unique_ptr<Links> links_;
  std::unique_ptr<TtmWorkbookLibraryParts> libraryParts_;
  std::unique_ptr<ItmWorkbookCommandLink> commands_;
  TtmAnalysisPrintForm* analysisPrint_ = nullptr;
  TtmWorkbookResultPrintForm* resultPrint_ = nullptr;
};
