// The longer commands of the workbook window: Get Distance and its
// follow-ups, To Distance with its notice, the sign-in flow, the
// administrator's full sheets and new workbooks, open, calculator, exit, and
// the small rules (canal notice name, status panel edge).

#include "tmWorkbookFormActionsFixture.h"

#include "common/runtime/tmLog.h"
#include "common/types/tmUserMessage.h"
#include "common/types/tmmvType.h"
#include "model/tmSheetModel.h"
#include "tmRecordingShell.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include "sheetview/port/tmPortRotationView.h"
#include "sheetview/statistics/tmBunkerExpenseView.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/grid/tmGridDelegate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace tmworkbooktest {

namespace {

using Id = TtmWorkbookActionId;

// Ticks the box's "Do not show again." and closes it with its button.
int TickDoNotShowAgain(QDialog& ADialog) {
  for (QCheckBox* box : ADialog.findChildren<QCheckBox*>()) {
    if (box->text() == QStringLiteral("Do not show again.")) box->setChecked(true);
  }
  return tmtest::ScriptedModalBackend::Press(ADialog, QStringLiteral("Ok"));
}

// What the steps write to the log (console mode for their length).
template <typename Step>
QString LoggedBy(Step AStep) {
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  testing::internal::CaptureStdout();
  AStep();
  const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);
  return out;
}

}  // namespace

