#pragma once

// The workbook window with its commands: the window fixture's data module and
// fakes, plus fakes of the shell's command dialogs and modules, a main form
// whose window count the new-workbook fake raises, and a progress window that
// counts its runs.

#include "tmWorkbookFormFixture.h"

#include "sheetview/actions/tmWorkbookActions.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "ui/tmAction.h"

namespace tmworkbooktest {

// The shell's dialogs and modules as the commands see them.
class FakeCommands : public ItmWorkbookCommandLink {
 public:
  QStringList Calls;
  // Open: the result and the window the dialog "opened".
  int OpenResult = 2;
  QWidget* Opened = nullptr;
  // Sign-in: the outcome, what it does to the session, and whether action
  // lists were enabled while the dialog was up.
  TtmeSignInOutcome SignInOutcome = TtmeSignInOutcome::SignedOn;
  FakeSession* Session = nullptr;
  bool ListsEnabledDuringSignIn = true;
  int AdminResult = 2;
  QString ServerCaption = QStringLiteral("Service Server : test.example");
  bool SendResult = true;

  bool CreateNewWorkbook(std::unique_ptr<TtmDMWorkbook>& AModule) override;
  int OpenWorkbook(QWidget*, QWidget*& AOpenedForm) override {
    Calls << QStringLiteral("open");
    AOpenedForm = Opened;
    return OpenResult;
  }
  int ReloadWorkbook(QWidget*, const QString& AFileName, const QString&) override {
    Calls << QStringLiteral("reload ") + AFileName;
    return 1;
  }
  bool SendEmail(const QString& AFileName, QWidget*) override {
    Calls << QStringLiteral("mail ") + AFileName;
    return SendResult;
  }
  TtmeSignInOutcome SignIn(QWidget*) override {
    Calls << QStringLiteral("signIn");
    ListsEnabledDuringSignIn = TtmActionList::ActionListsEnabled();
    if (SignInOutcome == TtmeSignInOutcome::SignedOn && Session) Session->SignOn = true;
    if (SignInOutcome == TtmeSignInOutcome::Failed) {
      GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                           QStringLiteral("The service did not answer."));
    }
    return SignInOutcome;
  }
  void ShowNotice(QWidget*) override { Calls << QStringLiteral("notice"); }
  int ShowOptions(QWidget*, int APageIndex) override {
    Calls << QStringLiteral("options %1").arg(APageIndex);
    return 1;
  }
  int ShowAdmin(QWidget*) override {
    Calls << QStringLiteral("admin");
    return AdminResult;
  }
  QString GetServerCaption() const override { return ServerCaption; }
  void NotifyOptionObservers() override { Calls << QStringLiteral("notifyOptions"); }
  bool UpdatePortTable() override {
    Calls << QStringLiteral("portUpdate");
    return true;
  }
  int ShowComments(QWidget*) override {
    Calls << QStringLiteral("comments");
    return 1;
  }
  int ShowAbout(QWidget*) override {
    Calls << QStringLiteral("about");
    return 1;
  }
  void CheckForUpdates(bool AIsShowMessage) override {
    Calls << (AIsShowMessage ? QStringLiteral("updates shown") : QStringLiteral("updates silent"));
  }

  const TtmrDMWorkbookLinks* Links = nullptr;
};

// Options that also keep the network options (the option model holds only
// the stored ones; the shell keeps the network options apart).
class NetworkKeepingOptions : public FakeOptions {
 public:
  using FakeOptions::FakeOptions;
  TmvCommunicateInfo Network;
  void GetOptionData(TtmrOption& AOption) const override {
    FakeOptions::GetOptionData(AOption);
    AOption.NetworkOption = Network;
  }
  void SetOptionData(const TtmrOption& AOption) override {
    Network = AOption.NetworkOption;
    FakeOptions::SetOptionData(AOption);
  }
};

// A box's text as the test writes it (the boxes show "\r\n" as "\n").
inline QString BoxText(const QString& AText) {
  QString text = AText;
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A main form whose window count the tests set; a window it makes for a new
// workbook raises the count, and none is made once it holds Limit.
class CountingMainForm : public FakeMainForm {
 public:
  int Count = 0;
  int Limit = 25;
  std::vector<std::unique_ptr<QWidget>> Windows;
  int GetWorkbookFormCount() const override { return Count; }
  QWidget* CreateWorkbookForm(std::unique_ptr<TtmDMWorkbook>& AModule) override;
};

class CountingProgress : public ItmProgressLink {
 public:
  int Runs = 0;
  bool GetVisible() const override { return false; }
  void HideUpdateForm() override {}
  int RunGetDistance(QWidget* AOwner, const std::function<void(int&)>& ARun) override {
    ++Runs;
    return ItmProgressLink::RunGetDistance(AOwner, ARun);
  }
};

class WorkbookFormActionsTest : public WorkbookFormTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes the window with the command fakes linked (not shown).
  void MakeActionWindow();
  void ShowActive();
  TtmWorkbookFormActions* Commands() const { return form->WindowActions(); }
  TtmAction* Action(TtmWorkbookActionId AId) const { return Commands()->Action(AId); }
  // Runs the command as a menu entry or button does (through every guard);
  // the list's interval guard is switched off so commands may follow at once.
  void Run(TtmWorkbookActionId AId);
  void SetOption(const std::function<void(TtmrOption&)>& AChange);
  TtmrOption Option() const {
    TtmrOption option;
    optionLink->GetOptionData(option);
    return option;
  }
  QString VoyageName() const;
  // Renames the voyage as the tab rename does: one undo point named after the
  // cell, then the new name, committed on the next turn.
  void RenameVoyage(const QString& AName);

  FakeCommands commands;
  CountingMainForm countingMainForm;
  CountingProgress progress;
  // The sheet print link a test puts in before MakeActionWindow.
  ItmSheetPrintLink* sheetPrintLink = nullptr;
};

}  // namespace tmworkbooktest
