// The four option pages of the tools: what each shows of its part of the
// options, what the user's typing and clicks give back, the checks of the
// figures, the keyboard walk of the personal page, and their look.

#include "tmCappedText.h"
#include "tmToolsFixture.h"

#include "tools/options/tmCanalOption.h"
#include "tools/options/tmGeneralOption.h"
#include "tools/options/tmNavigationOption.h"
#include "tools/options/tmPersonalOption.h"
#include "tools/route/mvNavigationFormula.h"
#include "tools/route/tmAntiPiracyView.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/controls/tmcxControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>

namespace tmtoolstest {
namespace {

// Drives each option page through one cycle: SetOptionData fills the controls, typed keys and
// clicks change them, and GetOptionData reads a new record back. The pages stand alone in windows
// of their own, without the dialog that normally holds them. Tests that type or click call Show
// first, since keyboard focus needs an active window; plain round trips work on a page that was
// never shown. Controls are reached through the page's Frame(), while stored values are checked
// through the returned record, so both the display and the conversion behind it are covered.
class OptionPagesTest : public ToolsTest {
 protected:
  // Shows the page in a window of its own, as the dialog's tab would.
  template <class TPage>
  void Show(TPage& APage) {
    // The page must be visible and its window active before setFocus takes effect; otherwise
    // QApplication::focusWidget() would not give the field that the walk and the capped texts
    // depend on.
    APage.show();
    QApplication::setActiveWindow(&APage);
  }
  // Types into the edit as a user does (all of it replaced), then Enter.
  static void TypeAndEnter(QLineEdit* AEdit, const QString& AText) {
    AEdit->setFocus();
    // The selection makes the first typed key replace the old text. With an empty AText no key is
    // sent and the old text stays, so tests that empty a field press Delete themselves.
    AEdit->selectAll();
    QTest::keyClicks(AEdit, AText);
    // Enter commits the figure; defaults and caps that apply on commit show up only after it.
    QTest::keyClick(AEdit, Qt::Key_Return);
  }
  // Clicks 6 pixels from the left at half height, where the box or radio circle is drawn, so the
  // width of the button doesn't matter.
  static void ClickBox(QAbstractButton* AButton) {
    QTest::mouseClick(AButton, Qt::LeftButton, {}, QPoint(6, AButton->height() / 2));
  }
};

// --- Canal ------------------------------------------------------------------------

TEST_F(OptionPagesTest, CanalMarginsAreShownInHoursAndStoredInDays) {
  // The record keeps a margin as a fraction of a day while the edit shows hours, so the page
  // multiplies by 24 on the way in and divides by 24 on the way out.
  TtmCanalOption page;
  Show(page);
  TtmCanalOptionFrame* frame = page.Frame();
  TtmrCanalOption stored;
  // A margin edit is enabled only while its canal's apply box is ticked, so all three are ticked
  // before anything is typed.
  stored.IsApplySuezCanal = stored.IsApplyPanamaCanal = stored.IsApplyKielCanal = true;
  stored.SuezCanalDelayTime = 0.25;  // 6 hours
  stored.PanamaCanalDelayTime = 0.875;
  stored.KielCanalDelayTime = 0.125;
  page.SetOptionData(stored);
  // One decimal is shown: 0.25 x 24 = 6.0, 0.875 x 24 = 21.0 and 0.125 x 24 = 3.0.
  EXPECT_EQ(frame->mvcxceMargin[TtmCanalOptionFrame::Suez]->text(), "6.0");
  EXPECT_EQ(frame->mvcxceMargin[TtmCanalOptionFrame::Panama]->text(), "21.0");
  EXPECT_EQ(frame->mvcxceMargin[TtmCanalOptionFrame::Kiel]->text(), "3.0");

  // 7.5 hours are 7.5 / 24 = 0.3125 days; the others come back as stored.
  TypeAndEnter(frame->mvcxceMargin[TtmCanalOptionFrame::Suez], "7.5");
  // Read after only the Suez edit was changed, so the other two values show that a round trip
  // through hours loses nothing.
  const TtmrCanalOption back = page.GetOptionData();
  EXPECT_DOUBLE_EQ(back.SuezCanalDelayTime, 0.3125);
  EXPECT_DOUBLE_EQ(back.PanamaCanalDelayTime, 0.875);
  EXPECT_DOUBLE_EQ(back.KielCanalDelayTime, 0.125);
}

// The rows run one after another on the same page, so an edit starts with what the row before left
// in it. Panama is first sent back to 21.0 by a zero and then cut from 150 to 99.0.
TEST_F(OptionPagesTest, ACommittedMarginOfZeroTakesTheCanalsDefaultAndOneAbove99Becomes99) {
  TtmCanalOption page;
  Show(page);
  TtmCanalOptionFrame* frame = page.Frame();
  TtmrCanalOption stored;
  stored.IsApplySuezCanal = stored.IsApplyPanamaCanal = stored.IsApplyKielCanal = true;
  // The defaults of the option storage: 5, 21 and 3 hours.
  stored.SuezCanalDelayTime = 0.208333;
  stored.PanamaCanalDelayTime = 0.875;
  stored.KielCanalDelayTime = 0.125;
  page.SetOptionData(stored);
  // 0.208333 x 24 = 4.999992, which one decimal rounds to 5.0.
  EXPECT_EQ(frame->mvcxceMargin[0]->text(), "5.0");
  EXPECT_EQ(frame->mvcxceMargin[1]->text(), "21.0");
  EXPECT_EQ(frame->mvcxceMargin[2]->text(), "3.0");

  // Shown is the text after the commit and Days is what the record must hold then, written as
  // hours / 24 so that the expected value has full precision.
  const struct {
    int Canal;
    const char* Typed;
    const char* Shown;
    double Days;
  } cases[] = {
      {TtmCanalOptionFrame::Panama, "0", "21.0", 21.0 / 24},
      {TtmCanalOptionFrame::Panama, "150", "99.0", 99.0 / 24},
      {TtmCanalOptionFrame::Suez, "0", "5.0", 5.0 / 24},
      {TtmCanalOptionFrame::Kiel, "", "3.0", 3.0 / 24},
      {TtmCanalOptionFrame::Kiel, "0.5", "0.5", 0.5 / 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Typed) + " into canal " + std::to_string(c.Canal));
    TtmOptionFigureEdit* edit = frame->mvcxceMargin[c.Canal];
    edit->setFocus();
    edit->selectAll();
    // Delete empties the edit even when Typed is "", for which keyClicks sends nothing. The Kiel
    // row with "" therefore commits an empty edit and gets the default, just as a zero does.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, c.Typed);
    // Typing "0" before ".5" is not yet a commit.
    if (QString::fromLatin1(c.Typed) == "0.5") {
      EXPECT_EQ(edit->text(), "0.5");
    }
    // Up to here the edit keeps the raw text. The commit turns 0 or nothing into the default and
    // 150 into 99.0, and formats the rest with one decimal.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), c.Shown);
    TtmrCanalOption back = page.GetOptionData();
    // Pointers to the record's fields, indexed by the same canal number as the edits: 0 Suez, 1
    // Panama, 2 Kiel. A change in the order of the frame's constants must be repeated here.
    double TtmrCanalOption::*const days[] = {&TtmrCanalOption::SuezCanalDelayTime,
                                             &TtmrCanalOption::PanamaCanalDelayTime,
                                             &TtmrCanalOption::KielCanalDelayTime};
    // For Suez the committed default is exactly 5.0 / 24 and not the shorter 0.208333 that was
    // loaded; EXPECT_DOUBLE_EQ would tell the two apart.
    EXPECT_DOUBLE_EQ(back.*days[c.Canal], c.Days);
  }
}

// Loads a mixture of ticked and unticked boxes, so that two boxes swapped in the page would break
// the comparison of the records.
TEST_F(OptionPagesTest, CanalBoxesRoundTripAndAMarginBoxSwitchesItsEdit) {
  TtmCanalOption page;
  Show(page);
  TtmCanalOptionFrame* frame = page.Frame();
  TtmrCanalOption stored;
  stored.IsPassSuez = true;
  stored.IsPassKiel = true;
  stored.IsApplyPanamaCanal = true;
  stored.IsApplyKielCanal = true;
  // Suez gets a margin although its apply box is off. The record must still come back equal, so a
  // disabled edit keeps its figure and isn't reset to 0.
  stored.SuezCanalDelayTime = stored.PanamaCanalDelayTime = stored.KielCanalDelayTime = 0.5;
  page.SetOptionData(stored);
  EXPECT_EQ(page.GetOptionData(), stored);
  // Loading alone has to set the enabled state, before any click.
  EXPECT_FALSE(frame->mvcxceMargin[TtmCanalOptionFrame::Suez]->isEnabled());
  EXPECT_TRUE(frame->mvcxceMargin[TtmCanalOptionFrame::Kiel]->isEnabled());

  QCheckBox* kiel = frame->cxcbApply[TtmCanalOptionFrame::Kiel];
  EXPECT_EQ(kiel->text(), "KIEL");
  ClickBox(kiel);
  EXPECT_FALSE(kiel->isChecked());
  EXPECT_FALSE(frame->mvcxceMargin[TtmCanalOptionFrame::Kiel]->isEnabled());
  // Switching Kiel off must leave its neighbour Panama enabled.
  EXPECT_TRUE(frame->mvcxceMargin[TtmCanalOptionFrame::Panama]->isEnabled());
  ClickBox(kiel);
  EXPECT_TRUE(frame->mvcxceMargin[TtmCanalOptionFrame::Kiel]->isEnabled());
  // The pass boxes switch no edit.
  ClickBox(frame->cxcbPass[TtmCanalOptionFrame::Panama]);
  // The click ticked the Panama pass box. Suez, whose apply box is still off, keeps its edit
  // disabled.
  EXPECT_TRUE(page.GetOptionData().IsPassPanama);
  EXPECT_FALSE(frame->mvcxceMargin[TtmCanalOptionFrame::Suez]->isEnabled());
}

// --- General ----------------------------------------------------------------------

TEST_F(OptionPagesTest, GeneralTimeTypeShowsDaysForTheDefaultAndSavesDays) {
  TtmGeneralOption page;
  Show(page);
  TtmGeneralOptionFrame* frame = page.Frame();
  TtmrGeneralOption stored;
  stored.DefaultDecimalPlace = 2;
  stored.DefaultSheetCount = 3;
  // Guards the premise of the test: an untouched record carries the default time type. If that
  // changed, the check for "Days" below would prove nothing.
  ASSERT_EQ(stored.DefaultTimeType, TtmeTimeType::tmeTtDefaultTime);
  page.SetOptionData(stored);
  EXPECT_EQ(frame->cxcbTimeType->currentText(), "Days");
  // The default isn't handed back. Loading and saving without a user's touch turns it into an
  // explicit choice of days.
  EXPECT_EQ(page.GetOptionData().DefaultTimeType, TtmeTimeType::tmeTtDAYS);
  stored.DefaultTimeType = TtmeTimeType::tmeTtHOURS;
  // The same page is loaded a second time, so the list must follow the new record and not keep
  // "Days".
  page.SetOptionData(stored);
  EXPECT_EQ(frame->cxcbTimeType->currentText(), "Hours");
  EXPECT_EQ(page.GetOptionData().DefaultTimeType, TtmeTimeType::tmeTtHOURS);
}

// Each field gets a value unlike an empty record's, and the page is never shown: loading and
// reading back need no visible window.
TEST_F(OptionPagesTest, GeneralValuesRoundTrip) {
  TtmGeneralOption page;
  TtmrGeneralOption stored;
  stored.IsShowTooltips = true;
  stored.IsShowCanalNotice = true;
  stored.IsShowLsBunkerValueNotice = true;
  stored.IsShowFullCountryName = true;
  // 3 is the highest figure the decimal place edit takes and 7 lies within 1 to 10 sheets, so
  // neither is changed by the ranges checked below.
  stored.DefaultDecimalPlace = 3;
  stored.DefaultSheetCount = 7;
  stored.IsHideVesselHireCEVILOHC = true;
  stored.DefaultVesselSpeed = 12.5;
  stored.DefaultWeatherFactor = 7.5;
  stored.DefaultTimeType = TtmeTimeType::tmeTtHOURS;
  page.SetOptionData(stored);
  EXPECT_EQ(page.GetOptionData(), stored);
  EXPECT_EQ(page.Frame()->mvcxceVesselSpeed->text(), "12.5");
  // The spin edits keep to their ranges.
  EXPECT_EQ(page.Frame()->cxseDecimalPlace->maximum(), 3);
  EXPECT_EQ(page.Frame()->cxseSheetCount->minimum(), 1);
  EXPECT_EQ(page.Frame()->cxseSheetCount->maximum(), 10);
}

// The two edits apply the same limit of 99 at different moments: the speed waits for Enter, the
// weather factor reacts to each key.
TEST_F(OptionPagesTest, GeneralSpeedIsCheckedWhenCommittedAndTheWeatherFactorWhileTyped) {
  TtmGeneralOption page;
  Show(page);
  TtmGeneralOptionFrame* frame = page.Frame();
  // 99 itself is still allowed; the 120 typed next is the one that is cut.
  TypeAndEnter(frame->mvcxceVesselSpeed, "99");
  EXPECT_EQ(frame->mvcxceVesselSpeed->text(), "99.0");
  EXPECT_DOUBLE_EQ(page.GetOptionData().DefaultVesselSpeed, 99.0);
  TypeAndEnter(frame->mvcxceVesselSpeed, "120");
  EXPECT_EQ(frame->mvcxceVesselSpeed->text(), "99.0");
  EXPECT_DOUBLE_EQ(page.GetOptionData().DefaultVesselSpeed, 99.0);
  // An emptied speed is no speed: 0.
  frame->mvcxceVesselSpeed->selectAll();
  QTest::keyClick(frame->mvcxceVesselSpeed, Qt::Key_Delete);
  QTest::keyClick(frame->mvcxceVesselSpeed, Qt::Key_Return);
  // Unlike a canal margin, an emptied speed has no default to fall back on and is stored as 0.
  EXPECT_EQ(frame->mvcxceVesselSpeed->text(), "0.0");
  EXPECT_DOUBLE_EQ(page.GetOptionData().DefaultVesselSpeed, 0.0);

  // The weather factor turns to 99 as soon as the typed figure passes it.
  QLineEdit* weather = frame->mvcxceWeatherFactor;
  weather->setFocus();
  weather->selectAll();
  QTest::keyClicks(weather, "15");
  // 15 is within the limit, so the text stays as typed, without the ".0" of a formatted figure.
  EXPECT_EQ(weather->text(), "15");
  QTest::keyClicks(weather, "0");
  // The added 0 makes 150, which passes 99, so the text is replaced at once. No Enter is sent, and
  // the record already holds 99.
  EXPECT_EQ(weather->text(), "99.0");
  EXPECT_DOUBLE_EQ(page.GetOptionData().DefaultWeatherFactor, 99.0);
}

// --- Personal Information ---------------------------------------------------------

TEST_F(OptionPagesTest, PersonalTextsPrivacyAndApprovalsRoundTrip) {
  TtmPersonalOption page;
  TtmrPersonalOption stored;
  stored.Department = QStringLiteral("Chartering");
  stored.Title = QStringLiteral("Ms.");
  stored.Name = QStringLiteral("Hana Weber");
  stored.Company = QStringLiteral("North Sea Bulk");
  stored.Phone = QStringLiteral("+49 40 1234");
  stored.Email = QStringLiteral("hana@charterer.example");
  stored.IsRemoveAuthorOnSave = true;
  // Four captions, one for each approval field; each is different, so a mixed-up order would show
  // in the comparison.
  stored.Approval = {QStringLiteral("Broker"), QStringLiteral("Ops"), QStringLiteral("Manager"), QStringLiteral("CEO")};
  page.SetOptionData(stored);
  EXPECT_EQ(page.GetOptionData(), stored);
  TtmPersonalOptionFrame* frame = page.Frame();
  EXPECT_EQ(frame->mvcxteName->maxLength(), 50);
  EXPECT_EQ(frame->mvcxteApproval[3]->maxLength(), 10);
  // Loading an empty record over a filled page must clear each field, with nothing left of the
  // previous person.
  page.SetOptionData(TtmrPersonalOption{});
  EXPECT_EQ(page.GetOptionData(), TtmrPersonalOption{});
}

// The walk is steered purely by keys sent to whichever widget has the focus, so one wrong step
// makes the following ones fail too.
TEST_F(OptionPagesTest, PersonalEnterAndDownWalkTheFieldsInOrderAndUpGoesBack) {
  TtmPersonalOption page;
  Show(page);
  // Fields() gives the order of the walk: six personal fields, then the four approval captions.
  // The names are compared first, so that the indexes used below stand for known fields.
  const QList<TmvcxTextEdit*> fields = page.Frame()->Fields();
  ASSERT_EQ(fields.size(), 10);
  QStringList names;
  for (TmvcxTextEdit* field : fields) names << field->objectName();
  EXPECT_EQ(names, (QStringList{"mvcxteDepartment", "mvcxteTitle", "mvcxteName", "mvcxteCompany", "mvcxtePhone",
                                "mvcxteEmail", "mvcxteApproval1", "mvcxteApproval2", "mvcxteApproval3",
                                "mvcxteApproval4"}));
  fields[0]->setFocus();
  for (int i = 1; i < fields.size(); ++i) {
    // Odd steps use Enter and even ones Down, so the nine steps take five Enters and four Downs
    // and both keys are tested on the same path.
    QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Return : Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), fields[i]) << i;
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  // The loop ended on fields[9], so Up leads to fields[8], the third approval caption, which is
  // Approval[2] in the record.
  EXPECT_EQ(QApplication::focusWidget(), fields[8]);
  // Typing goes into the focused field.
  QTest::keyClicks(QApplication::focusWidget(), "Ops");
  EXPECT_EQ(page.GetOptionData().Approval[2], "Ops");
}