TEST(WorkbookFormActionRules, CanalNoticeNamesTheFirstCanalOfSuezPanamaKiel) {
  struct Case {
    TtmrCanal Canal;
    const char* Expected;
  };
  const Case cases[] = {{{true, true, false}, "Suez Canal"},   {{false, true, true}, "Panama Canal"},
                        {{false, false, true}, "Kiel Canal"},  {{true, false, true}, "Suez Canal"},
                        {{false, false, false}, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(TtmWorkbookFormActions::CanalNoticeName(c.Canal), QString::fromLatin1(c.Expected));
  }
}

TEST(WorkbookFormActionRules, StatusPanelLeftEdgeAddsTheWidthsBeforeIt) {
  const QList<int> widths{16, 70, 90, 150, 300, 260, 0};
  // Panel 3: 16 + 70 + 90 = 176, plus 5 = 181; panel 5: 176 + 150 + 300 = 626, plus 11 = 637.
  EXPECT_EQ(TtmWorkbookFormActions::StatusPanelLeft(widths, 3, 5), 181);
  EXPECT_EQ(TtmWorkbookFormActions::StatusPanelLeft(widths, 5, 11), 637);
  EXPECT_EQ(TtmWorkbookFormActions::StatusPanelLeft(widths, 0, 5), 5);
  // At or beyond the count only the offset.
  EXPECT_EQ(TtmWorkbookFormActions::StatusPanelLeft(widths, 7, 11), 11);
  EXPECT_EQ(TtmWorkbookFormActions::StatusPanelLeft(widths, 9, 0), 0);
}

TEST_F(WorkbookFormActionsTest, GetDistanceThroughTheRunnerChecksPortsBehindNoProgressWindow) {
  MakeActionWindow();
  ShowWindow();
  // The real runner: one port is too few; the box shows, the progress window never.
  modal.Shown.clear();
  Run(Id::GetDistance);
  EXPECT_EQ(modal.Shown, QStringList{TtmUserMessage::MsgRequiredTwoMorePortForGetDistance()});
  EXPECT_EQ(progress.Runs, 0);
  // Silently (after a route option changed) nothing shows.
  modal.Shown.clear();
  Run(Id::GetDistanceAuto);
  EXPECT_TRUE(modal.Shown.isEmpty());
}

TEST_F(WorkbookFormActionsTest, GetDistanceFollowUpsCapacityLowSulphurAndCanalNotice) {
  MakeActionWindow();
  ShowWindow();
  int result = 3;
  bool notEnough = false;
  Commands()->GetDistanceRunner = [&](bool, bool& ANotEnough) {
    ANotEnough = notEnough;
    return result;
  };
  bool seca = true;
  Commands()->IsExistSecaDistance = [&] { return seca; };
  Commands()->ReadCanalTypes = [] { return TtmrCanal{true, true, false}; };
  SetOption([](TtmrOption& o) {
    o.GeneralOption.IsShowCanalNotice = true;
    o.GeneralOption.IsShowLsBunkerValueNotice = false;
  });
  TtmrBunkerExpenseViewSet bunker = vm->GetBunkerExpenseDataSet();
  bunker.FoUnitPrice.UnitPrice.Data.SetFloat(450);
  bunker.FoUnitPrice.UnitPrice.IsChanged = true;
  vm->SetBunkerExpenseDataSet(bunker);
  Turn();
  ASSERT_TRUE(vm->GetBunkerExpenseDataSet().LsfoUnitPrice.UnitPrice.Data.IsEmpty());

  // A failed run ends the command: no box, nothing filled.
  modal.Shown.clear();
  Run(Id::GetDistance);
  EXPECT_TRUE(modal.Shown.isEmpty());
  EXPECT_TRUE(vm->GetBunkerExpenseDataSet().LsfoUnitPrice.UnitPrice.Data.IsEmpty());

  // Success without room for the canals: the capacity message, the LSFO price
  // taken from the FO price at once (notice option off), one canal notice
  // naming only Suez.
  result = 1;
  notEnough = true;
  modal.Then([](QDialog& ADialog) { return tmtest::ScriptedModalBackend::Press(ADialog, QStringLiteral("Ok")); });
  modal.Then(TickDoNotShowAgain);
  Run(Id::GetDistance);
  Turn();
  ASSERT_EQ(modal.Shown.size(), 2);
  EXPECT_EQ(BoxText(modal.Shown.at(0)), BoxText(TtmUserMessage::MsgNotEnoughPortItemCapacity(true)));
  EXPECT_EQ(BoxText(modal.Shown.at(1)), BoxText(TtmUserMessage::MsgCanalNotice(QStringLiteral("Suez Canal"))));
  EXPECT_DOUBLE_EQ(vm->GetBunkerExpenseDataSet().LsfoUnitPrice.UnitPrice.Data.GetFloat(), 450);
  // The ticked box switched the canal notice off for good.
  EXPECT_FALSE(Option().GeneralOption.IsShowCanalNotice);
  modal.Shown.clear();
  notEnough = false;
  Run(Id::GetDistance);
  EXPECT_TRUE(modal.Shown.isEmpty());
}

TEST_F(WorkbookFormActionsTest, LowSulphurGapsStayWhileTheirNoticeIsOnOrNoLegIsInSeca) {
  MakeActionWindow();
  ShowWindow();
  Commands()->GetDistanceRunner = [](bool, bool&) { return 1; };
  bool seca = false;
  Commands()->IsExistSecaDistance = [&] { return seca; };
  Commands()->ReadCanalTypes = [] { return TtmrCanal{}; };
  TtmrBunkerExpenseViewSet bunker = vm->GetBunkerExpenseDataSet();
  bunker.FoUnitPrice.UnitPrice.Data.SetFloat(450);
  bunker.FoUnitPrice.UnitPrice.IsChanged = true;
  vm->SetBunkerExpenseDataSet(bunker);
  SetOption([](TtmrOption& o) { o.GeneralOption.IsShowLsBunkerValueNotice = false; });
  Run(Id::GetDistance);
  EXPECT_TRUE(vm->GetBunkerExpenseDataSet().LsfoUnitPrice.UnitPrice.Data.IsEmpty());
  seca = true;
  SetOption([](TtmrOption& o) { o.GeneralOption.IsShowLsBunkerValueNotice = true; });
  Run(Id::GetDistance);
  EXPECT_TRUE(vm->GetBunkerExpenseDataSet().LsfoUnitPrice.UnitPrice.Data.IsEmpty());
}

TEST_F(WorkbookFormActionsTest, WithTheNoticeOnTheLowSulphurQuestionDecidesWhetherTheGapsAreFilled) {
  MakeActionWindow();
  ShowWindow();
  Commands()->GetDistanceRunner = [](bool, bool&) { return 1; };
  Commands()->IsExistSecaDistance = [] { return true; };
  Commands()->ReadCanalTypes = [] { return TtmrCanal{}; };
  const auto lsfoPrice = [this] { return vm->GetBunkerExpenseDataSet().LsfoUnitPrice.UnitPrice.Data; };
  const struct {
    const char* Name;
    int Answer;
    bool Always;
    bool Filled;
    bool NoticeAfter;
  } cases[] = {
      {"No", 2, false, false, true},
      {"Yes", 1, false, true, true},
      {"Yes, always", 1, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TtmrBunkerExpenseViewSet bunker = vm->GetBunkerExpenseDataSet();
    bunker.FoUnitPrice.UnitPrice.Data.SetFloat(450);
    bunker.FoUnitPrice.UnitPrice.IsChanged = true;
    bunker.LsfoUnitPrice.UnitPrice.Data.SetNull();
    bunker.LsfoUnitPrice.UnitPrice.IsChanged = true;
    vm->SetBunkerExpenseDataSet(bunker);
    Turn();
    ASSERT_TRUE(lsfoPrice().IsEmpty());
    SetOption([](TtmrOption& o) { o.GeneralOption.IsShowLsBunkerValueNotice = true; });
    opener.Results[TtmeWorkbookTool::LsBunkerValue] = c.Answer;
    opener.AlwaysInputNormalValues = c.Always;
    opener.Log.Created.clear();
    Run(Id::GetDistance);
    Turn();
    EXPECT_EQ(opener.Log.Created, QStringList{QString::number(int(TtmeWorkbookTool::LsBunkerValue))});
    EXPECT_EQ(lsfoPrice().IsEmpty(), !c.Filled);
    if (c.Filled) {
      EXPECT_DOUBLE_EQ(lsfoPrice().GetFloat(), 450);
    }
    EXPECT_EQ(Option().GeneralOption.IsShowLsBunkerValueNotice, c.NoticeAfter);
  }
  // The notice off: filled at once, nobody asked.
  opener.Log.Created.clear();
  TtmrBunkerExpenseViewSet bunker = vm->GetBunkerExpenseDataSet();
  bunker.LsfoUnitPrice.UnitPrice.Data.SetNull();
  bunker.LsfoUnitPrice.UnitPrice.IsChanged = true;
  vm->SetBunkerExpenseDataSet(bunker);
  Turn();
  Run(Id::GetDistance);
  Turn();
  EXPECT_TRUE(opener.Log.Created.isEmpty());
  EXPECT_DOUBLE_EQ(lsfoPrice().GetFloat(), 450);
}

namespace {

// Where a sheet's low-sulphur prices come from before Get Distance. Typed
// over shown: never entered (a sheet in use shows 0.000), then 0 typed into
// the cell through the window's grid.
enum class LsPriceSource { NeverEntered, Entered, TypedZero, FromSample, TypedZeroOverShownZero };

// A unit-price cell written as the grid writes it: a number, or emptied.
void PutUnitPrice(TtmrViewSet& ACell, std::optional<double> APrice) {
  if (APrice) {
    ACell.Data.SetFloat(*APrice);
  } else {
    ACell.Data.SetNull();
  }
  ACell.IsChanged = true;
}

// Types the text into a cell of the bunker expense grid as a user does: a
// click on the cell, the keys, Enter.
void TypeIntoBunkerCell(TtmWorkbookForm* AForm, int ARecord, int AItem, const QString& AText) {
  TtmSectionGrid* grid = static_cast<TtmBunkerExpenseView*>(AForm->Sections().BunkerExpense->View())->Frame()->Grid();
  QTest::mouseClick(grid->Grid()->viewport(), Qt::LeftButton, {},
                    grid->Grid()->visualRect(grid->Model()->index(ARecord, AItem)).center());
  QCoreApplication::processEvents();
  QTest::keyClicks(grid->Grid(), AText.left(1));
  QWidget* editor = grid->Grid()->Delegate()->CurrentEditor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, AText.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace

// The sample sheet (FO 600, DO 900, LSFO 650, LSDO 950 a tonne, no entered
// flags; legs inside emission control areas, LS consumptions equal to the
// normal ones) with its low-sulphur prices from each source, the normal prices
// kept or emptied, and Get Distance answered Yes or No on the low-sulphur
// question, or run with the question switched off. A price is given when it
// was entered (0 included, also 0 typed into the window's cell over the 0.000
// it showed) or is not 0; only a missing LS price (not given
// while the normal one is) is asked for and filled, from the normal price. A
// sheet in use shows 0 in every price cell nobody filled; the invalid mark
// (time inside emission control areas) follows whether the price is given.
TEST_F(WorkbookFormActionsTest, LowSulphurPricesAreFilledOnlyWhereMissingAndMarkedWhereNotGiven) {
  MakeActionWindow();
  ShowWindow();
  // As the runner does, one undo point before the distances come.
  Commands()->GetDistanceRunner = [this](bool, bool&) {
    vm->PushUndoPoint(QString());
    return 1;
  };
  Commands()->IsExistSecaDistance = [] { return true; };
  Commands()->ReadCanalTypes = [] { return TtmrCanal{}; };
  struct Notice {
    const char* Name;
    bool IsOn;
    int Answer;  // 1 Yes, 2 No
  };
  const Notice notices[] = {{"notice Yes", true, 1}, {"notice No", true, 2}, {"notice off", false, 0}};
  const struct {
    const char* Name;
    LsPriceSource Source;
    double Lsfo, Lsdo;  // the prices the source leaves
  } sources[] = {{"never entered", LsPriceSource::NeverEntered, 0, 0},
                 {"entered", LsPriceSource::Entered, 640, 940},
                 {"typed 0", LsPriceSource::TypedZero, 0, 0},
                 {"from the sample sheet", LsPriceSource::FromSample, 650, 950},
                 {"typed 0 over a shown 0.000", LsPriceSource::TypedZeroOverShownZero, 0, 0}};
  for (const auto& source : sources) {
    for (const bool isNormalGiven : {true, false}) {
      for (const Notice& notice : notices) {
        SCOPED_TRACE(QStringLiteral("LS %1, FO/DO %2, %3")
                         .arg(QLatin1String(source.Name), isNormalGiven ? "given" : "not given",
                              QLatin1String(notice.Name))
                         .toStdString());
        ASSERT_TRUE(vm->LoadSample());
        Turn();
        TtmrBunkerExpenseViewSet set = vm->GetBunkerExpenseDataSet();
        if (!isNormalGiven) {
          PutUnitPrice(set.FoUnitPrice.UnitPrice, std::nullopt);
          PutUnitPrice(set.DoUnitPrice.UnitPrice, std::nullopt);
        }
        switch (source.Source) {
          case LsPriceSource::NeverEntered:
          case LsPriceSource::TypedZeroOverShownZero:
            PutUnitPrice(set.LsfoUnitPrice.UnitPrice, std::nullopt);
            PutUnitPrice(set.LsdoUnitPrice.UnitPrice, std::nullopt);
            break;
          case LsPriceSource::Entered:
          case LsPriceSource::TypedZero:
            PutUnitPrice(set.LsfoUnitPrice.UnitPrice, source.Lsfo);
            PutUnitPrice(set.LsdoUnitPrice.UnitPrice, source.Lsdo);
            break;
          case LsPriceSource::FromSample:
            break;
        }
        vm->SetBunkerExpenseDataSet(set);
        Turn();
        if (source.Source == LsPriceSource::TypedZeroOverShownZero) {
          // The sheet is in use: both LS cells show a zero figure ("0.00" at
          // this workbook's decimals), marked as not given.
          const auto* bunker = static_cast<TtmBunkerExpenseView*>(form->Sections().BunkerExpense->View());
          for (const int item : {TtmBunkerExpenseFrame::kValue1, TtmBunkerExpenseFrame::kValue2}) {
            const QModelIndex cell = bunker->Frame()->Grid()->Model()->index(3, item);
            ASSERT_TRUE(QRegularExpression(QStringLiteral("^0\\.0+$")).match(cell.data(Qt::DisplayRole).toString()).hasMatch())
                << cell.data(Qt::DisplayRole).toString().toStdString();
          }
          ASSERT_TRUE(bunker->DataSet.LsfoUnitPrice.UnitPrice.Effects.Contains(TtmeViewEffect::tmeVeInvalid));
          ASSERT_TRUE(bunker->DataSet.LsdoUnitPrice.UnitPrice.Effects.Contains(TtmeViewEffect::tmeVeInvalid));
          TypeIntoBunkerCell(form, 3, TtmBunkerExpenseFrame::kValue1, QStringLiteral("0"));
          Turn();
          TypeIntoBunkerCell(form, 3, TtmBunkerExpenseFrame::kValue2, QStringLiteral("0"));
          Turn();
          // Given now: the boxes go before Get Distance.
          EXPECT_FALSE(bunker->Frame()->LsfoBoxer().Visible());
          EXPECT_FALSE(bunker->Frame()->LsdoBoxer().Visible());
        }
        SetOption([&](TtmrOption& o) { o.GeneralOption.IsShowLsBunkerValueNotice = notice.IsOn; });
        opener.Results[TtmeWorkbookTool::LsBunkerValue] = notice.Answer;
        opener.Log.Created.clear();

        Run(Id::GetDistance);
        Turn();

        const bool isMissing = source.Source == LsPriceSource::NeverEntered && isNormalGiven;
        const bool isFilled = isMissing && (!notice.IsOn || notice.Answer == 1);
        const bool isGiven = source.Source != LsPriceSource::NeverEntered || isFilled;
        // Asked only for a missing price (the sample's LS consumptions are all there).
        EXPECT_EQ(opener.Log.Created.size(), notice.IsOn && isMissing ? 1 : 0);
        set = vm->GetBunkerExpenseDataSet();
        const double lsfo = isFilled ? 600 : source.Lsfo;
        const double lsdo = isFilled ? 900 : source.Lsdo;
        for (const auto& [price, consumption, expense, expected] :
             {std::tuple{&set.LsfoUnitPrice.UnitPrice, &set.LsfoConsumption.Total, &set.LsfoExpense.Total, lsfo},
              std::tuple{&set.LsdoUnitPrice.UnitPrice, &set.LsdoConsumption.Total, &set.LsdoExpense.Total, lsdo}}) {
          // The cell shows its number, 0 included, in a sheet in use.
          ASSERT_FALSE(price->IsEmpty());
          EXPECT_DOUBLE_EQ(price->GetFloat(), expected);
          EXPECT_EQ(price->Effects.Contains(TtmeViewEffect::tmeVeInvalid), !isGiven);
          // The expense is the LS consumption at that price.
          ASSERT_GT(consumption->GetFloat(), 0);
          EXPECT_NEAR(expense->GetFloat(), consumption->GetFloat() * expected, 1e-6 * (1 + expense->GetFloat()));
        }
        // The normal prices are never touched.
        EXPECT_DOUBLE_EQ(set.FoUnitPrice.UnitPrice.GetFloat(), isNormalGiven ? 600 : 0);
        EXPECT_DOUBLE_EQ(set.DoUnitPrice.UnitPrice.GetFloat(), isNormalGiven ? 900 : 0);
      }
    }
  }
}

// The prices copied after Get Distance belong to its undo point: one undo
// takes them back with the distances, and the LS expense with them.
TEST_F(WorkbookFormActionsTest, TheLowSulphurPriceCopyIsUndoneWithItsGetDistance) {
  MakeActionWindow();
  ShowWindow();
  Commands()->GetDistanceRunner = [this](bool, bool&) {
    vm->PushUndoPoint(QString());
    return 1;
  };
  Commands()->IsExistSecaDistance = [] { return true; };
  Commands()->ReadCanalTypes = [] { return TtmrCanal{}; };
  SetOption([](TtmrOption& o) { o.GeneralOption.IsShowLsBunkerValueNotice = false; });
  ASSERT_TRUE(vm->LoadSample());
  TtmrBunkerExpenseViewSet set = vm->GetBunkerExpenseDataSet();
  PutUnitPrice(set.LsfoUnitPrice.UnitPrice, std::nullopt);
  vm->SetBunkerExpenseDataSet(set);
  Turn();
  ASSERT_DOUBLE_EQ(vm->GetBunkerExpenseDataSet().LsfoExpense.Total.GetFloat(), 0);
  Run(Id::GetDistance);
  Turn();
  set = vm->GetBunkerExpenseDataSet();
  EXPECT_DOUBLE_EQ(set.LsfoUnitPrice.UnitPrice.GetFloat(), 600);
  EXPECT_GT(set.LsfoExpense.Total.GetFloat(), 0);
  EXPECT_DOUBLE_EQ(set.LsdoUnitPrice.UnitPrice.GetFloat(), 950);  // given: kept
  TtmrSheetUndoItem item;
  item.Init();
  ASSERT_TRUE(vm->ExecuteUndo(item));
  Turn();
  set = vm->GetBunkerExpenseDataSet();
  EXPECT_DOUBLE_EQ(set.LsfoUnitPrice.UnitPrice.GetFloat(), 0);
  EXPECT_DOUBLE_EQ(set.LsfoExpense.Total.GetFloat(), 0);
  EXPECT_TRUE(set.LsfoUnitPrice.UnitPrice.Effects.Contains(TtmeViewEffect::tmeVeInvalid));
}

TEST_F(WorkbookFormActionsTest, ToDistanceNoticeShowsUntilItsBoxIsTicked) {
  MakeActionWindow();
  ShowWindow();
  ASSERT_FALSE(TtmRegistryUtil::EnsureBool(QStringLiteral("DistanceNotice"), false));
  // The sample sheet with one leg's distance typed over.
  ASSERT_TRUE(vm->LoadSample());
  int line = -1;
  TtmrPortViewItem port;
  for (int i = 0; i < vm->GetPortItemCount() && line < 0; ++i) {
    port.Init();
    vm->GetPortItem(i, port);
    if (port.Distance.Data.GetFloat() > 0) line = i;
  }
  ASSERT_GE(line, 0);
  port.Distance.Data.SetFloat(port.Distance.Data.GetFloat() + 100);
  port.Distance.IsChanged = true;
  vm->PushUndoPoint(QString());
  vm->SetPortItem(line, port);
  Turn();
  ASSERT_TRUE(vm->GetPortDataSet().IsCustomDistance);

  // The notice, then the hand-off (no distance program here: its message);
  // the command is enabled again and no route target is recorded.
  const QString notice = BoxText(TtmUserMessage::MsgNotAppliedCustomDistance());
  modal.Shown.clear();
  Run(Id::ToDistance);
  ASSERT_GE(modal.Shown.size(), 1);
  EXPECT_EQ(BoxText(modal.Shown.at(0)), notice);
  // Nothing was handed over (this sheet's route was typed over): the user is told why.
  ASSERT_EQ(modal.Shown.size(), 2);
  EXPECT_EQ(BoxText(modal.Shown.at(1)), QStringLiteral("Please click \"Get Distance\" first."));
  EXPECT_TRUE(Action(Id::ToDistance)->isEnabled());
  EXPECT_EQ(countingMainForm.Target, nullptr);

  modal.Shown.clear();
  modal.Then(TickDoNotShowAgain);
  Run(Id::ToDistance);
  ASSERT_GE(modal.Shown.size(), 1);
  EXPECT_EQ(BoxText(modal.Shown.at(0)), notice);
  EXPECT_TRUE(TtmRegistryUtil::EnsureBool(QStringLiteral("DistanceNotice"), false));
  modal.Shown.clear();
  Run(Id::ToDistance);
  for (const QString& shown : modal.Shown) EXPECT_NE(BoxText(shown), notice);
}

TEST_F(WorkbookFormActionsTest, SignInOutcomes) {
  struct Case {
    TtmeSignInOutcome Outcome;
    QStringList Calls;  // of the command fakes
    int CloseAll;       // system exits that ran
    bool ErrorShown;
  };
  const Case cases[] = {
      {TtmeSignInOutcome::SignedOn, {"signIn", "oldVessels", "notice", "updates silent"}, 0, false},
      {TtmeSignInOutcome::Closed, {"signIn"}, 1, false},
      {TtmeSignInOutcome::Failed, {"signIn"}, 1, true},
      {TtmeSignInOutcome::AlreadyShowing, {"signIn"}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Outcome));
    session.SignOn = false;
    commands.SignInOutcome = c.Outcome;
    commands.Calls.clear();
    closeAllCalls = 0;
    modal.Shown.clear();
    MakeActionWindow();
    ShowWindow();  // the first show runs the sign-in flow
    Turn();
    EXPECT_EQ(commands.Calls, c.Calls);
    EXPECT_FALSE(commands.ListsEnabledDuringSignIn);
    EXPECT_TRUE(TtmActionList::ActionListsEnabled());
    EXPECT_EQ(closeAllCalls, c.CloseAll);
    EXPECT_EQ(modal.Shown.contains(QStringLiteral("The service did not answer.")), c.ErrorShown);
    EXPECT_EQ(TtmWorkbookFormActions::IsPostSignInDone(), c.Outcome == TtmeSignInOutcome::SignedOn);
    delete form.data();
    Turn();
    TtmWorkbookFormActions::SetIsPostSignInDone(false);
  }
}

TEST_F(WorkbookFormActionsTest, DecliningTheOldVesselUploadSignsOutAndExits) {
  // 2: the user declined; any other result goes on with the start-up steps.
  const struct {
    int Result;
    QStringList Calls;
    int CloseAll;
  } cases[] = {
      {2, {"signIn", "oldVessels"}, 1},
      {3, {"signIn", "oldVessels", "notice", "updates silent"}, 0},
      {1, {"signIn", "oldVessels", "notice", "updates silent"}, 0},
  };
  const QString sorry =
      "Sorry you cannot use the new version of Mavrel Tallymar if you disagree.\r\nPlease use old version.";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Result);
    session.SignOn = false;
    commands.SignInOutcome = TtmeSignInOutcome::SignedOn;
    commands.ImportOldVesselsResult = c.Result;
    commands.Calls.clear();
    closeAllCalls = 0;
    modal.Shown.clear();
    if (c.Result == 2) modal.ThenPress("Ok");
    MakeActionWindow();
    ShowWindow();
    Turn();
    EXPECT_EQ(commands.Calls, c.Calls);
    EXPECT_EQ(closeAllCalls, c.CloseAll);
    bool shown = false;
    for (const QString& text : modal.Shown) shown = shown || BoxText(text) == BoxText(sorry);
    EXPECT_EQ(shown, c.Result == 2);
    EXPECT_EQ(session.SignOn, c.Result != 2);
    EXPECT_EQ(TtmWorkbookFormActions::IsPostSignInDone(), c.Result != 2);
    delete form.data();
    Turn();
    TtmWorkbookFormActions::SetIsPostSignInDone(false);
  }
}

TEST_F(WorkbookFormActionsTest, SignOutOffersTheSignInAgainAndClosingItExits) {
  MakeActionWindow();
  ShowWindow();
  // Signed on at the first show: the post-sign-in steps ran once (the notice and the
  // silent update check).
  EXPECT_EQ(commands.Calls, (QStringList{"oldVessels", "notice", "updates silent"}));
  EXPECT_TRUE(TtmWorkbookFormActions::IsPostSignInDone());
  commands.Calls.clear();
  commands.SignInOutcome = TtmeSignInOutcome::Closed;
  Run(Id::SignOut);
  EXPECT_FALSE(session.SignOn);
  EXPECT_EQ(commands.Calls, QStringList{QStringLiteral("signIn")});
  EXPECT_EQ(closeAllCalls, 0);  // posted
  Turn();
  EXPECT_EQ(closeAllCalls, 1);
}

// A command that fails, started by a key hook, a status panel click or a
// section button, is logged as a menu trigger logs it and does not unwind
// into the event loop.
TEST_F(WorkbookFormActionsTest, ACommandErrorFromAHookOrPanelIsLoggedLikeATrigger) {
  MakeActionWindow();
  ShowActive();
  const auto failing = [](const char* AText) {
    return [AText](TtmAction*) { throw std::runtime_error(AText); };
  };
  Action(Id::ToDistance)->OnExecute = failing("to distance failed");
  Action(Id::NavigationOption)->OnExecute = failing("navigation failed");
  Action(Id::Remark)->OnExecute = failing("remark failed");

  const QString byTrigger = LoggedBy([&] { Run(Id::ToDistance); });
  ASSERT_TRUE(byTrigger.contains("Error occured [to distance failed]")) << byTrigger.toStdString();
  const QString byKey = LoggedBy([&] { QTest::keyClick(form.data(), Qt::Key_F10); });
  EXPECT_TRUE(byKey.contains("Error occured [to distance failed]")) << byKey.toStdString();
  // The same warning line as the trigger's, source included.
  const auto errorLine = [](const QString& ALog) {
    for (const QString& line : ALog.split('\n')) {
      if (line.contains("Error occured")) return line;
    }
    return QString();
  };
  EXPECT_TRUE(errorLine(byTrigger).startsWith("[WARNI: TtmAction")) << byTrigger.toStdString();
  EXPECT_EQ(errorLine(byKey), errorLine(byTrigger));

  QLabel* panel = form->StatusPanel(3);
  ASSERT_NE(panel, nullptr);
  const QString byPanel = LoggedBy([&] { QTest::mouseClick(panel, Qt::LeftButton); });
  EXPECT_TRUE(byPanel.contains("Error occured [navigation failed]")) << byPanel.toStdString();

  auto* memo = form->findChild<QAbstractButton*>(QStringLiteral("cxbMemo"));
  ASSERT_NE(memo, nullptr);
  memo->setEnabled(true);
  const QString byButton = LoggedBy([&] { memo->click(); });
  EXPECT_TRUE(byButton.contains("Error occured [remark failed]")) << byButton.toStdString();
}

TEST_F(WorkbookFormActionsTest, MakeFullSheetsStopsAtTheLimitWithOneMessage) {
  SetOption([](TtmrOption& o) {
    o.GeneralOption.DefaultSheetCount = 147;
    o.NetworkOption.AdminMode = true;
  });
  MakeActionWindow();
  ShowWindow();
  ASSERT_EQ(form->Workbook()->WorkbookViewModel()->GetSheetCount(), 147);
  modal.Shown.clear();
  Run(Id::MakeFullSheet);
  // 147 + 3 copies = 150, the fourth copy meets the limit.
  EXPECT_EQ(form->Workbook()->WorkbookViewModel()->GetSheetCount(), 150);
  EXPECT_EQ(modal.Shown, QStringList{TtmUserMessage::MsgMaxSheetCount()});
  EXPECT_TRUE(Action(Id::MakeFullSheet)->isChecked());
  // The next command only switches it off.
  Run(Id::MakeFullSheet);
  EXPECT_FALSE(Action(Id::MakeFullSheet)->isChecked());
  EXPECT_EQ(modal.Shown.size(), 1);
}

// The loop that makes full sheets turns the events while the tab strip is
// busy; a close asked for then is refused and stops the making, so the window
// outlives the loop. Asked again afterwards, the window closes.
TEST_F(WorkbookFormActionsTest, ACloseWhileFullSheetsAreMadeIsRefusedAndStopsThem) {
  SetOption([](TtmrOption& o) {
    o.GeneralOption.DefaultSheetCount = 140;
    o.NetworkOption.AdminMode = true;
  });
  MakeActionWindow();
  ShowWindow();
  const auto sheetCount = [this] { return form->Workbook()->WorkbookViewModel()->GetSheetCount(); };
  ASSERT_EQ(sheetCount(), 140);
  modal.Shown.clear();
  // The question on closing a changed workbook is answered No (close without
  // saving): nothing but the making of the sheets keeps the window open.
  modal.ThenPress(QStringLiteral("No"));
  int countAtClose = -1;
  bool closed = true;
  QTimer::singleShot(0, form.data(), [&] {
    countAtClose = sheetCount();
    closed = form->close();
  });
  Run(Id::MakeFullSheet);
  ASSERT_FALSE(form.isNull());
  EXPECT_FALSE(closed);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(modal.Shown.isEmpty());
  // Stopped at once: the toggle off, no copy after the refused close, well
  // short of the 10 copies that lead to 150.
  EXPECT_FALSE(Action(Id::MakeFullSheet)->isChecked());
  ASSERT_GT(countAtClose, 0);
  EXPECT_EQ(sheetCount(), countAtClose);
  EXPECT_LT(sheetCount(), 150);
  Turn();
  ASSERT_FALSE(form.isNull());

  form->close();
  Turn();
  EXPECT_EQ(modal.Shown.size(), 1);
  EXPECT_TRUE(form.isNull());
}

TEST_F(WorkbookFormActionsTest, MakeNewWorkbookUntilMaximumStopsAtTwentyFive) {
  SetOption([](TtmrOption& o) { o.NetworkOption.AdminMode = true; });
  MakeActionWindow();
  ShowWindow();
  countingMainForm.Count = 23;
  commands.Calls.clear();
  modal.Shown.clear();
  Run(Id::MakeWorkbook);
  EXPECT_EQ(countingMainForm.Count, 25);
  // Rounds 23 -> 24, 24 -> 25, then one that adds nothing.
  EXPECT_EQ(commands.Calls.filter(QStringLiteral("newWorkbook")).size(), 3);
  EXPECT_EQ(countingMainForm.Windows.size(), 2u);
  for (const auto& window : countingMainForm.Windows) EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(modal.Shown, QStringList{TtmUserMessage::MsgMaxWorkbook()});
}

TEST_F(WorkbookFormActionsTest, OpenBringsTheOpenedWindowUpAfterAShortWait) {
  MakeActionWindow();
  ShowWindow();
  QWidget opened;
  commands.Opened = &opened;
  commands.OpenResult = 2;
  Run(Id::Load);
  QTest::qWait(250);
  EXPECT_FALSE(opened.isVisible());
  commands.OpenResult = 1;
  Run(Id::Load);
  EXPECT_FALSE(opened.isVisible());  // not at once
  QTRY_VERIFY_WITH_TIMEOUT(opened.isVisible(), 2000);
}

TEST_F(WorkbookFormActionsTest, CalculatorStartsTheFirstDesktopCalculatorOnPath) {
  MakeActionWindow();
  ShowWindow();
  QTemporaryDir bin;
  const QString kcalc = bin.filePath(QStringLiteral("kcalc"));
  QFile file(kcalc);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n");
  file.close();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  tmtest::RecordingShell shell;

  qputenv("PATH", bin.path().toUtf8());
  Run(Id::Calculator);
  ASSERT_EQ(shell.Starts.size(), 1);
  EXPECT_EQ(shell.Starts.at(0).Program, kcalc);
  EXPECT_TRUE(shell.Starts.at(0).Arguments.isEmpty());

  // None installed: a message, nothing started.
  QTemporaryDir empty;
  qputenv("PATH", empty.path().toUtf8());
  modal.Shown.clear();
  Run(Id::Calculator);
  qputenv("PATH", path);
  EXPECT_EQ(shell.Starts.size(), 1);
  EXPECT_EQ(modal.Shown, QStringList{QStringLiteral("No calculator could be started.")});
}

TEST_F(WorkbookFormActionsTest, ServiceCommandsReachTheShell) {
  MakeActionWindow();
  ShowWindow();
  commands.Calls.clear();
  for (Id id : {Id::Options, Id::PortUpdate, Id::Comments, Id::About, Id::CheckForUpdates,
                Id::CheckForUpdatesAfterSignIn})
    Run(id);
  EXPECT_EQ(commands.Calls, (QStringList{QStringLiteral("options 5"), QStringLiteral("portUpdate"),
                                         QStringLiteral("comments"), QStringLiteral("about"),
                                         QStringLiteral("updates shown"), QStringLiteral("updates silent")}));
  // A disabled command (Undo with nothing to undo) does nothing from code.
  EXPECT_FALSE(Action(Id::Undo)->isEnabled());
  Action(Id::Undo)->Execute();
  EXPECT_EQ(commands.Calls.size(), 6);
  // Exit asks the main form to close everything, once.
  Run(Id::Exit);
  EXPECT_EQ(closeAllCalls, 1);
}

TEST_F(WorkbookFormActionsTest, SectionButtonsRunTheirCommands) {
  MakeActionWindow();
  int distanceRuns = 0;
  Commands()->GetDistanceRunner = [&](bool, bool&) {
    ++distanceRuns;
    return 3;
  };
  ShowWindow();
  // The section buttons follow their commands.
  for (const char* name : {"cxbMemo", "cxbResultPlus", "cxbFreightSimulator"}) {
    auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->isEnabled()) << name;
  }
  auto* simulatorButton = form->findChild<QAbstractButton*>(QStringLiteral("cxbBunkerSimulator"));
  ASSERT_NE(simulatorButton, nullptr);
  EXPECT_TRUE(simulatorButton->isEnabled());
  auto* analysisButton = form->findChild<QAbstractButton*>(QStringLiteral("cxbAnalysis"));
  ASSERT_NE(analysisButton, nullptr);
  EXPECT_TRUE(analysisButton->isEnabled());
  // "Recent" loads the last typed unit prices (480 for FO) into the sheet.
  ASSERT_TRUE(TtmRegistryUtil::SaveFloat(QStringLiteral("FOUnitPriceValue"), 480));
  auto* recent = form->findChild<QAbstractButton*>(QStringLiteral("cxbRecent"));
  ASSERT_NE(recent, nullptr);
  ASSERT_TRUE(recent->isEnabled());
  recent->click();
  Turn();
  EXPECT_DOUBLE_EQ(vm->GetBunkerExpenseDataSet().FoUnitPrice.UnitPrice.Data.GetFloat(), 480);
  EXPECT_TRUE(Action(Id::Undo)->isEnabled());
  // The port rotation's Get Distance label runs the command.
  auto* ports = dynamic_cast<TtmPortRotationCustomView*>(form->Sections().PortRotation->View());
  ASSERT_NE(ports, nullptr);
  ASSERT_EQ(ports->GetDistanceAction.data(), static_cast<QAction*>(Action(Id::GetDistance)));
  EXPECT_EQ(ports->ToDistanceAction.data(), static_cast<QAction*>(Action(Id::ToDistance)));
  // Vessel history with no vessel on the sheet shows nothing.
  modal.Shown.clear();
  Run(Id::VesselHistory);
  EXPECT_TRUE(modal.Shown.isEmpty());
}

}  // namespace tmworkbooktest

