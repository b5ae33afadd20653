// The vessel detail editor: the gear list, the low-sulphur fill-in and the port
// mirroring, the blank year, the hide-expense option, the call sign, OK against
// the in-process service double (and scripted refusals), the read-only look,
// the page-dependent key jumps and its look at the design size.

#include "tmCappedText.h"
#include "tmDoubleService.h"
#include "tmRenderCheck.h"
#include "tmScriptedModalBackend.h"
#include "../tmVLSTestSupport.h"
#include "../tmVesselSamples.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/controls/mvcxMemo.h"
#include "vessellist/widgets/mvVLSDetailNumberEdit.h"
#include "vessellist/widgets/mvVLSManagerDetail.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using tmvlstest::TClientRig;
using tmvlstest::TRecordingUI;

// Scripted as the service's answer where a test needs a refusal.
// ARefusedModifyLeavesTheListsRecordAsItWas expects this message text, unchanged, as the single
// text at the recording UI.
const QString kDetailRefusal = QStringLiteral("<reply code=\"300\" message=\"Refused by the service.\"/>");

// Types into a field as the user does: focus, select all, keys.
void DetailType(QWidget* AField, const QString& AText) {
  // Selecting first makes the keys replace a line edit's old text. An empty AText sends no key and
  // leaves the old text selected, so a caller that wants the field blank must follow with
  // Backspace.
  AField->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(AField)) edit->selectAll();
  QTest::keyClicks(AField, AText);
}

// Reads the number the field holds, not its text, so the display format and its rounding don't
// enter the comparison.
double DetailFigure(const TVSLManagerDetailForm& AForm, const char* AName) {
  return AForm.NumberEdit(QLatin1String(AName))->Figure();
}

// Runs one editor against the vessel list of a client whose requests go to the service double. The
// order of the members matters: form_ is declared last and so destroyed first, before the list
// that its VLS pointer refers to, and rig_ goes before the service it was pointed at.
class VSLManagerDetail : public ::testing::Test {
 protected:
  VSLManagerDetail() : service_(tmservicedouble::TDoublePortTable()) {
    rig_.UseDouble(service_);
    form_.VLS = &rig_.VLS;
  }

  // A vessel of the list, loaded for modifying.
  TmvVesselData* LoadListVessel(const TmvVesselData& AVessel) {
    // The pointer is to the list's own record, not to AVessel, so a test can read through it what
    // OK wrote or left alone.
    TmvVesselData* listed = rig_.VLS.AddVessel(AVessel);
    form_.Mode = 1;
    form_.LoadVesselData(listed);
    return listed;
  }

  TRecordingUI ui_;
  tmtest::ScriptedModalBackend boxes_;
  tmservicedouble::TServiceDouble service_;
  TClientRig rig_;
  TVSLManagerDetailForm form_;
};

