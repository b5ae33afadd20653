#pragma once

#include <QString>

#include <memory>

class QWidget;
class TtmDMWorkbook;

// What the shell needs of a workbook window. The workbook window implements it;
// until it does, the program uses a plain stand-in window (tmStandInWorkbookWindow).
class ItmWorkbookWindow {
 public:
  virtual ~ItmWorkbookWindow() = default;
  virtual QWidget* Widget() = 0;
  // Whether the workbook was loaded from a file, and that file's name.
  virtual bool IsLoaded() const = 0;
  virtual QString LoadFile() const = 0;
  // True when no sheet is in use, nothing is unsaved and no file is loaded.
  virtual bool IsEmptyWorkbook() const = 0;
  virtual bool IsChanged() const = 0;
  // Takes the new workbook data module; the old one is freed.
  virtual void ReplaceWorkbook(std::unique_ptr<TtmDMWorkbook> module) = 0;
  // Shows the window, brings it to the front and selects the sheet (none: the
  // current one).
  virtual void ShowAndSelectSheet(const QString& sheetUID) = 0;
  // Asks the window to close; its own save question may refuse.
  virtual void CloseWindow() = 0;
};

// The main form's list of workbook windows, as the load dialog and the workbook
// windows use it.
class ItmWorkbookWindows {
 public:
  virtual ~ItmWorkbookWindows() = default;
  virtual bool FindWorkbookFormByFile(ItmWorkbookWindow*& form, const QString& fileName) = 0;
  virtual bool FindEmptyWorkbookForm(ItmWorkbookWindow*& form) = 0;
  // A window for the module while fewer than 25 are open; on success the window
  // owns the module (module is emptied), else GlobalError says why.
  virtual bool CreateWorkbookForm(ItmWorkbookWindow*& form,
                                  std::unique_ptr<TtmDMWorkbook>& module) = 0;
};

// The open-workbook background task, paused while a file is read.
class ItmBackgroundTask {
 public:
  virtual ~ItmBackgroundTask() = default;
  virtual bool PauseBackgroundTask() = 0;
  virtual bool ResumeBackgroundTask() = 0;
};
