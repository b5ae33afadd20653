#pragma once

// What the workbook window needs of the application shell, each as a small
// interface the shell implements and wires in (tests use fakes): the main
// form's window list and pending route target, the session with its
// observers, the port table's display flags, the vessel list's expense
// deletion, the progress window and the updater, the save dialog and the sheet
// print form. Any of them may be missing; the window then skips what needs it.

#include "common/runtime/tmObserver.h"
#include "model/service/tmOnlineInterfaces.h"
#include "ui/viewitems/core/tmViewType.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QWidget;
class TtmDMWorkbook;
class TtmSheetTabCustomView;

// The hidden main form: the list of open workbook windows and the window and
// sheet the route coming back from the distance program is for.
class ItmMainFormLink {
 public:
  virtual ~ItmMainFormLink() = default;
  virtual int GetWorkbookFormCount() const = 0;
  // The window at that index; none out of range.
  virtual QWidget* GetWorkbookForm(int AIndex) const = 0;
  // No window and an empty UID forget the target.
  virtual void SetRDMLTarget(QWidget* AForm, const QString& ASheetUID) = 0;
  virtual bool IsRDMLTarget(const QWidget* AForm, const QString& ASheetUID) const = 0;
  // A new workbook window for AModule (it then owns the module and AModule is
  // empty); none, with the reason in the global error record, when no window
  // can be opened (25 are open). New Workbook and Duplicate into "New
  // Workbook" open their windows here.
  virtual QWidget* CreateWorkbookForm(std::unique_ptr<TtmDMWorkbook>& AModule) {
    (void)AModule;
    return nullptr;
  }
};

// The session data module: the signed-on state and user id (ItmSession),
// signing out, and observers called after sign-in, sign-out and changes.
class ItmSessionLink : public ItmSession {
 public:
  virtual bool SignOut() = 0;
  virtual void AttachObserver(const TtmPullObserver& AObserver) = 0;
  virtual void DetachObserver(const TtmPullObserver& AObserver) = 0;
  virtual void NotifyObservers() = 0;
};

// The port table's display flags.
class ItmPortTableFlags {
 public:
  virtual ~ItmPortTableFlags() = default;
  virtual void SetIsShowTimeZone(bool AValue) = 0;
  virtual void SetIsShowFullCountryName(bool AValue) = 0;
};

// The shared vessel list's client.
class ItmVesselExpenseLink {
 public:
  virtual ~ItmVesselExpenseLink() = default;
  // Deletes the hire, CEV and ILOHC values of the user's vessels; False with
  // the reason in the global error record.
  virtual bool DeleteVesselExpense() = 0;
};

// The modal progress window and the updater's progress window.
class ItmProgressLink {
 public:
  virtual ~ItmProgressLink() = default;
  virtual bool GetVisible() const = 0;
  // Closes the updater's progress window (before the window works on a sheet).
  virtual void HideUpdateForm() = 0;
  // Runs a Get Distance request behind the modal progress window over AOwner:
  // ARun sets the modal result (0 on entry); answers that result, 3 when ARun
  // raised. Without a progress window the request runs straight through.
  virtual int RunGetDistance(QWidget* AOwner, const std::function<void(int& AModalResult)>& ARun) {
    (void)AOwner;
    return RunStraight(ARun);
  }
  // The request run straight through, where no progress window runs it: the
  // modal result ARun set (0 on entry), 3 (logged) when it raised.
  static int RunStraight(const std::function<void(int& AModalResult)>& ARun);
};

// The save dialog: saves the workbook under AFileName (an empty name asks for
// one) and answers the modal result (1 = saved).
class ItmSaveWorkbookLink {
 public:
  virtual ~ItmSaveWorkbookLink() = default;
  virtual int SaveWorkbook(TtmDMWorkbook* AWorkbook, QWidget* AOwnerForm, const QString& AFileName) = 0;
};