// A line is the type, capacity with unit, count and position. "Crane" gets 7 blanks to fill 12
// places, then "25MT". "Grab" gets 8 blanks to fill 12 and one more as a separator, 9 in all,
// before "10CBM". On the right, "Midship" has 5 blanks before it to fill 12 and "Starboard" has 3.
TEST_F(VSLManagerDetail, GearLinesAreBuiltFromTheInputRowAndStopAtTen) {
  struct Case {
    const char* Type;
    const char* Capacity;
    const char* Count;
    const char* Position;
    const char* Line;
    const char* Unit;
  };
  const Case cases[] = {
      // "Crane" padded to 12, no extra blank for the list's first type; the
      // position padded on the left to 12.
      {"Crane", "25", "4", "Midship", "Crane       25MT  x  4EA     Midship", "MT"},
      {"Grab", "10", "1", "Portside", "Grab         10CBM  x  1EA    Portside", "CBM"},
      {"Derick", "5", "2", "Starboard", "Derick       5MT  x  2EA   Starboard", "MT"},
  };
  form_.show();
  for (const Case& gear : cases) {
    form_.Combo("cbGearDescType")->setCurrentText(QLatin1String(gear.Type));
    // Checked before AddGear, so the unit has to follow from the choice of type alone: "Grab"
    // turns MT into CBM and "Derick" turns it back.
    EXPECT_EQ(form_.GearUnitLabel()->text(), QLatin1String(gear.Unit)) << gear.Type;
    DetailType(form_.NumberEdit("edtGesrDescMT"), QLatin1String(gear.Capacity));
    DetailType(form_.NumberEdit("edtGesrDescEA"), QLatin1String(gear.Count));
    form_.Combo("cbGearDescPosition")->setCurrentText(QLatin1String(gear.Position));
    form_.AddGear();
    EXPECT_EQ(form_.GearList()->item(form_.GearList()->count() - 1)->text(), QLatin1String(gear.Line));
  }
  while (form_.GearList()->count() < 10) form_.AddGear();
  // Three lines came from the cases and seven more from the loop, which doesn't retype the input
  // row. This eleventh call must change nothing, and do so without a message box.
  form_.AddGear();
  EXPECT_EQ(form_.GearList()->count(), 10);
  EXPECT_TRUE(boxes_.Shown.isEmpty());
  form_.GearList()->setCurrentRow(0);
  // Deletes the current row, the crane, so the grab line moves up to row 0.
  form_.DeleteGear();
  EXPECT_EQ(form_.GearList()->count(), 9);
  EXPECT_EQ(form_.GearList()->item(0)->text(), QLatin1String(cases[1].Line));
}

TEST_F(VSLManagerDetail, ANewVesselFillsEmptyLowSulphurFiguresAndTypesFromTheNormalPages) {
  form_.show();
  form_.TextEdit("edtMV")->setText("NEW STAR");
  // The three outcomes for a figure: 30 has an empty low-sulphur twin and is copied to it, 28.5 is
  // already entered and must survive the normal page's 27, and the 2.5 below shows that the EC
  // pages and the DO figures are filled in the same way.
  form_.NumberEdit("edtFSFOBallast")->SetFigure(30);
  form_.NumberEdit("edtFSLSFOLaden")->SetFigure(28.5);
  form_.NumberEdit("edtFSFOLaden")->SetFigure(27);
  form_.NumberEdit("edtECDOSea")->SetFigure(2.5);
  form_.Combo("cbFSFOType")->setCurrentText("180");
  form_.Combo("cbECDOType")->setCurrentText("MGO");
  // Emptied LS types take the normal page's text; untouched ones keep "380" / "DMA".
  form_.Combo("cbECLSDOType")->setEditText(QString());
  form_.ClickOK();
  ASSERT_EQ(form_.result(), QDialog::Accepted);
  // Safe to dereference only after the Accepted check above: VesselData() is null until a new
  // vessel has been saved.
  const TmvVesselData& saved = *form_.VesselData();
  EXPECT_EQ(saved.FSLSFOBallast, 30);
  EXPECT_EQ(saved.FSLSFOLaden, 28.5);
  EXPECT_EQ(saved.ECLSDOSea, 2.5);
  // The normal type was changed to "180", yet this one stays "380": a type that still has text is
  // not empty, so the fill-in passes it by.
  EXPECT_EQ(saved.FSLSFOType, "380");
  EXPECT_EQ(saved.FSLSDOType, "DMA");
  EXPECT_EQ(saved.ECLSDOType, "MGO");
  EXPECT_EQ(saved.FSFOType, "180");
  EXPECT_EQ(saved.version, 2.0);
  EXPECT_GT(saved.Modified, 0);
}