// The author's name (50 units) and an approval caption (10 units) keep only
// whole characters of what is typed or pasted at their caps, in the field and
// in the options the page gives back.
TEST_F(OptionPagesTest, PersonalFieldsKeepWholeCharactersAtTheirCaps) {
  TtmPersonalOption page;
  Show(page);
  TtmPersonalOptionFrame* frame = page.Frame();
  // Each row joins a field with its cap and with the part of the record it is stored in, so
  // display and storage can be compared for the same case.
  const struct {
    TmvcxTextEdit* Field;
    int Cap;
    std::function<QString(const TtmrPersonalOption&)> Stored;
  } fields[] = {{frame->mvcxteName, 50, [](const TtmrPersonalOption& o) { return o.Name; }},
                {frame->mvcxteApproval[0], 10, [](const TtmrPersonalOption& o) { return o.Approval[0]; }}};
  for (const auto& f : fields) {
    for (const tmtest::TCappedTextCase& c : tmtest::CappedTextCases(f.Cap)) {
      SCOPED_TRACE(QStringLiteral("%1 (%2): %3").arg(f.Field->objectName()).arg(f.Cap).arg(c.Name).toStdString());
      // The field is shared by all cases of its cap, so it is emptied first; leftover text would
      // use up part of the cap.
      f.Field->clear();
      f.Field->setFocus();
      // FeedCappedText is given the case but no field, so the text goes wherever the focus is.
      // Without the focus the case stops here and doesn't type into another widget.
      ASSERT_EQ(QApplication::focusWidget(), f.Field);
      tmtest::FeedCappedText(c);
      EXPECT_EQ(f.Field->text(), c.Kept);
      EXPECT_EQ(f.Stored(page.GetOptionData()), c.Kept);
    }
  }
}

