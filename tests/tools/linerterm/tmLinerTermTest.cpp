// The liner term calculator on a real sheet and its view model: the captions
// by the cargo's unit, the account taken literally, the rates typed with
// their Enter path and the total worked by hand, the lump-sum mode, OK
// against Cancel, and a refused activation.

#include "tmToolsFixture.h"
#include "../portcharge/tmPortChargeFakes.h"

#include "tools/linerterm/LinerTerm.h"
#include "tools/linerterm/tmLinerTermView.h"
#include "ui/grid/tmControlledTableView.h"
#include "viewmodel/tools/tmLinerTermViewModel.h"

#include <QApplication>
#include <QPushButton>

namespace tmtoolstest {
namespace {

using namespace tmportchargetest;
using TTermFrame = TtmLinerTermFrame;

// Each test runs the form against a prepared first cargo line. SetUp fills that line, CargoRow
// takes a copy of it, and Open shows the form for the copy and plays the user's part while the
// form is up. What the form did is then read back from the sheet through vm, not from the copy
// that was handed in.
class LinerTermTest : public ToolsTest {
 protected:
  LinerTermTest() {
    rig.PortService.SetPTD(&ports);
    rig.Ports.SetService(&rig.PortService);
  }
  void SetUp() override {
    // The base goes first because every change below reads and writes through vm.
    ToolsTest::SetUp();
    // 10,000 MT of coal from ROTTERDAM to SANTOS on the account "50%B".
    Change([](TtmrCargoViewItem& C) { C.Account.SetString(QStringLiteral("50%B")); return &C.Account; });
    Change([](TtmrCargoViewItem& C) { C.CargoName.SetString(QStringLiteral("COAL")); return &C.CargoName; });
    ChangePort(true, "ROTTERDAM");
    ChangePort(false, "SANTOS");
    Change([](TtmrCargoViewItem& C) { C.Quantity.SetFloat(10000); return &C.Quantity; });
    Turn();
  }
  // One cell of the first cargo line changed, as its cell changes it.
  void Change(const std::function<TtmrViewSet*(TtmrCargoViewItem&)>& ACell) {
    // The edit works on a local copy, so nothing reaches the sheet until SetCargoItem. The
    // callback must return the address of the field it changed inside the cargo it was given: that
    // field alone gets IsChanged, and a null would be dereferenced.
    TtmrCargoViewItem cargo;
    vm->GetCargoItem(0, cargo);
    ACell(cargo)->IsChanged = true;
    vm->SetCargoItem(0, cargo);
  }
  void ChangePort(bool AIsLoading, const QString& AName) {
    TtmrCargoViewItem cargo;
    vm->GetCargoItem(0, cargo);
    // A reference, not a copy, so the port data and its IsChanged flag land in the cargo written
    // back below.
    TtmrPortViewSet& port = AIsLoading ? cargo.LoadingPort : cargo.DischargingPort;
    port.Data.Assign(ports.GetPort(AName), true);
    port.IsChanged = true;
    vm->SetCargoItem(0, cargo);
  }
  // Returns a snapshot. Call it again after a change or Refresh, as an earlier row does not follow
  // the sheet.
  TtmrCargoViewItem CargoRow(int ARow) {
    TtmrCargoViewItem row;
    vm->GetCargoItem(ARow, row);
    return row;
  }
  static TTermFrame* Frame(TtmLinerTermForm& AForm) { return AForm.tmLinerTermView->Frame(); }
  // Reads the display text from the grid's model, so numbers are compared as formatted, such as
  // "10,000.00". Row 0 is the loading port and row 1 the discharging port.
  static QString Cell(TtmLinerTermForm& AForm, int ARow, int AColumn) {
    return Frame(AForm)->Grid()->model()->index(ARow, AColumn).data().toString();
  }
  // A cell without a background brush gives a default brush, whose colour is black, so it shows up
  // as a wrong colour and not as an error.
  static QColor Colour(TtmLinerTermForm& AForm, int ARow, int AColumn) {
    return Frame(AForm)->Grid()->model()->index(ARow, AColumn).data(Qt::BackgroundRole).value<QBrush>().color();
  }
  // The acts are queued before ShowModal because that call returns only once the form is closed.
  // AActs therefore has to end by closing the form, through OK, Cancel, Escape or close(). Its
  // result is what ShowModal returned.
  int Open(TtmLinerTermForm& AForm, const TtmrCargoViewItem& ACargo, const std::function<void(TTermFrame&)>& AActs) {
    ThenShow([&](QDialog&) {
      Turn();
      AActs(*Frame(AForm));
    });
    return AForm.ShowModal(module.get(), owner.get(), ACargo);
  }