TEST_F(VSLManagerDetail, PortFiguresTypedOnOnePageFollowOnItsTwinButNotWhileLoading) {
  // The FS and EC idle figures differ on purpose. If the mirroring ran during the load, one would
  // overwrite the other and the 2 and 3 could not both be shown, and the 4 in FSLSDOWork would
  // turn up on its EC twin, which must stay 0.
  TmvVesselData vessel = tmvlstest::Vessel(0, "IDLE");
  vessel.FSFOIdle = 2;
  vessel.ECFOIdle = 3;
  vessel.FSLSDOWork = 4;
  LoadListVessel(vessel);
  form_.show();
  EXPECT_EQ(DetailFigure(form_, "edtFSFOIdle"), 2);
  EXPECT_EQ(DetailFigure(form_, "edtECFOIdle"), 3);
  EXPECT_EQ(DetailFigure(form_, "edtECLSDOWork"), 0);

  // The page is turned first because a field on a page that isn't showing can't hold the keyboard
  // focus, which DetailType starts by setting.
  form_.BunkerPages()->setCurrentIndex(1);
  DetailType(form_.NumberEdit("edtECFOIdle"), "12.5");
  EXPECT_EQ(DetailFigure(form_, "edtFSFOIdle"), 12.5);
  DetailType(form_.NumberEdit("edtECFOBallast"), "9");
  // Ballast is not a port figure, so the 9 typed on the EC page stays there.
  EXPECT_EQ(DetailFigure(form_, "edtFSFOBallast"), 0);
  form_.BunkerPages()->setCurrentIndex(3);
  DetailType(form_.NumberEdit("edtECLSDOWork"), "1.5");
  // The typed 1.5 replaces the loaded 4, so a twin follows even when it already has a figure.
  EXPECT_EQ(DetailFigure(form_, "edtFSLSDOWork"), 1.5);
  // Only within the family: the normal pages keep their own.
  EXPECT_EQ(DetailFigure(form_, "edtFSDOWork"), 0);
}

TEST_F(VSLManagerDetail, BuiltZeroIsBlankAndSavesZero) {
  TmvVesselData vessel = tmvlstest::Vessel(7, "YEAR");
  service_.Vessels().AddVessel(QStringLiteral("hana"), QStringLiteral("YEAR"), QString());
  // The double numbers its first vessel 1, so the record takes that ID in place of 7 for the
  // modify to match the stored vessel.
  vessel.ID = 1;
  TmvVesselData* listed = LoadListVessel(vessel);
  form_.show();
  EXPECT_EQ(form_.NumberEdit("edtBuilt")->text(), "");
  DetailType(form_.NumberEdit("edtBuilt"), "2011");
  EXPECT_EQ(DetailFigure(form_, "edtBuilt"), 2011);
  DetailType(form_.NumberEdit("edtBuilt"), "");
  // The empty DetailType above has only selected "2011"; this key deletes it.
  QTest::keyClick(form_.NumberEdit("edtBuilt"), Qt::Key_Backspace);
  // Leaving the field makes it settle its text, and a blank year must not come back as "0" then.
  form_.TextEdit("edtOwner")->setFocus();
  EXPECT_EQ(form_.NumberEdit("edtBuilt")->text(), "");
  form_.ClickOK();
  ASSERT_EQ(form_.result(), QDialog::Accepted) << ui_.Texts().join("|").toStdString();
  EXPECT_EQ(listed->Built, 0);
  EXPECT_EQ(form_.ReportRecord().Built, 0);
}

TEST_F(VSLManagerDetail, FiguresKeepTheirDecimalsBehindTheShownFormat) {
  service_.Vessels().AddVessel(QStringLiteral("hana"), QStringLiteral("EXACT"), QString());
  TmvVesselData vessel = tmvlstest::Vessel(1, "EXACT");
  vessel.Grain = 65000.1234;
  vessel.FSFOIdle = 3.125;
  TmvVesselData* listed = LoadListVessel(vessel);
  form_.show();
  // Focus changes reach the fields only in an active window, and the switch between the shown and
  // the edited format hangs on them.
  QApplication::setActiveWindow(&form_);
  // Shown in ",0.00", edited in ",0.0000" / "0.00"; saved as loaded.
  EXPECT_EQ(form_.NumberEdit("edtGrain")->text(), "65,000.12");
  form_.NumberEdit("edtGrain")->setFocus();
  EXPECT_EQ(form_.NumberEdit("edtGrain")->text(), "65,000.1234");
  form_.TextEdit("edtOwner")->setFocus();
  // The focus has left Grain, so the field shows two decimals again. Saving 65000.1234 therefore
  // proves that the record is filled from the held figure and not from the text "65,000.12".
  form_.ClickOK();
  ASSERT_EQ(form_.result(), QDialog::Accepted);
  EXPECT_EQ(listed->Grain, 65000.1234);
  EXPECT_EQ(listed->FSFOIdle, 3.125);
}

