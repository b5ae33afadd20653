#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ItmBackgroundTask;
class ItmWorkbookWindow;
class ItmWorkbookWindows;
class QWidget;
class TtmDMWorkbook;
class TtmProgressBar;
struct TtmLoadNotes;

// The one place where a workbook file is opened into a workbook window: under
// the modal progress window, with the open-workbook background task paused.
// Never shown itself. A request that arrives while a load runs (a hand-over
// delivered by the progress window's message processing) answers 2 at once.
class TtmLoadWorkbookForm : public QObject {
  Q_OBJECT
 public:
  // Makes the workbook data module from the file, activating the sheet with
  // the UID (or the first); False with GlobalError set on failure.
  using ModuleFactory = std::function<bool(std::unique_ptr<TtmDMWorkbook>& module,
                                           const QString& fileName, const QString& sheetUID)>;

  TtmLoadWorkbookForm(ItmWorkbookWindows& windows, TtmProgressBar& progress,
                      ItmBackgroundTask& backgroundTask, ModuleFactory factory,
                      QObject* parent = nullptr);

  // 1 with form set to the window now showing the file; 2 while a load runs or
  // when the user declines to reload an open file; 3 for a missing file or a
  // background task that will not pause; another progress result on failure.
  int LoadWorkbook(ItmWorkbookWindow*& form, const QString& fileName, QWidget* owner,
                   const QString& sheetUID);

  // The progress maximum for a file size: 100 for 0 bytes or less and for
  // 20 MiB or more, else the size as a share of 20 MiB in percent, rounded down.
  static int ProgressMaxForSize(qint64 bytes);

  // The warning after an open that left sheets of an older file out: which sheets,
  // and where the file as it was is kept.
  static QString LeftOutSheetsText(const QString& AFileName, const TtmLoadNotes& ANotes);

 private:
  int Load();

  ItmWorkbookWindows& windows_;
  TtmProgressBar& progress_;
  ItmBackgroundTask& backgroundTask_;
  ModuleFactory factory_;
  QString fileName_;
  QString sheetUID_;
  QWidget* owner_ = nullptr;
  ItmWorkbookWindow* target_ = nullptr;
  ItmWorkbookWindow* result_ = nullptr;
  bool busy_ = false;
};