// --- Navigation -------------------------------------------------------------------

TEST_F(OptionPagesTest, NavigationDefaultRouteChecksNoButtonAndSavesTheDefault) {
  // The route type isn't set in the stored record, so the page receives the default route, which
  // no button stands for.
  TtmNavigationOption page;
  Show(page);
  TtmNavigationOptionFrame* frame = page.Frame();
  TtmrNavigationOption stored;
  stored.NavigationType = TtmeNavigationType::tmeNtGreatCircleLine;
  page.SetOptionData(stored);
  // Type 0 is left out of the loop; the buttons from 1 up to the count must all be unchecked.
  for (int type = 1; type < TtmAntiPiracyView::kRouteTypeCount; ++type)
    EXPECT_FALSE(frame->tmAntiPiracyView->Button(TtmeRouteType(type))->isChecked()) << type;
  TtmrNavigationOption back = page.GetOptionData();
  // With no button checked, reading back gives the default route and not the first route in the
  // list.
  EXPECT_EQ(back.RouteType, TtmeRouteType::tmeRtDefaultRoute);
  EXPECT_EQ(back.NavigationType, TtmeNavigationType::tmeNtGreatCircleLine);

  // A user's choice: JWLA021 Up to Mumbai is the JWLA016 Mumbai route.
  QRadioButton* mumbai = frame->tmAntiPiracyView->Button(TtmeRouteType::tmeRtJWLA016_Mumbai);
  EXPECT_EQ(mumbai->text(), "JWLA021 Up to Mumbai");
  ClickBox(mumbai);
  // Once a button is checked, its route type replaces the default in the record.
  EXPECT_EQ(page.GetOptionData().RouteType, TtmeRouteType::tmeRtJWLA016_Mumbai);
}