TEST_F(VSLManagerDetail, HiddenExpenseIsZeroLockedAndSavedAsZero) {
  service_.Vessels().AddVessel(QStringLiteral("hana"), QStringLiteral("HIRE"), QString());
  TmvVesselData vessel = tmvlstest::Vessel(1, "HIRE");
  vessel.DailyHire = 9000;
  vessel.ILOHC = 5000;
  vessel.CEV = 1500;
  vessel.DailyHireCheck = true;
  // Set before the load, so the loaded 9000, 5000 and 1500 have to be suppressed as they come in.
  form_.SetHideVesselExpense(true);
  TmvVesselData* listed = LoadListVessel(vessel);
  form_.show();
  for (const char* name : {"edtDailyHire", "edtILOHC", "edtCEV"}) {
    EXPECT_EQ(DetailFigure(form_, name), 0) << name;
    EXPECT_FALSE(form_.NumberEdit(QLatin1String(name))->isEnabled()) << name;
  }
  EXPECT_FALSE(form_.HidePrintCheck()->isChecked());
  EXPECT_FALSE(form_.HidePrintCheck()->isEnabled());
  // The zeros go into the list's record itself, so the loaded costs are replaced there and not
  // just hidden on screen.
  form_.ClickOK();
  ASSERT_EQ(form_.result(), QDialog::Accepted);
  EXPECT_EQ(listed->DailyHire, 0);
  EXPECT_EQ(listed->ILOHC, 0);
  EXPECT_EQ(listed->CEV, 0);
  EXPECT_FALSE(listed->DailyHireCheck);
}

TEST_F(VSLManagerDetail, TheCallSignTakesLettersAndDigitsOnly) {
  form_.show();
  QLineEdit* callSign = form_.TextEdit("edtCallSign");
  QApplication::clipboard()->setText("AB-12 /C");
  callSign->setFocus();
  QTest::keyClick(callSign, Qt::Key_V, Qt::ControlModifier);
  // The paste is filtered character by character, not refused as a whole: the dash, blank and
  // slash drop out of "AB-12 /C". The typed keys below pass the same filter, and the lower-case x
  // is kept as typed.
  EXPECT_EQ(callSign->text(), "AB12C");
  QTest::keyClicks(callSign, "-x /9");
  EXPECT_EQ(callSign->text(), "AB12Cx9");
}

// The vessel's name (M.V., 50 units) keeps only whole characters of what is
// typed or pasted at its cap, in the field and in the record it saves.
TEST_F(VSLManagerDetail, TheVesselNameKeepsWholeCharactersAtItsCap) {
  form_.show();
  QApplication::setActiveWindow(&form_);
  QLineEdit* name = form_.TextEdit("edtMV");
  for (const tmtest::TCappedTextCase& c : tmtest::CappedTextCases(50)) {
    SCOPED_TRACE(c.Name);
    name->clear();
    name->setFocus();
    // FeedCappedText is given the case but not the field, so the name field must really have the
    // focus before the call.
    ASSERT_EQ(QApplication::focusWidget(), name);
    tmtest::FeedCappedText(c);
    EXPECT_EQ(name->text(), c.Kept);
    TmvVesselData record;
    // Fills a fresh record straight from the controls, which shows what would be saved without
    // sending a request.
    form_.ControlsToRecord(record);
    EXPECT_EQ(record.MV, c.Kept);
  }
}