namespace tmworkbooktest {

// The commands that change the sheet without a window of their own go the
// window's one way too: "Recent" and, in administrator mode, the sample
// sheet, the filled rows and the compaction each mark the workbook changed
// and are one step to undo, which brings the sheet back. "Recent" again, with
// the prices the sheet already holds, changes nothing: no step, the mark as it
// was.
TEST_F(WorkbookFormActionsTest, CommandsWithoutAWindowAreOneCountedStepAndAllButNoChange) {
  MakeActionWindow();
  ShowWindow();
  SetOption([](TtmrOption& o) { o.NetworkOption.AdminMode = true; });
  ASSERT_TRUE(TtmRegistryUtil::SaveFloat(QStringLiteral("FOUnitPriceValue"), 480));
  // What the commands write: the rows and the bunker prices.
  const auto sections = [this] {
    const TtmSheetModel& model = *form->Workbook()->tmSheetModel();
    std::vector<TtmrCargoItemData> cargoes;
    for (int i = 0; i < model.CargoItemListCount(); ++i) cargoes.push_back(model.GetCargoItemData(i));
    std::vector<TtmrPortItemData> ports;
    for (int i = 0; i < model.PortItemListCount(); ++i) ports.push_back(model.GetPortItemData(i));
    return std::make_tuple(cargoes, ports, model.BunkerExpenseSectionData());
  };
  const auto undoSteps = [this] { return form->Workbook()->tmSheetModel()->UndoStorageCount(); };
  struct Case {
    const char* Name;
    Id Command;
    bool Changes;
  };
  const Case cases[] = {
      {"the sample sheet", Id::Sample, true},
      {"the filled rows", Id::FullFilling, true},
      {"the compaction", Id::Compaction, true},
      {"the recent prices", Id::RecentBunkerPrice, true},
      {"the recent prices again", Id::RecentBunkerPrice, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(vm->ClearUndoPoints());
    form->Workbook()->SetIsSaved(false);
    Turn();
    const auto before = sections();
    Run(c.Command);
    Turn();
    EXPECT_EQ(form->Workbook()->GetIsChanged(), c.Changes);
    EXPECT_EQ(form->StatusPanel(1)->text(), c.Changes ? QStringLiteral("Modified") : QString());
    EXPECT_EQ(undoSteps(), c.Changes ? 1 : 0);
    EXPECT_EQ(Action(Id::Undo)->isEnabled(), c.Changes);
    if (!c.Changes) continue;
    EXPECT_FALSE(sections() == before);
    TtmrSheetUndoItem item;
    ASSERT_TRUE(vm->ExecuteUndo(item));
    EXPECT_TRUE(sections() == before);
    ASSERT_TRUE(vm->ExecuteRedo(item));
    // The same command again only after its interval.
    QTest::qWait(350);
  }
}

}  // namespace tmworkbooktest
