#pragma once

// The options dialog and the owner of the option model: every window and data module
// reads the user's options through GetOptionData, and workbook windows attach to it
// to learn when they change (notified on a later turn). Five tabs: General, Personal
// Information, Navigation, Canal (pages installed by their owner through
// ItmOptionPage; empty and disabled until then) and Network (the network options
// page). At creation it loads the options and applies the one-time correction of the
// old canal margins. Saving builds the whole record from the pages, keeping the
// stored part of every tab that has no page, so no option is lost. It first shows at
// the size its layout asks for (never below its minimum of 403 x 511) and later keeps
// the size the user left it at.

#include "common/runtime/tmObserver.h"
#include "common/types/tmType.h"
#include "sheetview/tmOptionsIntf.h"
#include "shell/dialogs/tmOptionPage.h"
#include "ui/tmForm.h"

#include <array>
#include <functional>
#include <memory>

class QPushButton;
class QTabWidget;
class TmvNetworkOptions;
class TNetworkOptionsFrame;
class TtmAdminForm;
class TtmIniService;
class TtmOptionModel;
class TtmOptionService;
class TtmRegistryService;
class TtmSystemModel;

class TtmOptionForm : public TtmTopMostForm, public ItmOptions {
  Q_OBJECT
 public:
  static constexpr char kOptionPageIndexValue[] = "OptionPageIndex";
  static constexpr char kCorrectCanalMarginValue[] = "Correct Canal Margin";
  static constexpr int kPageCount = 5;

  // ASystem: the application's system model (not owned).
  explicit TtmOptionForm(TtmSystemModel* ASystem, QWidget* AParent = nullptr);
  ~TtmOptionForm() override;

  // The current options from the option model.
  void GetOptionData(TtmrOption& AOption) const override;
  // Writes the record into the model, saves it (the result is ignored) and notifies
  // the observers.
  void SetOptionData(const TtmrOption& AOption) override;

  // Shows the dialog over the owner on a page (0 to 4; any other value: the page
  // shown last when it is a valid tab, else General); with OK saves the pages and
  // shows the error when that fails. Answers the modal result.
  int ShowModal(QWidget* AOwnerForm, int APageIndex);
  using TtmForm::ShowModal;

  template <class T>
  int AttachObserver(T* AObject, void (T::*AMethod)()) { return FSubject.AttachObserver(AObject, AMethod); }
  template <class T>
  bool DetachObserver(T* AObject, void (T::*AMethod)()) { return FSubject.DetachObserver(AObject, AMethod); }
  void AttachObserver(const TtmPullObserver& AObserver) override { FSubject.AttachObserver(AObserver); }
  void DetachObserver(const TtmPullObserver& AObserver) override { FSubject.DetachObserver(AObserver); }
  void NotifyObservers() { FSubject.NotifyObservers(); }

  // Installs the page of a tab other than Network (not owned; its widget becomes a
  // child of the tab) and enables the tab.
  void SetPage(TtmeOptionPage AWhich, ItmOptionPage* APage);
  // The admin dialog opened by the Admin button (not owned).
  void SetAdminForm(TtmAdminForm* AForm) { FAdminForm = AForm; }
  // The network test of the Test button (the communication component's).
  std::function<void()> OnNetworkTest;

  TtmOptionModel* OptionModel() const { return FOptionModel.get(); }
  TmvNetworkOptions* NetworkOptions() const { return FNetworkOptions.get(); }
  QTabWidget* Pages() const { return FPages; }
  QPushButton* TestButton() const { return FTest; }
  QPushButton* AdminButton() const { return FAdmin; }
  QPushButton* OKButton() const { return FOK; }
  QPushButton* CancelButton() const { return FCancel; }

  // Loads the options into the model and the pages; False (with GlobalError) when
  // the options or the network options cannot be loaded.
  bool Load();
  // Builds the record from the pages and saves it; False (with GlobalError) on failure.
  bool Save();
  // Replaces the old default canal margins once; False when loading or saving fails.
  bool CorrectCanalMargin();

 protected:
  void keyPressEvent(QKeyEvent* AEvent) override;

 private:
  void FormShow();
  void OKClick();
  void AdminClick();
  void UpdateButtons();
  // The page itself when its tab is shown, else the first shown one.
  int ShownPage(int AIndex) const;

  std::unique_ptr<TtmRegistryService> FRegistryService;
  std::unique_ptr<TtmIniService> FIniService;
  std::unique_ptr<TtmOptionService> FOptionService;
  std::unique_ptr<TtmOptionModel> FOptionModel;
  std::unique_ptr<TmvNetworkOptions> FNetworkOptions;
  TtmPullSubject FSubject{true};
  std::array<ItmOptionPage*, kPageCount - 1> FPageFrames{};
  QTabWidget* FPages = nullptr;
  TNetworkOptionsFrame* FNetworkFrame = nullptr;
  QPushButton* FTest = nullptr;
  QPushButton* FAdmin = nullptr;
  QPushButton* FOK = nullptr;
  QPushButton* FCancel = nullptr;
  TtmAdminForm* FAdminForm = nullptr;
  QWidget* FOwnerForm = nullptr;
  bool FIsSized = false;
};
