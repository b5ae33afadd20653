// The sheet tabs of the real workbook window, driven with mouse events: a
// sheet added through "+", selection by click (the change mark kept), rename
// by double click, the last-sheet guard and the delete question, the bunker
// simulator question, duplicating into another window and into a new one,
// the busy state, the properties and history windows, and the look.

#include "tmWorkbookFormFixture.h"

#include "sheetview/actions/tmWorkbookActions.h"
#include "sheetview/history/tmHistoryForms.h"
#include "sheetview/tabs/tmRenameVoyageDialog.h"
#include "sheetview/tabs/tmSheetPropertiesForm.h"
#include "sheetview/tabs/tmSheetTabBar.h"
#include "sheetview/tabs/tmSheetTabPresenter.h"
#include "sheetview/tabs/tmSheetTabView.h"
#include "sheetview/vessel/tmVesselParticularView.h"
#include "sheetview/vessel/tmVesselSectionViews.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmAction.h"
#include "ui/panels/mvGradationPanel.h"
#include "ui/panels/tmPanels.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

namespace tmworkbooktest {

namespace {

// The main form's window list, and the window it opens for a new workbook.
class TabsMainForm : public ItmMainFormLink {
 public:
  QList<QPointer<TtmWorkbookForm>> Windows;
  std::function<TtmWorkbookForm*(std::unique_ptr<TtmDMWorkbook>&)> Create;
  int GetWorkbookFormCount() const override { return int(Windows.size()); }
  QWidget* GetWorkbookForm(int AIndex) const override {
    return AIndex >= 0 && AIndex < Windows.size() ? Windows.at(AIndex).data() : nullptr;
  }
  void SetRDMLTarget(QWidget*, const QString&) override {}
  bool IsRDMLTarget(const QWidget*, const QString&) const override { return false; }
  QWidget* CreateWorkbookForm(std::unique_ptr<TtmDMWorkbook>& AModule) override {
    if (!Create) {
      GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo,
                           QStringLiteral("No more windows."));
      return nullptr;
    }
    return Create(AModule);
  }
};

// The updater's window is hidden inside every busy sheet operation: the
// hook runs right there.
class TabsProgress : public ItmProgressLink {
 public:
  std::function<void()> DuringHide;
  bool GetVisible() const override { return false; }
  void HideUpdateForm() override {
    if (DuringHide) DuringHide();
  }
};


using tmsheetviewtest::UndoHints;


class WorkbookFormTabsTest : public WorkbookFormTest {
 protected:
  void SetUp() override {
    WorkbookFormTest::SetUp();
    tabsMainForm.Create = [this](std::unique_ptr<TtmDMWorkbook>& AModule) {
      TtmWorkbookForm* window = MakeTabWindow(std::move(AModule));
      created << window;
      return window;
    };
  }
  void TearDown() override {
    for (const QPointer<TtmWorkbookForm>& window : std::as_const(others)) delete window.data();
    for (const QPointer<TtmWorkbookForm>& window : std::as_const(created)) delete window.data();
    WorkbookFormTest::TearDown();
  }