// Three area settings with different rules: the IMO box ignores clicks, the country box follows
// them, and the hidden one is carried through unchanged.
TEST_F(OptionPagesTest, NavigationImoBoxIsNotTheUsersAndTheHiddenBetaGoesBackAsItCame) {
  TtmNavigationOption page;
  Show(page);
  TtmNavigationOptionFrame* frame = page.Frame();
  TtmrNavigationOption stored;
  stored.NavigationType = TtmeNavigationType::tmeNtRhumbLine;
  stored.VeerPointInterval = 60;
  stored.RouteType = TtmeRouteType::tmeRtJWLA022;
  stored.IsUseDoverTSS = true;
  stored.IsUseGlobalSeca = false;
  stored.IsUseLocalSeca = true;
  // Set to true although its box is hidden, so a page that simply wrote false for a hidden box
  // would be noticed.
  stored.IsUseSelectiveSeca = true;
  page.SetOptionData(stored);
  EXPECT_EQ(page.GetOptionData(), stored);
  // The page itself is shown, so this really means a hidden box; on a page never shown,
  // isVisible() would be false anyway.
  EXPECT_FALSE(frame->cxcbSelectiveSeca->isVisible());
  EXPECT_EQ(frame->lblGlobalSeca->text(), "(S)ECA regulated by IMO");
  // Clicks on the IMO box change nothing.
  ClickBox(frame->cxcbGlobalSeca);
  // The caption is a label of its own, so it is clicked as well: neither way may tick the box.
  QTest::mouseClick(frame->lblGlobalSeca, Qt::LeftButton);
  EXPECT_FALSE(page.GetOptionData().IsUseGlobalSeca);
  // The country box is the user's.
  ClickBox(frame->cxcbLocalSeca);
  // The box was loaded as true, so one click turns it off. The hidden setting must still be true
  // after that change.
  EXPECT_FALSE(page.GetOptionData().IsUseLocalSeca);
  EXPECT_TRUE(page.GetOptionData().IsUseSelectiveSeca);
}

