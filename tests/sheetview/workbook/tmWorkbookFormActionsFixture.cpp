/*
 * Builds a workbook window around fake shell links so that its commands can be run and their
 * effects counted. SetUp has to come before MakeActionWindow, which passes on the option link and
 * command fake prepared there. ShowActive, Run and RenameVoyage then work on the window and view
 * model it stored. Two switches are static, so SetUp and TearDown both reset them to keep one test
 * from affecting the next.
 */
#include "tmWorkbookFormActionsFixture.h"

#include "common/types/tmUserMessage.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"

namespace tmworkbooktest {

bool FakeCommands::CreateNewWorkbook(std::unique_ptr<TtmDMWorkbook>& AModule) {
  Calls << QStringLiteral("newWorkbook");
  // Without Links this returns false and creates nothing, though the call is still recorded.
  return Links && TtmDMWorkbook::CreateNew(AModule, *Links);
}

QWidget* CountingMainForm::CreateWorkbookForm(std::unique_ptr<TtmDMWorkbook>& AModule) {
  // With Limit 25, a Count of 24 still gives a window and becomes 25; the next call is refused and
  // leaves AModule with the caller.
  if (Count >= Limit) {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo,
                         TtmUserMessage::MsgMaxWorkbook());
    return nullptr;
  }
  ++Count;
  // Success destroys the module and empties the caller's pointer; Windows keeps ownership of the
  // returned widget.
  AModule.reset();
  Windows.push_back(std::make_unique<QWidget>());
  return Windows.back().get();
}

void WorkbookFormActionsTest::SetUp() {
  WorkbookFormTest::SetUp();
  optionLink = std::make_unique<NetworkKeepingOptions>(options);
  TtmWorkbookFormActions::SetIsPostSignInDone(false);
  TtmActionList::EnableActionLists(true);
  commands.Links = &links;
  commands.Session = &session;
}

void WorkbookFormActionsTest::TearDown() {
  WorkbookFormTest::TearDown();
  TtmWorkbookFormActions::SetIsPostSignInDone(false);
  TtmActionList::EnableActionLists(true);
}

void WorkbookFormActionsTest::MakeActionWindow() {
  std::unique_ptr<TtmDMWorkbook> module;
  ASSERT_TRUE(TtmDMWorkbook::CreateNew(module, links)) << GlobalError.GetMessage().toStdString();
  // Taken before the move into the form leaves module empty.
  vm = module->SheetViewModel();
  TtmrWorkbookFormEvents callbacks;
  callbacks.OnCloseAll = [this](TtmWorkbookForm*) {
    ++closeAllCalls;
    events << QStringLiteral("closeAll");
  };
  callbacks.OnClosed = [this](TtmWorkbookForm*) { events << QStringLiteral("closed"); };
  TtmrWorkbookFormLinks formLinks;
  formLinks.Options = optionLink.get();
  formLinks.Session = &session;
  formLinks.MainForm = &countingMainForm;
  formLinks.SaveDialog = &saveDialog;
  formLinks.ToolOpener = &opener;
  formLinks.Sections = &factory;
  formLinks.Progress = &progress;
  formLinks.SheetPrint = sheetPrintLink;
  formLinks.Monitors = [] { return QList<tmworkbookform::TtmrMonitor>{{QRect(0, 0, 1920, 1080), true}}; };
  form = new TtmWorkbookForm(nullptr, std::move(module), callbacks, formLinks);
  form->SetCommandLink(&commands);
  form->WindowActions()->Actions()->ActionList()->SetActionInterval(0);
}

void WorkbookFormActionsTest::ShowActive() {
  ShowWindow();
  form->activateWindow();
  // A failed assertion leaves only this helper, not the calling test.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
}

void WorkbookFormActionsTest::Run(TtmWorkbookActionId AId) { Action(AId)->trigger(); }

void WorkbookFormActionsTest::SetOption(const std::function<void(TtmrOption&)>& AChange) {
  // Starting from the current options preserves the fields AChange leaves alone.
  TtmrOption option = Option();
  AChange(option);
  optionLink->SetOptionData(option);
}

QString WorkbookFormActionsTest::VoyageName() const {
  return vm->GetSheetViewSet().VoyageName.Data.GetString();
}

void WorkbookFormActionsTest::RenameVoyage(const QString& AName) {
  // Pushed before the edit, so that undo returns to the old name.
  vm->PushUndoPoint(QStringLiteral("Voyage Name"));
  TtmrSheetViewSet sheet = vm->GetSheetViewSet();
  sheet.VoyageName.Data.SetString(AName);
  sheet.VoyageName.IsChanged = true;
  vm->SetSheetViewSet(sheet);
  Turn();
}

}  // namespace tmworkbooktest