  // A new workbook of ASheets sheets.
  std::unique_ptr<TtmDMWorkbook> NewModule(int ASheets) {
    TtmrOption option = options.Data();
    option.GeneralOption.DefaultSheetCount = ASheets;
    options.SetData(option);
    std::unique_ptr<TtmDMWorkbook> module;
    EXPECT_TRUE(TtmDMWorkbook::CreateNew(module, links)) << GlobalError.GetMessage().toStdString();
    return module;
  }
  // The links every window of these tests gets (the main window adds its sections).
  TtmrWorkbookFormLinks TabWindowLinks() {
    TtmrWorkbookFormLinks formLinks;
    formLinks.Options = optionLink.get();
    formLinks.Session = &session;
    formLinks.MainForm = &tabsMainForm;
    formLinks.SaveDialog = &saveDialog;
    formLinks.ToolOpener = &opener;
    formLinks.Progress = &progress;
    formLinks.Monitors = [] { return QList<tmworkbookform::TtmrMonitor>{{QRect(0, 0, 1920, 1080), true}}; };
    return formLinks;
  }
  TtmWorkbookForm* MakeTabWindow(std::unique_ptr<TtmDMWorkbook> AModule) {
    auto* window = new TtmWorkbookForm(nullptr, std::move(AModule), {}, TabWindowLinks());
    TabView(window)->AnimateInterval = 0;
    tabsMainForm.Windows << window;
    return window;
  }
  // The window under test, with the recording sections, shown.
  void MakeMain(int ASheets) {
    std::unique_ptr<TtmDMWorkbook> module = NewModule(ASheets);
    vm = module->SheetViewModel();
    TtmrWorkbookFormLinks formLinks = TabWindowLinks();
    formLinks.Sections = &factory;
    form = new TtmWorkbookForm(nullptr, std::move(module), {}, formLinks);
    TabView(form)->AnimateInterval = 0;
    // Commands run from the sections go through the window's action list,
    // which drops a repeat within its interval: the tests run them at once.
    form->WindowActions()->Actions()->ActionList()->SetActionInterval(0);
    tabsMainForm.Windows.prepend(form.data());
    ShowWindow();
  }

  static TtmSheetTabView* TabView(TtmWorkbookForm* AForm) {
    return static_cast<TtmSheetTabView*>(AForm->SheetTabView());
  }
  static QTabBar* Bar(TtmWorkbookForm* AForm) { return TabView(AForm)->Frame()->TabControl(); }
  QTabBar* Bar() const { return Bar(form); }
  // Waits until the strip's animation ended.
  static void Settle(TtmWorkbookForm* AForm) {
    QTRY_VERIFY(Bar(AForm)->isEnabled() && !TabView(AForm)->Frame()->IsAnimating());
    Turn();
  }
  static QString TabUID(TtmWorkbookForm* AForm, int AIndex) {
    return Bar(AForm)->tabData(AIndex).toStringList().value(0);
  }
  static QString ActiveUID(TtmWorkbookForm* AForm) {
    return AForm->SheetViewModel()->GetSheetViewSet().ItemUID.GetItemUID();
  }
  int SheetCount() const { return form->Workbook()->WorkbookViewModel()->GetSheetCount(); }
  void ClickTab(int AIndex) {
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, Bar()->tabRect(AIndex).center());
    Settle(form);
  }
  void ClickClose(int AIndex) {
    auto* bar = static_cast<TtmSheetTabBar*>(Bar());
    ASSERT_EQ(bar->CloseButtonIndex(), AIndex);
    QWidget* button = bar->CloseButton();
    QTest::mouseClick(button, Qt::LeftButton);
    Settle(form);
  }
  void RenameSheet(const QString& AName) {
    TtmrSheetViewSet set = vm->GetSheetViewSet();
    set.VoyageName.SetString(AName);
    set.VoyageName.IsChanged = true;
    vm->SetSheetViewSet(set);
    ASSERT_TRUE(vm->Apply());
    TabView(form)->ChangeItemName(AName);
    Turn();
  }
  QStringList Answers() const {
    QStringList shown;
    for (QString text : modal.Shown) shown << text.remove(QLatin1Char('\r'));
    return shown;
  }

  TabsMainForm tabsMainForm;
  TabsProgress progress;
  QList<QPointer<TtmWorkbookForm>> others;
  QList<QPointer<TtmWorkbookForm>> created;
};

}  // namespace