// Two halves are needed to tell the rule: rounding half up would turn 2.5 into 3, rounding down
// would turn 3.5 into 3. Only half to even gives 2 and 4.
TEST_F(OptionPagesTest, NavigationIntervalIsStoredRoundedHalfToEven) {
  TtmNavigationOption page;
  Show(page);
  TtmNavigationOptionFrame* frame = page.Frame();
  TtmrNavigationOption stored;
  // The interval is typed while the rhumb line is chosen; the choice of great circle comes at the
  // end, to show that it leaves the stored interval alone.
  stored.NavigationType = TtmeNavigationType::tmeNtRhumbLine;
  stored.VeerPointInterval = 100;
  page.SetOptionData(stored);
  EXPECT_TRUE(frame->mvNavigationFormula->Frame()->rbRhumbline->isChecked());
  QLineEdit* interval = frame->mvNavigationFormula->Frame()->edInterval;
  EXPECT_EQ(interval->text(), "100");
  TypeAndEnter(interval, "2.5");
  EXPECT_EQ(page.GetOptionData().VeerPointInterval, 2);
  TypeAndEnter(interval, "3.5");
  EXPECT_EQ(page.GetOptionData().VeerPointInterval, 4);
  // Great circle: the interval stays as it was.
  ClickBox(frame->mvNavigationFormula->Frame()->rbGreatCircle);
  const TtmrNavigationOption back = page.GetOptionData();
  EXPECT_EQ(back.NavigationType, TtmeNavigationType::tmeNtGreatCircleLine);
  // Still the 4 from the typed 3.5, so changing the formula neither clears the interval nor brings
  // back the loaded 100.
  EXPECT_EQ(back.VeerPointInterval, 4);
}

