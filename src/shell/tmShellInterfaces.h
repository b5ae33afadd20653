#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TtmDMWorkbook;

// What the shell needs of a workbook window. The program's workbook windows
// implement it through an adapter (window/tmWorkbookWindow.h).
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

  // Route import into a sheet (a route handed over by the standalone distance
  // program). Whether the workbook holds a sheet with the UID:
  virtual bool HasSheet(const QString& sheetUID) const = 0;
  // Whether the sheet view is activated and its active sheet is empty.
  virtual bool IsReadyForRoute() const = 0;
  // The UID of the sheet the sheet view shows.
  virtual QString CurrentSheetUID() const = 0;
  // Imports the route file into the shown sheet under one undo point, which is
  // taken back when the import fails (False, GlobalError says why).
  // notEnoughRoom: the port rotation could not hold every port of the route.
  virtual bool ImportRoute(const QString& fileName, bool& notEnoughRoom) = 0;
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
  // The route target: the window and sheet that handed a route to the
  // standalone distance program, where the route coming back goes.
  virtual void SetRDMLTarget(ItmWorkbookWindow* form, const QString& sheetUID) = 0;
  virtual bool IsRDMLTarget(ItmWorkbookWindow* form, const QString& sheetUID) const = 0;
};

// Commands embedded in the maker's web pages (the notice pop-up and the
// port-charge window pass their links here). Answers 0 when the command was
// handled or the link is no command; 1 when the caller handles the command
// itself (command and argument are then filled).
class ItmBrowserCommand {
 public:
  virtual ~ItmBrowserCommand() = default;
  virtual int ExecuteBrowserCommand(const QString& url, QString& command, QString& argument) = 0;
};

// The open-workbook background task, paused while a file is read.
class ItmBackgroundTask {
 public:
  virtual ~ItmBackgroundTask() = default;
  virtual bool PauseBackgroundTask() = 0;
  virtual bool ResumeBackgroundTask() = 0;
};

class TtmProgressBar;
class ItmBrowser;
class ItmUserReport;
struct TtmrOption;

// The five events the main form hands to every workbook window it creates.
struct TtmrWorkbookWindowEvents {
  std::function<void(ItmWorkbookWindow*)> OnCreated;
  std::function<void(ItmWorkbookWindow*)> OnActivated;
  std::function<void(ItmWorkbookWindow*)> OnClosed;
  std::function<void(ItmWorkbookWindow*)> OnCloseAll;
  std::function<void(ItmWorkbookWindow*)> OnResized;
};

// What the main form needs of the network, session, library and service data
// modules. The program's modules implement it; the entry wires them in.
class ItmShellModules {
 public:
  virtual ~ItmShellModules() = default;
  // Loads the stored options and answers them; False with GlobalError set.
  virtual bool LoadOptions(TtmrOption& option) = 0;
  // Starts the network, session, library and service modules in this order,
  // each only after the previous one succeeded; False with a fatal GlobalError.
  virtual bool StartModules() = 0;
  // A workbook data module holding a new workbook, and one loaded from a file
  // (the sheet with the UID active, else the first); False with GlobalError set.
  virtual bool CreateNewWorkbook(std::unique_ptr<TtmDMWorkbook>& module) = 0;
  virtual bool CreateWorkbookFromFile(std::unique_ptr<TtmDMWorkbook>& module,
                                      const QString& fileName, const QString& sheetUID) = 0;
  virtual bool IsSignedOn() = 0;
  // Signs in silently when automatic sign-in is set.
  virtual void SignInAutomatically() = 0;
  virtual void SignOut() = 0;
  // The open-workbook background task over the workbook root folder.
  virtual void EnableBackgroundTask() = 0;
  virtual void DisableBackgroundTask() = 0;
  virtual ItmBackgroundTask& BackgroundTask() = 0;
  virtual TtmProgressBar& ProgressBar() = 0;
  // True while a program update runs.
  virtual bool IsUpdating() = 0;
  // The options dialog: whether it has the page (0 General .. 4 Network), and
  // showing it over the owner on a page; answers the modal result.
  virtual bool HasOptionPage(int page) = 0;
  virtual int ShowOptionDialog(QWidget* owner, int page) = 0;
  // The options as they are now.
  virtual void GetOptionData(TtmrOption& option) = 0;
  // The library's browser; the user-report dialog, or none (ShowUserReport then
  // answers Cancel).
  virtual ItmBrowser& Browser() = 0;
  virtual ItmUserReport* UserReport() = 0;

  // The user-report dialog given the personal options and shown modally over
  // the owner; its modal result, Cancel (2) without a dialog. The main form's
  // "adviceReport" link and the workbook window's Send Comments both show it here.
  int ShowUserReport(QWidget* owner);
};