TEST_F(VSLManagerDetail, OKChecksTheNameAndSavesANewVesselOnlyWhenTheServiceTookIt) {
  rig_.VLS.AddVessel(tmvlstest::Vessel(5, "ALPHA"));
  form_.show();
  form_.ClickOK();
  EXPECT_EQ(boxes_.Shown, QStringList{"Please input M.V."});
  EXPECT_NE(form_.result(), QDialog::Accepted);
  // OK must be usable again after a rejected entry, or the user could not correct the name and
  // retry.
  EXPECT_TRUE(form_.OkButton()->isEnabled());

  form_.TextEdit("edtMV")->setText("  alpha ");
  form_.ClickOK();
  // The name is trimmed and compared without regard to case, so "  alpha " collides with "ALPHA",
  // while the message quotes the trimmed entry. value(1) gives an empty string if no second box
  // came, so the check fails without reading past the end.
  EXPECT_EQ(boxes_.Shown.value(1), "You already have M.V. alpha.   Please input other vessel name.");
  EXPECT_NE(form_.result(), QDialog::Accepted);
  // Both name checks come before the service is asked.
  EXPECT_TRUE(rig_.Sent().isEmpty());

  // Refused: the dialog stays with the entries, the list as it was.
  form_.TextEdit("edtMV")->setText("BRAVO");
  form_.NumberEdit("edtDWT")->SetFigure(52000);
  rig_.Script({kDetailRefusal});
  form_.ClickOK();
  EXPECT_NE(form_.result(), QDialog::Accepted);
  EXPECT_EQ(rig_.VLS.VesselCount(), 1);
  EXPECT_EQ(form_.VesselData(), nullptr);
  EXPECT_EQ(form_.TextEdit("edtMV")->text(), "BRAVO");
  EXPECT_EQ(DetailFigure(form_, "edtDWT"), 52000);

  // Taken: the service's ID, appended to the list.
  rig_.UseDouble(service_);
  form_.ClickOK();
  ASSERT_EQ(form_.result(), QDialog::Accepted);
  ASSERT_EQ(rig_.VLS.VesselCount(), 2);
  // The same pointer, not an equal copy: the dialog hands out the record that the list holds.
  EXPECT_EQ(form_.VesselData(), rig_.VLS.GetVesselByIndex(1));
  EXPECT_EQ(form_.VesselData()->ID, 1);
  EXPECT_EQ(form_.VesselData()->MV, "BRAVO");
  EXPECT_EQ(form_.VesselData()->DWT, 52000);
}

TEST_F(VSLManagerDetail, ARefusedModifyLeavesTheListsRecordAsItWas) {
  const TmvVesselData vessel = tmvesseltest::FullVessel(41);
  TmvVesselData own = vessel;
  // Makes the full sample the user's own vessel instead of one shared by somebody else under a
  // grant.
  own.Linked = false;
  own.Grant.clear();
  TmvVesselData* listed = LoadListVessel(own);
  form_.show();
  form_.TextEdit("edtOwner")->setText("Somebody Else");
  form_.NumberEdit("edtDWT")->SetFigure(1);
  rig_.Script({kDetailRefusal});
  form_.ClickOK();
  EXPECT_NE(form_.result(), QDialog::Accepted);
  // Compares the whole record, so a field written before the service's answer would show up here,
  // not just the two edited ones.
  EXPECT_EQ(*listed, own);
  EXPECT_EQ(form_.TextEdit("edtOwner")->text(), "Somebody Else");
  EXPECT_EQ(ui_.Texts(), QStringList{"Refused by the service."});
}

TEST_F(VSLManagerDetail, ReadOnlyShowsCloseAndPrintOnly) {
  LoadListVessel(tmvlstest::Vessel(3, "VIEW"));
  form_.SetReadOnly(true);
  form_.show();
  EXPECT_EQ(form_.CancelButton()->text(), "Close");
  EXPECT_TRUE(form_.OkButton()->isHidden());
  EXPECT_TRUE(form_.MailButton()->isHidden());
  EXPECT_FALSE(form_.PrintButton()->isHidden());
  EXPECT_FALSE(form_.TextEdit("edtMV")->isEnabled());
  EXPECT_FALSE(form_.Combo("cbHAType")->isEnabled());
  EXPECT_TRUE(form_.RemarkMemo()->isReadOnly());
  // The pages stay enabled although the fields are locked, so that a reader can still turn to each
  // bunker page.
  EXPECT_TRUE(form_.BunkerPages()->isEnabled());
  // Calls the handler directly, as the button is hidden: read-only must hold there too and send
  // nothing.
  form_.ClickOK();
  EXPECT_TRUE(rig_.Sent().isEmpty());
}