  CanalPorts ports;
  CanalShell shell;
};

TEST_F(LinerTermTest, RatesTypedWithEnterGiveTheChargesAndOkAppliesThemWithOneUndoPoint) {
  TtmLinerTermForm form(owner.get(), &shell);
  EXPECT_EQ(Open(form, CargoRow(0),
                 [&](TTermFrame& f) {
                   // A new cargo starts with the lump sum.
                   EXPECT_TRUE(f.LumpsumButton()->isChecked());
                   EXPECT_TRUE(f.LumpsumEdit()->hasFocus());
                   EXPECT_FALSE(f.Grid()->isEnabled());
                   EXPECT_EQ(f.ColumnCaption(TTermFrame::cxgcRate), "Rate / 1MT");
                   EXPECT_EQ(f.ColumnCaption(TTermFrame::cxgcQuantity), "Quantity (MT)");
                   EXPECT_EQ(f.ColumnCaption(TTermFrame::cxgcLinerTerms), "Liner Terms");
                   EXPECT_EQ(Cell(form, 0, TTermFrame::cxgcType), "Loading");
                   EXPECT_EQ(Cell(form, 1, TTermFrame::cxgcType), "Dischg.");
                   EXPECT_EQ(Cell(form, 0, TTermFrame::cxgcPortName), "ROTTERDAM (NL)");
                   EXPECT_EQ(Cell(form, 1, TTermFrame::cxgcPortName), "SANTOS (BR)");
                   EXPECT_EQ(Cell(form, 1, TTermFrame::cxgcCargoName), "COAL");
                   EXPECT_EQ(Cell(form, 0, TTermFrame::cxgcQuantity), "10,000.00");
                   // In the lump-sum mode every column shows the disabled colour.
                   for (int c = TTermFrame::cxgcType; c <= TTermFrame::cxgcLinerTerms; ++c) {
                     // The column number is streamed so that a failure tells which column has the
                     // wrong colour.
                     EXPECT_EQ(Colour(form, 0, c), f.palette().color(QPalette::Button)) << c;
                   }
                   tmtest::ExpectCleanRender(form, QStringLiteral("LinerTermForm"));

                   // "Use Detail": the loading rate has the focus.
                   QTest::mouseClick(f.UseDetailButton(), Qt::LeftButton, {}, QPoint(8, f.UseDetailButton()->height() / 2));
                   Turn();
                   EXPECT_TRUE(f.Grid()->isEnabled());
                   EXPECT_FALSE(f.LumpsumEdit()->isEnabled());
                   // The focus may sit on the grid itself or on a child such as an open cell
                   // editor; both count.
                   EXPECT_TRUE(f.Grid()->hasFocus() || f.Grid()->isAncestorOf(QApplication::focusWidget()));
                   EXPECT_EQ(f.Grid()->currentIndex(), f.Grid()->model()->index(0, TTermFrame::cxgcRate));
                   EXPECT_EQ(Colour(form, 0, TTermFrame::cxgcPortName), QColor(243, 245, 255));
                   EXPECT_EQ(Colour(form, 0, TTermFrame::cxgcRate), f.palette().color(QPalette::Base));
                   EXPECT_EQ(Colour(form, 0, TTermFrame::cxgcLinerTerms), QColor(254, 254, 203));
                   // 2.5 and Enter: on to the discharging rate.
                   Type("2.5");
                   Key(Qt::Key_Return);
                   Turn();
                   EXPECT_EQ(f.Grid()->currentIndex(), f.Grid()->model()->index(1, TTermFrame::cxgcRate));
                   // 3 and Enter: on to OK.
                   Type("3");
                   Key(Qt::Key_Return);
                   Turn();
                   EXPECT_TRUE(f.OKButton()->hasFocus());
                   // 10,000 x 2.5 = 25,000 and 10,000 x 3 = 30,000; together 55,000.
                   EXPECT_EQ(Cell(form, 0, TTermFrame::cxgcLinerTerms), "25,000.00");
                   EXPECT_EQ(Cell(form, 1, TTermFrame::cxgcLinerTerms), "30,000.00");
                   // The account as it is, percent sign and all.
                   EXPECT_EQ(f.AccountLabel()->text(), "Account : 50%B , Total Liner Term :  55,000.00");
                   tmtest::ExpectCleanRender(form, QStringLiteral("LinerTermFormDetail"));
                   // OK has the focus since the Enter after the last rate, so this third Enter
                   // accepts the form and gives mrOk.
                   Key(Qt::Key_Return);
                 }),
            mrOk);
  EXPECT_EQ(form.size(), QSize(691, 218));
  EXPECT_EQ(form.windowTitle(), "Liner Term Charge Calculator");
  vm->Refresh(true);
  Turn();
  // The cargo receives the sum of both rows, 25,000 + 30,000, as a single liner term.
  EXPECT_EQ(CargoRow(0).LinerTerm.GetFloatText(2), "55,000.00");
  // Comparing the whole list also catches a second undo point, or one left by the changes in
  // SetUp.
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"Liner Term Charge Calculator"});
  EXPECT_FALSE(module->LinerTermViewModel()->IsActivated());
}