TEST_F(WorkbookFormTabsTest, TheStripSitsUnderTheBannerAboveTheSheet) {
  MakeMain(3);
  ASSERT_NE(form->SheetTabView(), nullptr);
  EXPECT_EQ(Bar()->count(), 3);
  EXPECT_EQ(Bar()->currentIndex(), form->Workbook()->WorkbookViewModel()->GetActiveSheetIndex());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TabUID(form, i), form->Workbook()->WorkbookViewModel()->GetSheetViewSet(i).ItemUID.GetItemUID());
    EXPECT_EQ(Bar()->tabText(i), form->Workbook()->WorkbookViewModel()->GetSheetViewSet(i).VoyageName.GetString());
  }
  form->ReadOnlyBanner()->show();
  Turn();
  const int bannerBottom = form->ReadOnlyBanner()->geometry().bottom();
  const QRect strip = form->SheetTabView()->geometry();
  EXPECT_LT(bannerBottom, strip.top());
  EXPECT_LE(strip.bottom(), form->ScrollBox()->geometry().top());
  EXPECT_EQ(strip.height(), 26);  // 25 + the closed slider panel
}

TEST_F(WorkbookFormTabsTest, AReplacedWorkbookBringsItsOwnTabs) {
  MakeMain(1);
  ASSERT_EQ(Bar()->count(), 1);
  form->ReplaceWorkbook(NewModule(3));
  vm = form->SheetViewModel();
  Turn();
  ASSERT_EQ(Bar()->count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TabUID(form, i), form->Workbook()->WorkbookViewModel()->GetSheetViewSet(i).ItemUID.GetItemUID());
  }
  EXPECT_EQ(TabUID(form, Bar()->currentIndex()), ActiveUID(form));
  // The strip now works on the new workbook.
  ClickTab(2);
  EXPECT_EQ(ActiveUID(form), TabUID(form, 2));
  EXPECT_EQ(form->Workbook()->WorkbookViewModel()->GetActiveSheetIndex(), 2);
}

TEST_F(WorkbookFormTabsTest, PlusAddsASheetAndAClickSelectsKeepingTheChangeMark) {
  MakeMain(1);
  QTest::mouseClick(TabView(form)->Frame()->NewTabButton(), Qt::LeftButton);
  Settle(form);
  ASSERT_EQ(SheetCount(), 2);
  ASSERT_EQ(Bar()->count(), 2);
  EXPECT_EQ(Bar()->currentIndex(), 1);
  EXPECT_EQ(ActiveUID(form), TabUID(form, 1));
  EXPECT_EQ(Bar()->tabText(1), vm->GetSheetViewSet().VoyageName.GetString());
  EXPECT_FALSE(form->IsRefreshing());

  // Unchanged workbook: a click selects the first sheet and leaves it
  // unchanged.
  form->Workbook()->SetIsSaved(false);
  Turn();
  factory.Log.Calls.clear();
  ClickTab(0);
  EXPECT_EQ(ActiveUID(form), TabUID(form, 0));
  EXPECT_EQ(form->Workbook()->WorkbookViewModel()->GetActiveSheetIndex(), 0);
  EXPECT_FALSE(form->Workbook()->GetIsChanged());
  EXPECT_EQ(form->StatusPanel(1)->text(), "");
  EXPECT_GE(factory.Log.Count(QStringLiteral("vessel.UpdateView")), 1);  // the window shows the sheet

  // Changed workbook: still changed after the switch.
  form->Workbook()->SetIsSaved(true);
  ClickTab(1);
  EXPECT_EQ(ActiveUID(form), TabUID(form, 1));
  EXPECT_TRUE(form->Workbook()->GetIsChanged());
  EXPECT_EQ(form->StatusPanel(1)->text(), "Modified");
}

