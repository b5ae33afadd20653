#pragma once

#include "common/text/mvURL.h"
#include "shell/tmShellInterfaces.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class ItmShellWindow;
class QMenu;
class QSystemTrayIcon;
class TtmDMApplication;
class TtmEULAForm;
class TtmHintStyleController;
class TtmLoadWorkbookForm;
class TmvSplash;
struct TtmrHandOverFrame;

// The main form: never seen by the user. It runs the start-up sequence, turns
// hand-over requests into workbook windows, keeps the list of open workbook
// windows (at most 25) and the current one, ends the program when the last one
// closes, answers the end of the desktop session, and carries the tray icon.
class TtmMainForm : public QObject, public ItmWorkbookWindows, public ItmBrowserCommand {
  Q_OBJECT
 public:
  static constexpr int kMaxWorkbookForms = 25;
  // How long a hint stays up (ms), for every hint that sets no time of its own.
  static constexpr int kHintHidePause = 6000;

  // Makes a workbook window for the module; the window reports itself through
  // the events (OnCreated at the end of its creation).
  using WindowFactory = std::function<ItmWorkbookWindow*(std::unique_ptr<TtmDMWorkbook> module,
                                                         const TtmrWorkbookWindowEvents& events)>;

  TtmMainForm(TtmDMApplication& application, ItmShellModules& modules, WindowFactory factory,
              QObject* parent = nullptr);
  ~TtmMainForm() override;

  TtmDMApplication& Application() { return application_; }
  TtmEULAForm& EULAForm() { return *eula_; }
  // The folder the file-association helper is looked for in (default: the
  // program's folder).
  void SetProgramDir(const QString& dir) { programDir_ = dir; }
  // The check of the user's regional separators (given the alternative-server
  // flag); default: the desktop's number format.
  using RegionalCheck = std::function<mvURL::TmvRegionalSeparatorWarning(bool)>;
  void SetRegionalCheck(RegionalCheck check) { regionalCheck_ = std::move(check); }
  // The splash shown from the form's creation until the first hand-over.
  TmvSplash& Splash() { return *splash_; }
  TtmLoadWorkbookForm& LoadWorkbookForm() { return *load_; }

  // Bound to the application data module's OnStart and OnFinish.
  void StartUp();
  void Shutdown();

  // The receiver of hand-over requests.
  void HandOver(const TtmrHandOverFrame& frame);

  bool AcOpenNew();
  bool AcOpenFile();
  // Imports the route file of the last hand-over into the route target, else a
  // ready window's empty sheet, else an empty or a new window.
  bool AcOpenRDML();
  void ShowTallymar();
  // Closes every window (those with unsaved changes first, each asking); False
  // when the user cancelled one.
  bool CloseAllWorkbookForms();
  // The end of the desktop session: True when it may end (no window remains).
  bool QueryEndSession();

  // ItmWorkbookWindows
  bool FindWorkbookFormByFile(ItmWorkbookWindow*& form, const QString& fileName) override;
  bool FindEmptyWorkbookForm(ItmWorkbookWindow*& form) override;
  bool CreateWorkbookForm(ItmWorkbookWindow*& form, std::unique_ptr<TtmDMWorkbook>& module) override;
  void SetRDMLTarget(ItmWorkbookWindow* form, const QString& sheetUID) override;
  bool IsRDMLTarget(ItmWorkbookWindow* form, const QString& sheetUID) const override;
  bool IsWorkbookOpen(const QString& fileName);

  // ItmBrowserCommand. "callExplorer"/"downloadFile" open the address in the
  // system browser; only https addresses of the maker's own hosts get the
  // sign-in query (it carries the session id).
  int ExecuteBrowserCommand(const QString& url, QString& command, QString& argument) override;
  // Whether an address may carry the sign-in query: https on one of the
  // maker's hosts (mvURL::IsMakerSecureAddress).
  static bool IsSignInQueryAllowed(const QString& url);
  int GetWorkbookFormCount() const { return int(list_.size()); }
  ItmWorkbookWindow* GetWorkbookForm(int index) const;
  ItmWorkbookWindow* CurrentWorkbookForm() const { return current_; }
  // The current window as the data modules see it (none when it cannot close
  // the program for them).
  ItmShellWindow* CurrentShellWindow() const;

  void WorkbookFormCreated(ItmWorkbookWindow* form);
  void WorkbookFormActivated(ItmWorkbookWindow* form);
  void WorkbookFormClosed(ItmWorkbookWindow* form);

  QSystemTrayIcon* TrayIcon() const { return tray_; }
  TtmHintStyleController* HintStyle() const { return hintStyle_; }
  const QString& HandOverPath() const { return handOverPath_; }

 private:
  bool CreateNewWorkbookWindow(ItmWorkbookWindow** created = nullptr);
  void ShowFailure();
  // Start-up steps 2, 4 and 5. False when the program is to end.
  bool CheckOptionsAndFolders();
  void CheckLastUpdate();
  void CheckFileExtension();
  void CheckPersonalInformation();
  bool ImportRouteInto(ItmWorkbookWindow* form, const QString& sheetUID);
  void OpenBrowserPopup(const QString& argument);

  TtmDMApplication& application_;
  ItmShellModules& modules_;
  WindowFactory factory_;
  std::unique_ptr<TtmEULAForm> eula_;
  TtmLoadWorkbookForm* load_ = nullptr;
  std::vector<ItmWorkbookWindow*> list_;
  ItmWorkbookWindow* current_ = nullptr;
  TtmrWorkbookWindowEvents events_;
  QString handOverPath_;
  QString programDir_;
  RegionalCheck regionalCheck_;
  TmvSplash* splash_ = nullptr;
  ItmWorkbookWindow* rdmlTargetForm_ = nullptr;
  QString rdmlTargetSheetUID_;
  QSystemTrayIcon* tray_ = nullptr;
  TtmHintStyleController* hintStyle_ = nullptr;
  std::unique_ptr<QMenu> trayMenu_;
};