TEST_F(VSLManagerDetail, PageDependentJumpsReachTheActivePage) {
  form_.show();
  QApplication::setActiveWindow(&form_);
  struct Case {
    int Page;
    const char* From;
    Qt::Key Key;
    const char* To;
  };
  // The same field and key lead to different places depending on the page: Return in edtECLaden
  // goes to cbFSFOType on page 0 but to cbECFOType on page 1. The edtMV row is a plain jump to
  // another text field.
  const Case cases[] = {
      {0, "edtECLaden", Qt::Key_Return, "cbFSFOType"}, {1, "edtECLaden", Qt::Key_Return, "cbECFOType"},
      {2, "edtTPCTPI", Qt::Key_Down, "cbFSLSFOType"},  {3, "edtTPCTPI", Qt::Key_Down, "cbECLSFOType"},
      {1, "edtHO", Qt::Key_Left, "cbECDOType"},        {3, "edtHO", Qt::Key_Left, "cbECLSDOType"},
      {0, "edtMV", Qt::Key_Return, "edtCallSign"},     {1, "edtECDOWork", Qt::Key_Return, "edtDailyHire"},
  };
  for (const Case& jump : cases) {
    form_.BunkerPages()->setCurrentIndex(jump.Page);
    QWidget* from = form_.findChild<QWidget*>(QLatin1String(jump.From));
    from->setFocus();
    // With the cursor at the start, Left has no character to step over and can leave the field.
    if (auto* edit = qobject_cast<QLineEdit*>(from)) edit->setCursorPosition(0);
    QTest::keyClick(from, jump.Key);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(jump.To)) << jump.From << " " << jump.Page;
  }
}

TEST_F(VSLManagerDetail, LooksWholeInEveryMode) {
  form_.show();
  // 883 x 566 where the font lets every figure field hold its longest figure
  // (up to 9,999,999.999) in that width; wider by what they need more.
  EXPECT_EQ(form_.height(), 566);
  EXPECT_EQ(form_.width(), std::max(883, form_.minimumSizeHint().width()));
  for (auto* edit : form_.findChildren<TmvcxCurrencyEdit*>()) {
    if (edit->objectName() != QLatin1String("edtFSBallast") && edit->objectName() != QLatin1String("edtILOHC")) continue;
    // A speed takes ten characters, a cost eight: 9,999,999.99 and 99,999,999.00.
    const QString longest = edit->objectName() == QLatin1String("edtFSBallast") ? QStringLiteral("10,000,000.00")
                                                                                : QStringLiteral("99,999,999.00");
    EXPECT_GE(edit->width(), edit->WidthFor(longest)) << edit->objectName().toStdString();
  }
  tmtest::ExpectCleanRender(form_, "VesselDetailNew");
  form_.hide();

  // Has no VLS set, which is enough here because the form is loaded and drawn but never saved.
  TVSLManagerDetailForm modify;
  TmvVesselData vessel = tmvesseltest::FullVessel(41);
  // A field scrolls a name longer than itself; the longest names the list
  // holds in practice fit.
  vessel.MV = QStringLiteral("MAERSK NEW ORLEANS STAR");
  vessel.DWT = 999999999;
  modify.Mode = 1;
  modify.LoadVesselData(&vessel);
  modify.show();
  tmtest::ExpectCleanRender(modify, "VesselDetailModify");
  // Switched while the form is showing, so the drawn result covers the change of a live window and
  // not just a form opened read-only.
  modify.SetReadOnly(true);
  tmtest::ExpectCleanRender(modify, "VesselDetailReadOnly");
}

}  // namespace