TEST_F(WorkbookFormTabsTest, TheBusyStateRefusesCommandsMeanwhile) {
  MakeMain(1);
  ASSERT_TRUE(form->SuezBox()->isEnabled());
  const bool suezBefore = form->SuezBox()->isChecked();
  int hides = 0;
  bool busyInside = false;
  progress.DuringHide = [&] {
    ++hides;
    busyInside = form->IsRefreshing();
    // A second new sheet and a canal click while the first one is made.
    TabView(form)->AddNewItem();
    QTest::mouseClick(form->SuezBox(), Qt::LeftButton);
  };
  QTest::mouseClick(TabView(form)->Frame()->NewTabButton(), Qt::LeftButton);
  progress.DuringHide = nullptr;
  Settle(form);
  EXPECT_EQ(hides, 1);
  EXPECT_TRUE(busyInside);
  EXPECT_FALSE(form->IsRefreshing());
  EXPECT_EQ(SheetCount(), 2);  // one sheet, not two
  EXPECT_EQ(Bar()->count(), 2);
  EXPECT_EQ(form->SuezBox()->isChecked(), suezBefore);
  EXPECT_EQ(vm->GetIsEnableUndo(), false);  // the canal click recorded nothing

  // The flag is cleared when a step throws.
  progress.DuringHide = [] { throw std::runtime_error("hide failed"); };
  bool ok = true;
  QString uid;
  QString title;
  EXPECT_THROW(form->SheetTabAdd(uid, title, ok), std::runtime_error);
  progress.DuringHide = nullptr;
  EXPECT_FALSE(form->IsRefreshing());
}

TEST_F(WorkbookFormTabsTest, RenameByDoubleClick) {
  MakeMain(2);
  vm->ClearUndoPoints();
  const QString uid = ActiveUID(form);
  const int current = Bar()->currentIndex();
  modal.Then([](QDialog& ADialog) {
    auto& dialog = static_cast<TtmRenameVoyageDialog&>(ADialog);
    dialog.VoyageNameEdit()->setText(QStringLiteral("MV TALLY 9"));
    QTest::keyClick(dialog.VoyageNameEdit(), Qt::Key_Return);
    return dialog.result();
  });
  QTest::mouseDClick(Bar(), Qt::LeftButton, {}, Bar()->tabRect(current).center());
  Settle(form);
  ASSERT_EQ(modal.Shown.size(), 1);
  EXPECT_EQ(Bar()->tabText(current), "MV TALLY 9");
  EXPECT_EQ(vm->GetSheetViewSet().VoyageName.GetString(), "MV TALLY 9");
  EXPECT_EQ(form->Workbook()->WorkbookViewModel()->GetSheetViewSet(current).VoyageName.GetString(), "MV TALLY 9");
  EXPECT_EQ(ActiveUID(form), uid);
  EXPECT_FALSE(form->IsRefreshing());

  // Esc keeps the name.
  modal.Then([](QDialog& ADialog) {
    auto& dialog = static_cast<TtmRenameVoyageDialog&>(ADialog);
    dialog.VoyageNameEdit()->setText(QStringLiteral("dropped"));
    QTest::keyClick(dialog.VoyageNameEdit(), Qt::Key_Escape);
    return dialog.result();
  });
  QTest::mouseDClick(Bar(), Qt::LeftButton, {}, Bar()->tabRect(current).center());
  Settle(form);
  EXPECT_EQ(Bar()->tabText(current), "MV TALLY 9");
  EXPECT_EQ(vm->GetSheetViewSet().VoyageName.GetString(), "MV TALLY 9");
  EXPECT_EQ(UndoHints(vm), QList<QString>{"Voyage Name"});
}