// --- The look ---------------------------------------------------------------------

TEST_F(OptionPagesTest, EachPageRendersAtItsDesignedSize) {
  TtmGeneralOption general;
  TtmPersonalOption personal;
  TtmNavigationOption navigation;
  TtmCanalOption canal;
  // The canal page gets the usual margins, so its picture shows 5.0, 21.0 and 3.0 hours.
  TtmrCanalOption margins;
  margins.SuezCanalDelayTime = 0.208333;
  margins.PanamaCanalDelayTime = 0.875;
  margins.KielCanalDelayTime = 0.125;
  canal.SetOptionData(margins);
  // The pages are held by their common base, so one loop can measure and draw all four.
  const struct {
    TtmOptionPageControl* Page;
    QSize Design;
    const char* Name;
  } pages[] = {{&general, {335, 402}, "GeneralOption"},
               {&personal, {336, 356}, "PersonalOption"},
               {&navigation, {335, 402}, "NavigationOption"},
               {&canal, {336, 402}, "CanalOption"}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.Name);
    // Two separate checks: the size the page claims as its design, and below it the size it really
    // has once it is shown and the events have run.
    EXPECT_EQ(p.Page->DesignSize(), p.Design);
    p.Page->show();
    Turn();
    EXPECT_EQ(p.Page->size(), p.Design) << p.Page->size().width() << " x " << p.Page->size().height();
    tmtest::ExpectCleanRender(*p.Page, QString::fromLatin1(p.Name));
    // Hidden again before the next page is shown, so one page at a time is on the screen.
    p.Page->hide();
  }
}

}  // namespace
}  // namespace tmtoolstest
