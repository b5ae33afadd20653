#pragma once

#include "shell/tmShellInterfaces.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QSystemTrayIcon;
class TtmDMApplication;
class TtmEULAForm;
class TtmLoadWorkbookForm;
struct TtmrHandOverFrame;

// The main form: never seen by the user. It runs the start-up sequence, turns
// hand-over requests into workbook windows, keeps the list of open workbook
// windows (at most 25) and the current one, ends the program when the last one
// closes, answers the end of the desktop session, and carries the tray icon.
class TtmMainForm : public QObject, public ItmWorkbookWindows {
  Q_OBJECT
 public:
  static constexpr int kMaxWorkbookForms = 25;

  // Makes a workbook window for the module; the window reports itself through
  // the events (OnCreated at the end of its creation).
  using WindowFactory = std::function<ItmWorkbookWindow*(std::unique_ptr<TtmDMWorkbook> module,
                                                         const TtmrWorkbookFormEvents& events)>;

  TtmMainForm(TtmDMApplication& application, ItmShellModules& modules, WindowFactory factory,
              QObject* parent = nullptr);
  ~TtmMainForm() override;

  TtmEULAForm& EULAForm() { return *eula_; }
  TtmLoadWorkbookForm& LoadWorkbookForm() { return *load_; }

  // Bound to the application data module's OnStart and OnFinish.
  void StartUp();
  void Shutdown();

  // The receiver of hand-over requests.
  void HandOver(const TtmrHandOverFrame& frame);

  bool AcOpenNew();
  bool AcOpenFile();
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
  bool IsWorkbookOpen(const QString& fileName);
  int GetWorkbookFormCount() const { return int(list_.size()); }
  ItmWorkbookWindow* GetWorkbookForm(int index) const;
  ItmWorkbookWindow* CurrentWorkbookForm() const { return current_; }

  void WorkbookFormCreated(ItmWorkbookWindow* form);
  void WorkbookFormActivated(ItmWorkbookWindow* form);
  void WorkbookFormClosed(ItmWorkbookWindow* form);

  QSystemTrayIcon* TrayIcon() const { return tray_; }
  const QString& HandOverPath() const { return handOverPath_; }

 private:
  bool CreateNewWorkbookWindow();
  void ShowFailure();

  TtmDMApplication& application_;
  ItmShellModules& modules_;
  WindowFactory factory_;
  std::unique_ptr<TtmEULAForm> eula_;
  TtmLoadWorkbookForm* load_ = nullptr;
  std::vector<ItmWorkbookWindow*> list_;
  ItmWorkbookWindow* current_ = nullptr;
  TtmrWorkbookFormEvents events_;
  QString handOverPath_;
  QSystemTrayIcon* tray_ = nullptr;
  std::unique_ptr<QMenu> trayMenu_;
};