TEST_F(WorkbookFormTabsTest, DeletingAsksAndTheLastSheetStays) {
  MakeMain(1);
  ClickClose(0);
  EXPECT_EQ(Answers(), QStringList{"Cannot delete a sheet.\n\nAt least, one sheet is required."});
  EXPECT_EQ(SheetCount(), 1);
  EXPECT_EQ(Bar()->count(), 1);

  // Three sheets, the middle one active.
  QTest::mouseClick(TabView(form)->Frame()->NewTabButton(), Qt::LeftButton);
  Settle(form);
  QTest::mouseClick(TabView(form)->Frame()->NewTabButton(), Qt::LeftButton);
  Settle(form);
  ClickTab(1);
  const QString first = TabUID(form, 0);
  const QString middle = TabUID(form, 1);
  const QString last = TabUID(form, 2);
  modal.Shown.clear();
  modal.ThenPress(QStringLiteral("No"));
  ClickClose(1);
  EXPECT_EQ(modal.Shown.size(), 1);
  EXPECT_EQ(SheetCount(), 3);
  EXPECT_EQ(ActiveUID(form), middle);

  // Yes with the bunker simulator open: it closes; the sheet now at index 1
  // becomes the active one.
  CloseCountingWindow simulator;
  form->SetBunkerSimulatorWindow(&simulator);
  modal.ThenPress(QStringLiteral("Yes"));
  ClickClose(1);
  EXPECT_EQ(simulator.Closes, 1);
  EXPECT_EQ(SheetCount(), 2);
  EXPECT_EQ(form->Workbook()->WorkbookViewModel()->SheetIndexByUID(middle), -1);
  EXPECT_EQ(ActiveUID(form), last);
  EXPECT_EQ(Bar()->count(), 2);
  EXPECT_EQ(TabUID(form, 0), first);
  EXPECT_EQ(TabUID(form, 1), last);
  EXPECT_EQ(Bar()->currentIndex(), 1);
  form->SetBunkerSimulatorWindow(nullptr);

  // The last tab: the one before it becomes active.
  modal.ThenPress(QStringLiteral("Yes"));
  ClickClose(1);
  EXPECT_EQ(SheetCount(), 1);
  EXPECT_EQ(ActiveUID(form), first);
  EXPECT_FALSE(form->IsRefreshing());
}

TEST_F(WorkbookFormTabsTest, ASelectionWithTheBunkerSimulatorOpenAsksFirst) {
  MakeMain(2);
  ClickTab(1);
  const QString second = ActiveUID(form);
  CloseCountingWindow simulator;
  simulator.show();
  form->SetBunkerSimulatorWindow(&simulator);
  modal.ThenPress(QStringLiteral("No"));
  ClickTab(0);
  EXPECT_EQ(modal.Shown.size(), 1);
  EXPECT_EQ(ActiveUID(form), second);
  EXPECT_EQ(Bar()->currentIndex(), 1);  // the previous tab is back
  EXPECT_EQ(simulator.Closes, 0);

  modal.ThenPress(QStringLiteral("Yes"));
  ClickTab(0);
  EXPECT_EQ(simulator.Closes, 1);
  EXPECT_EQ(ActiveUID(form), TabUID(form, 0));
  EXPECT_EQ(Bar()->currentIndex(), 0);

  // The main form's "show this sheet" takes the same path.
  form->SetBunkerSimulatorWindow(nullptr);
  form->ShowAndSelectSheet(second);
  Turn();
  EXPECT_EQ(ActiveUID(form), second);
  // The workbook's active sheet is the one shown.
  EXPECT_EQ(form->ActiveSheetUID(), second);
  EXPECT_EQ(Bar()->currentIndex(), 1);
  form->ShowAndSelectSheet(QStringLiteral("no such sheet"));
  EXPECT_EQ(ActiveUID(form), second);
}

// A drag of the tab of the sheet shown switches no sheet: with the Bunker
// Simulator open nothing is asked on the way (the bar tells of every place the
// dragged tab passes as a change of its current tab), the simulator stays, and
// the sheet lands where the drag left it (tabs A B C, A dragged behind C: B C A).
TEST_F(WorkbookFormTabsTest, ADragOfTheSheetShownWithTheBunkerSimulatorOpenAsksNothing) {
  MakeMain(3);
  const QStringList before = {TabUID(form, 0), TabUID(form, 1), TabUID(form, 2)};
  ClickTab(0);
  CloseCountingWindow simulator;
  simulator.show();
  form->SetBunkerSimulatorWindow(&simulator);
  tmsheetviewtest::DragTab(Bar(), 0, 2);
  Settle(form);
  EXPECT_EQ(modal.Shown, QStringList());
  EXPECT_EQ(simulator.Closes, 0);
  const QStringList after = {TabUID(form, 0), TabUID(form, 1), TabUID(form, 2)};
  EXPECT_EQ(after, (QStringList{before[1], before[2], before[0]}));
  EXPECT_EQ(form->Workbook()->WorkbookViewModel()->GetSheetViewSet(2).ItemUID.GetItemUID(), before[0]);
  EXPECT_EQ(ActiveUID(form), before[0]);
  EXPECT_EQ(Bar()->currentIndex(), 2);
  form->SetBunkerSimulatorWindow(nullptr);
}