// The sheet print form: the active sheet of a workbook exported in portrait
// or landscape layout.
class ItmSheetPrintLink {
 public:
  virtual ~ItmSheetPrintLink() = default;
  // The save dialog over ABaseWindow, then the export: 1 written, 3 failed
  // (the reason in the global error record), 0 when the dialog was cancelled.
  virtual int ExportToExcel(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode, QWidget* ABaseWindow) = 0;
  virtual int ExportToPDF(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode, QWidget* ABaseWindow) = 0;
  // Writes the portrait PDF and, when that succeeded, the landscape one,
  // without dialog; False with the reason recorded.
  virtual bool ExportToPDFFiles(TtmDMWorkbook* AWorkbook, const QString& APortraitPath, QWidget* AOwner,
                                const QString& ALandscapePath) = 0;
  // The print run: the listed sheets (UIDs, pages in list order) in one
  // preview over AOwner. 3 when the pages could not be prepared, else the
  // preview's modal result; 0 where there is no preview.
  virtual int PrintPreview(TtmDMWorkbook* AWorkbook, const QStringList& ASheetUIDs, QWidget* AOwner,
                           TtmePrintViewMode APrintMode) {
    (void)AWorkbook, (void)ASheetUIDs, (void)AOwner, (void)APrintMode;
    return 0;
  }
  // The sheet chooser over AOwner: 1 with the checked sheets' UIDs appended
  // to ASheetUIDs in tab order, 2 when cancelled (the list as passed).
  virtual int ChooseSheets(TtmDMWorkbook* AWorkbook, TtmSheetTabCustomView* ASheetTabView, QWidget* AOwner,
                           QStringList& ASheetUIDs) {
    (void)AWorkbook, (void)ASheetTabView, (void)AOwner, (void)ASheetUIDs;
    return 2;
  }
};

// How an interactive sign-in ended.
enum class TtmeSignInOutcome {
  AlreadyShowing,  // another sign-in dialog is open: nothing happened
  Closed,          // the user closed the dialog without signing on
  Failed,          // an error, recorded in the global error record
  SignedOn
};

// The maker's web pages the workbook window's commands open.
enum class TtmeWorkbookPage {
  BunkerIndex,  // bunker prices, in a window of its own
  Weather,      // the weather service, in a window of its own
  SECANotice,   // the notice after Get Distance over (S)ECA waters, in a window of its own
  Help,         // the support pages, in the desktop's browser
  MyAccount,
  FAQ,
  QuickHelp,
  ContactUs,
  HomePage
};

// The shell's dialogs and data modules the workbook window's commands call.
// Modal results: 1 = OK; anything else leaves the reason (if any) in the
// global error record.
class ItmWorkbookCommandLink {
 public:
  virtual ~ItmWorkbookCommandLink() = default;
  // A new workbook data module (its window comes from the main form's
  // CreateWorkbookForm); False with the reason recorded.
  virtual bool CreateNewWorkbook(std::unique_ptr<TtmDMWorkbook>& AModule) = 0;
  // The open dialog; on OK AOpenedForm is the window that shows the opened workbook.
  virtual int OpenWorkbook(QWidget* AOwner, QWidget*& AOpenedForm) = 0;
  // The load dialog reloading AFileName into AOwner (which takes the new
  // workbook through ReplaceWorkbook), with ASheetUID active.
  virtual int ReloadWorkbook(QWidget* AOwner, const QString& AFileName, const QString& ASheetUID) = 0;
  // Hands the file to the mail program as an attachment.
  virtual bool SendEmail(const QString& AFileName, QWidget* AOwner) = 0;
  // The session's interactive sign-in over AOwner.
  virtual TtmeSignInOutcome SignIn(QWidget* AOwner) = 0;
  // The service's notice pop-up.
  virtual void ShowNotice(QWidget* AOwner) = 0;
  // The option dialog on the page (5: the page shown last).
  virtual int ShowOptions(QWidget* AOwner, int APageIndex) = 0;
  // The administrator tools, the service server's caption, and the option
  // observers' notification after the tools changed settings.
  virtual int ShowAdmin(QWidget* AOwner) = 0;
  virtual QString GetServerCaption() const = 0;
  virtual void NotifyOptionObservers() = 0;
  // Downloads the port table; False with the reason recorded.
  virtual bool UpdatePortTable() = 0;
  // The user report dialog (with the personal options) and the about box.
  virtual int ShowComments(QWidget* AOwner) = 0;
  virtual int ShowAbout(QWidget* AOwner) = 0;
  // Whether the user may install product updates.
  virtual bool IsUpdatePermissionAllowed() const { return true; }
  // Opens the web page: one of its own of the client size over AOwner, or the
  // desktop's browser for the support pages. When it does not open while
  // nobody is signed on, AFallback runs. True when it opened.
  virtual bool ShowPage(TtmeWorkbookPage APage, int AWidth, int AHeight, QWidget* AOwner, QAction* AFallback) {
    (void)APage, (void)AWidth, (void)AHeight, (void)AOwner, (void)AFallback;
    return false;
  }
  // The library's update check; AIsShowMessage: the user is told the outcome.
  virtual void CheckForUpdates(bool AIsShowMessage) { (void)AIsShowMessage; }
};