TEST_F(LinerTermTest, CancelAndEscapeLeaveTheCargoAsItWas) {
  // Both rounds share one sheet, so the Escape round also depends on Cancel having left it
  // untouched.
  for (const bool isEscape : {false, true}) {
    SCOPED_TRACE(isEscape ? "Escape" : "Cancel");
    TtmLinerTermForm form(owner.get(), &shell);
    EXPECT_EQ(Open(form, CargoRow(0),
                   [&](TTermFrame& f) {
                     f.LumpsumEdit()->setFocus();
                     // Selecting everything first makes the typed 800 replace the edit's content
                     // instead of being added to it.
                     QTest::keyClick(f.LumpsumEdit(), Qt::Key_A, Qt::ControlModifier);
                     Type("800");
                     Key(Qt::Key_Return);
                     Turn();
                     EXPECT_TRUE(f.OKButton()->hasFocus());
                     // The lump sum is the total as typed: 800 stays 800 and is not multiplied by
                     // the 10,000 MT. Seeing it here proves there was an entered amount for Cancel
                     // to discard.
                     EXPECT_EQ(f.AccountLabel()->text(), "Account : 50%B , Total Liner Term :  800.00");
                     if (isEscape) {
                       Key(Qt::Key_Escape);
                     } else {
                       QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
                     }
                   }),
              mrCancel);
    vm->Refresh(true);
    Turn();
    EXPECT_DOUBLE_EQ(CargoRow(0).LinerTerm.GetFloat(), 0);
    EXPECT_FALSE(vm->GetIsEnableUndo());
  }
}

TEST_F(LinerTermTest, ACargoInAUnitWithoutCaptionKeepsTheCaptionsOfTheFillBefore) {
  // Cubic feet: no unit in the captions, so the first fill keeps the design's.
  Change([](TtmrCargoViewItem& C) { C.QuantityUnit.SetUnitType(51); return &C.QuantityUnit; });
  Turn();
  // An assertion that stops the test, since the captions below mean nothing if type 51 is not
  // cubic feet.
  ASSERT_EQ(CargoRow(0).QuantityUnit.GetString(), "CBF");
  TtmLinerTermForm form(owner.get(), &shell);
  EXPECT_EQ(Open(form, CargoRow(0),
                 [&](TTermFrame& f) {
                   EXPECT_EQ(f.ColumnCaption(TTermFrame::cxgcRate), "Rate / ");
                   EXPECT_EQ(f.ColumnCaption(TTermFrame::cxgcQuantity), "Quantity");
                   form.close();
                 }),
            mrCancel);
  // Cubic metres name their unit.
  Change([](TtmrCargoViewItem& C) { C.QuantityUnit.SetUnitType(50); return &C.QuantityUnit; });
  Turn();
  // A new form, so its captions start from the design again and owe nothing to the cubic feet
  // form.
  TtmLinerTermForm cbm(owner.get(), &shell);
  EXPECT_EQ(Open(cbm, CargoRow(0),
                 [&](TTermFrame& f) {
                   EXPECT_EQ(f.ColumnCaption(TTermFrame::cxgcRate), "Rate / 1CBM");
                   EXPECT_EQ(f.ColumnCaption(TTermFrame::cxgcQuantity), "Quantity (CBM)");
                   cbm.close();
                 }),
            mrCancel);
}

TEST_F(LinerTermTest, ARefusedActivationGivesNoneAndShowsNothing) {
  TtmLinerTermForm form(owner.get(), &shell);
  TtmrCargoViewItem gone = CargoRow(0);
  // Only the copy gets the ID 99; the row on the sheet keeps its own, so the form is asked for a
  // cargo the sheet does not have.
  gone.ItemID.SetItemID(99);
  bool shown = false;
  ThenShow([&](QDialog& ADialog) {
    shown = true;
    // Reached only if the form shows after all; closing it lets the test fail on the checks below
    // instead of waiting in the modal loop.
    ADialog.close();
  });
  EXPECT_EQ(form.ShowModal(module.get(), owner.get(), gone), mrNone);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(modal.Shown.isEmpty());
  // The refusal is told by mrNone alone: no global error stays set, and the view model is left
  // inactive.
  EXPECT_FALSE(GlobalError.IsError());
  EXPECT_FALSE(module->LinerTermViewModel()->IsActivated());
}

}  // namespace
}  // namespace tmtoolstest