TEST_F(WorkbookFormTabsTest, DuplicatesIntoAnotherWindowAndIntoANewOne) {
  MakeMain(1);
  RenameSheet(QStringLiteral("MV DUP 1"));
  TtmrSheetViewSet set = vm->GetSheetViewSet();
  set.Remark.SetString(QStringLiteral("copied remark"));
  set.Remark.IsChanged = true;
  vm->SetSheetViewSet(set);
  Turn();
  TtmWorkbookForm* other = MakeTabWindow(NewModule(1));
  others << other;
  other->show();
  Settle(other);

  // The submenu lists "New Workbook" and the other window.
  QMenu* menu = TabView(form)->Frame()->PopupMenu();
  emit menu->aboutToShow();
  QMenu* duplicate = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->menu() && action->text() == "Duplicate Sheet") duplicate = action->menu();
  }
  ASSERT_NE(duplicate, nullptr);
  ASSERT_EQ(duplicate->actions().size(), 2);
  EXPECT_EQ(duplicate->actions().at(0)->text(), "New Workbook");
  EXPECT_EQ(duplicate->actions().at(1)->text(), other->Workbook()->WorkbookName());

  duplicate->actions().at(1)->trigger();
  Settle(other);
  TtmWorkbookViewModel* target = other->Workbook()->WorkbookViewModel();
  ASSERT_EQ(target->GetSheetCount(), 2);
  EXPECT_EQ(target->GetActiveSheetIndex(), 1);
  EXPECT_EQ(target->GetSheetViewSet(1).VoyageName.GetString(), "MV DUP 1");
  EXPECT_EQ(other->SheetViewModel()->GetSheetViewSet().Remark.GetString(), "copied remark");
  EXPECT_EQ(Bar(other)->count(), 2);
  EXPECT_EQ(Bar(other)->tabText(1), "MV DUP 1");
  EXPECT_TRUE(other->isVisible());
  // The source window lost nothing and applied its edit first.
  EXPECT_EQ(SheetCount(), 1);
  EXPECT_EQ(form->Workbook()->WorkbookViewModel()->GetSheetViewSet(0).Remark.GetString(), "copied remark");
  EXPECT_FALSE(form->IsRefreshing());
  EXPECT_TRUE(modal.Shown.isEmpty());

  // "New Workbook": a new window holding a copy of the sheet.
  emit menu->aboutToShow();
  duplicate->actions().at(0)->trigger();
  ASSERT_EQ(created.size(), 1);
  TtmWorkbookForm* fresh = created.at(0);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->isVisible());
  Settle(fresh);
  EXPECT_EQ(fresh->Workbook()->WorkbookViewModel()->GetSheetCount(), 1);
  EXPECT_EQ(fresh->SheetViewModel()->GetSheetViewSet().VoyageName.GetString(), "MV DUP 1");
  EXPECT_EQ(Bar(fresh)->tabText(0), "MV DUP 1");

  // No window can be opened: the reason is shown.
  tabsMainForm.Create = nullptr;
  emit menu->aboutToShow();
  duplicate->actions().at(0)->trigger();
  EXPECT_EQ(Answers(), QStringList{"No more windows."});
  EXPECT_FALSE(form->IsRefreshing());
}

TEST_F(WorkbookFormTabsTest, PropertiesFromTheTabMenu) {
  MakeMain(1);
  RenameSheet(QStringLiteral("voyage1"));
  vm->ClearUndoPoints();
  QString caption;
  QPoint at;
  // A department typed, then OK: one undo step named after the window.
  modal.Then([&](QDialog& ADialog) {
    caption = ADialog.windowTitle();
    at = ADialog.pos();
    if (auto* department = ADialog.findChild<QLineEdit*>(QStringLiteral("edtDepartment")))
      department->setText(QStringLiteral("Chartering"));
    ADialog.accept();
    return int(QDialog::Accepted);
  });
  QMenu* menu = TabView(form)->Frame()->PopupMenu();
  QAction* properties = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text() == "Properties") properties = action;
  }
  ASSERT_NE(properties, nullptr);
  properties->trigger();
  Turn();
  EXPECT_EQ(caption, "[voyage1] Properties");
  EXPECT_EQ(at, form->SheetPanel()->mapToGlobal(QPoint(0, 0)));
  EXPECT_EQ(vm->GetAuthorViewSet().Department.GetString(), "Chartering");
  // OK again with nothing changed: no second step.
  modal.Then([](QDialog& ADialog) {
    ADialog.accept();
    return int(QDialog::Accepted);
  });
  properties->trigger();
  Turn();
  EXPECT_EQ(UndoHints(vm), QList<QString>{"[voyage1] Properties"});
}

TEST_F(WorkbookFormTabsTest, HistoryWindowsOpenFromTheSections) {
  MakeMain(1);
  // The cargo row's history button goes through the tool steps.
  QString title;
  int rows = -1;
  modal.Then([&](QDialog& ADialog) {
    title = ADialog.windowTitle();
    rows = static_cast<TtmHistoryForm&>(ADialog).Grid()->model()->rowCount();
    return int(QDialog::Rejected);
  });
  TtmrWorkbookToolArgs args;
  args.CargoItem.CargoName.SetString(QStringLiteral("COAL"));
  form->OpenTool(TtmeWorkbookTool::CargoHistory, args);
  EXPECT_EQ(title, "Cargo History - COAL");
  EXPECT_EQ(rows, 0);  // no history file yet: an empty list, no message
  EXPECT_EQ(modal.Shown.size(), 1);
  // Other tools still come from the program's opener.
  opener.Results[TtmeWorkbookTool::LinerTerm] = mrCancel;
  form->OpenTool(TtmeWorkbookTool::LinerTerm, {});
  EXPECT_EQ(opener.Log.Created, QStringList{QString::number(int(TtmeWorkbookTool::LinerTerm))});

  // The vessel section's History label: nothing without a vessel name.
  auto* vessel = dynamic_cast<TtmVesselParticularCustomView*>(form->Sections().VesselParticular->View());
  ASSERT_NE(vessel, nullptr);
  ASSERT_TRUE(bool(vessel->VesselInfoView()->OnHistoryVessel));
  vessel->VesselInfoView()->OnHistoryVessel(nullptr);
  EXPECT_EQ(modal.Shown.size(), 1);
  TtmrVesselInfoViewSet info = vm->GetVesselInfoSet();
  info.VesselName.SetString(QStringLiteral("MV ONE"));
  info.VesselName.IsChanged = true;
  vm->SetVesselInfoSet(info);
  Turn();
  ASSERT_EQ(vm->GetVesselInfoSet().VesselName.GetString(), "MV ONE");
  modal.Then([&](QDialog& ADialog) {
    title = ADialog.windowTitle();
    return int(QDialog::Rejected);
  });
  vessel->VesselInfoView()->OnHistoryVessel(nullptr);
  EXPECT_EQ(title, "Vessel History - MV ONE");
}

TEST_F(WorkbookFormTabsTest, RendersWithItsTabsWithoutClippedText) {
  MakeMain(3);
  form->ReadOnlyBanner()->show();
  Turn();
  tmsheetviewtest::ExpectCleanRender(*form, QStringLiteral("WorkbookFormTabs"));
  tmsheetviewtest::ExpectCleanRender(*form->SheetTabView(), QStringLiteral("WorkbookFormTabStrip"));
  const QFontMetrics metrics(Bar()->font());
  for (int i = 0; i < Bar()->count(); ++i) {
    EXPECT_GE(Bar()->tabRect(i).width(), metrics.horizontalAdvance(Bar()->tabText(i))) << i;
  }
}

}  // namespace tmworkbooktest
