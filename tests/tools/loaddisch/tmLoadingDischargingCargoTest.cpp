// The loading and discharging cargo dialog on a real sheet: a cargo of 10,000
// MT of coal at 12.50 from ROTTERDAM to SINGAPORE on the account ACC1, its
// ports linked into the rotation. The loading and the discharging line each
// show their own type on top and the other end below; a line without a cargo
// of its own opens nothing; the port information page is asked for a port of
// the port table only; OK and Escape both leave with Cancel and the sheet as
// it was.

#include "tmToolShellFakes.h"
#include "tmToolsFixture.h"

#include "tools/loaddisch/LoadingDischargingCargo.h"
#include "tools/loaddisch/tmLoadingDischargingCargoView.h"
#include "tools/tmToolsOpener.h"
#include "ui/grid/tmControlledTableView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QPointer>

#include <optional>

namespace tmtoolstest {
namespace {

using TCargoFrame = TtmLoadingDischargingCargoFrame;

// Each test starts from a sheet whose row 0 cargo is filled cell by cell and then synchronised,
// because the dialog is opened on a line of the rotation rather than on the cargo itself. Tests
// fetch that line with PortLine, hand it to Open together with their checks, and read the outcome
// from the modal result and from what pages recorded.
class LoadingDischargingCargoTest : public ToolsTest {
 protected:
  // The port service is wired up here rather than in SetUp, so the table is in place before the
  // base SetUp runs and before a cargo port is looked up.
  LoadingDischargingCargoTest() {
    rig.PortService.SetPTD(&ports);
    rig.Ports.SetService(&rig.PortService);
  }
  // Synchronise comes last: the ports are typed into the cargo row first, and the tests then look
  // for them as lines of the rotation.
  void SetUp() override {
    ToolsTest::SetUp();
    Change(0, [](TtmrCargoViewItem& C) { C.Account.SetString(QStringLiteral("ACC1")); return &C.Account; });
    Change(0, [](TtmrCargoViewItem& C) { C.CargoName.SetString(QStringLiteral("COAL")); return &C.CargoName; });
    Change(0, [this](TtmrCargoViewItem& C) {
      C.LoadingPort.Data.Assign(ports.GetPort(QStringLiteral("ROTTERDAM")), true);
      return &C.LoadingPort;
    });
    Change(0, [this](TtmrCargoViewItem& C) {
      C.DischargingPort.Data.Assign(ports.GetPort(QStringLiteral("SINGAPORE")), true);
      return &C.DischargingPort;
    });
    Change(0, [](TtmrCargoViewItem& C) { C.Quantity.SetFloat(10000); return &C.Quantity; });
    Change(0, [](TtmrCargoViewItem& C) { C.Freight.SetFloat(12.5); return &C.Freight; });
    Synchronise();
  }
  // Edits one cell per call. ACell changes the row copy it is handed and returns the address of
  // the cell it touched, which must lie inside that copy, since the IsChanged mark is set through
  // it before the row is written back. Reading the row afresh each time carries the earlier edits
  // along.
  template <typename FCell>
  void Change(int ARow, FCell ACell) {
    TtmrCargoViewItem cargo;
    vm->GetCargoItem(ARow, cargo);
    auto* cell = ACell(cargo);
    cell->IsChanged = true;
    vm->SetCargoItem(ARow, cargo);
  }
  void Synchronise() {
    // The trial run yields the data set that the execution needs, so the two calls go in this
    // order. A failed assertion leaves only this helper, not the calling test.
    const TtmrSyncTryDataSet sync = vm->TrySynchonize();
    ASSERT_TRUE(vm->ExecuteSyncPortAndCargo(sync)) << GlobalError.GetMessage().toStdString();
    Turn();
  }
  // The rotation's first line of that port name (and type, when given); an
  // empty line when there is none.
  TtmrPortViewItem PortLine(const QString& AName, std::optional<TtmePortType> AType = {}) {
    for (int r = 0; r < vm->GetPortItemCount(); ++r) {
      TtmrPortViewItem row;
      vm->GetPortItem(r, row);
      // Without a type the name alone decides, so the first line of that name wins even if the
      // port occurs again with another type.
      if (row.Port.Data.GetName() == AName && (!AType || row.PortType.GetPortType() == *AType)) return row;
    }
    // A fatal assertion cannot be used in a function that returns a value, so the miss is recorded
    // as a failure and an initialised line is returned for the test to go on with.
    ADD_FAILURE() << "no line of \"" << AName.toStdString() << '"';
    TtmrPortViewItem none;
    none.Init();
    return none;
  }
  static TCargoFrame* Frame(TtmLoadingDischargingCargoForm& AForm) {
    return AForm.tmLoadingDischargingCargoView->Frame();
  }
  static QString Cell(TtmControlledTableView* AGrid, int ARow, int AColumn) {
    return AGrid->model()->index(ARow, AColumn).data().toString();
  }
  // Reads row 0 only, from the account column through the revenue column, which gives the seven
  // texts that the tests compare.
  static QStringList CargoRow(TCargoFrame& f) {
    QStringList cells;
    for (int c = TCargoFrame::cxgcAccount; c <= TCargoFrame::cxgcRevenue; ++c) cells << Cell(f.CargoGrid(), 0, c);
    return cells;
  }
  int Open(TtmLoadingDischargingCargoForm& AForm, const TtmrPortViewItem& APort,
           const std::function<void(TCargoFrame&)>& AActs) {
    // The actions are registered before ShowModal because the modal call returns only once the
    // dialog is closed. AActs therefore has to end by leaving the dialog, by OK, Escape or close.
    ThenShow([&](QDialog&) {
      Turn();
      AActs(*Frame(AForm));
    });
    return AForm.ShowModal(module.get(), owner.get(), APort);
  }
  ToolPorts ports;
  FakeToolShell shell;
  RecordingPages pages;
};

TEST_F(LoadingDischargingCargoTest, TheLoadingLineShowsItsCargoAndTheDischargingPortAndOkLeavesWithCancel) {
  TtmLoadingDischargingCargoForm form(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(form, PortLine("ROTTERDAM", TtmePortType::tmePtLoading),
                 [&](TCargoFrame& f) {
                   EXPECT_EQ(form.windowTitle(), "Loading / Discharging Cargo");
                   EXPECT_EQ(form.size(), QSize(746, 153));
                   // Centred over the workbook window.
                   EXPECT_LE((form.frameGeometry().center() - owner->frameGeometry().center()).manhattanLength(), 2);
                   EXPECT_EQ(f.PortNameLabel()->text(), "ROTTERDAM (NL)");
                   EXPECT_EQ(f.OwnTypeLabel()->text(), "Loading");
                   // The gap depends on the word in the label: 53 pixels after "Loading" here, 75
                   // after the longer "Discharging" in the next test.
                   EXPECT_EQ(f.TitleGrid()->x() - f.OwnTypeLabel()->x(), 53);
                   EXPECT_EQ(Cell(f.TitleGrid(), 0, TCargoFrame::cxgcTitle), "Quantity");
                   EXPECT_EQ(Cell(f.TitleGrid(), 0, TCargoFrame::cxgcValue), "10,000.00");
                   EXPECT_EQ(Cell(f.TitleGrid(), 1, TCargoFrame::cxgcTitle), "Revenue");
                   // 10,000 x 12.50.
                   EXPECT_EQ(Cell(f.TitleGrid(), 1, TCargoFrame::cxgcValue), "125,000.00");
                   EXPECT_EQ(f.OtherTypeLabel()->text(), "Discharging");
                   EXPECT_EQ(f.ColumnCaption(TCargoFrame::cxgcPort), "Discharging Port");
                   // The type and port columns describe the other end of the cargo, so the line
                   // opened for ROTTERDAM lists SINGAPORE.
                   EXPECT_EQ(CargoRow(f), QStringList({"ACC1", "COAL", "Discharging", "SINGAPORE (SG)", "10,000.00",
                                                       "12.50", "125,000.00"}));
                   // Grey titles, light yellow figures.
                   const auto colour = [&](int r, int c) {
                     return f.TitleGrid()->model()->index(r, c).data(Qt::BackgroundRole).value<QBrush>().color();
                   };
                   EXPECT_EQ(colour(0, TCargoFrame::cxgcTitle), QColor(0xEE, 0xEE, 0xEE));
                   EXPECT_EQ(colour(1, TCargoFrame::cxgcValue), QColor(0xFE, 0xFE, 0xCB));
                   // Nothing in the tables takes the focus or an editor.
                   QTest::mouseClick(f.CargoGrid()->viewport(), Qt::LeftButton, {},
                                     f.CargoGrid()->visualRect(f.CargoGrid()->model()->index(0, 1)).center());
                   QTest::mouseDClick(f.CargoGrid()->viewport(), Qt::LeftButton, {},
                                      f.CargoGrid()->visualRect(f.CargoGrid()->model()->index(0, 1)).center());
                   Turn();
                   // An open editor would be a child of the grid holding the focus. isAncestorOf
                   // does not count the grid itself, hence the separate hasFocus check.
                   EXPECT_FALSE(f.CargoGrid()->isAncestorOf(QApplication::focusWidget()));
                   EXPECT_FALSE(f.CargoGrid()->hasFocus());
                   EXPECT_EQ(Cell(f.CargoGrid(), 0, TCargoFrame::cxgcCargoItem), "COAL");
                   tmtest::ExpectCleanRender(form, QStringLiteral("LoadingDischargingCargoForm_Loading"));

                   // The port's information page at 700 x 500 over the dialog.
                   QTest::mouseClick(f.PortInfoLink(), Qt::LeftButton);
                   Turn();
                   ASSERT_EQ(pages.Requests.size(), 1);
                   EXPECT_EQ(pages.Requests[0].Kind, TtmePageKind::PortInfo);
                   EXPECT_EQ(pages.Requests[0].PortName, "ROTTERDAM");
                   EXPECT_EQ(pages.Requests[0].ClientSize, QSize(700, 500));
                   EXPECT_EQ(pages.Requests[0].Owner, &form);
                   // A page that does not open leaves the dialog as it is.
                   pages.Opens = false;
                   QTest::mouseClick(f.PortInfoLink(), Qt::LeftButton);
                   Turn();
                   // The refused request is still recorded, so the count rises from 1 to 2.
                   EXPECT_EQ(pages.Requests.size(), 2);
                   EXPECT_TRUE(form.isVisible());

                   QTest::mouseClick(f.OKButton(), Qt::LeftButton);
                 }),
            mrCancel);
  // One title in the list also means that the page which did not open raised no message box.
  EXPECT_EQ(modal.Shown, QStringList({"Loading / Discharging Cargo"}));
  // Nothing was written back.
  EXPECT_FALSE(tmtest::UndoHints(vm).contains("Loading / Discharging Cargo"));
}

TEST_F(LoadingDischargingCargoTest, TheDischargingLineShowsDischargingOnTopAndTheLoadingPortBelowAndEscapeLeaves) {
  // Set before the form is built. The offset then follows the port name both in the heading and in
  // the cargo row.
  shell.Ports.IsShowTimeZone = true;
  TtmLoadingDischargingCargoForm form(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(form, PortLine("SINGAPORE", TtmePortType::tmePtDischarging),
                 [&](TCargoFrame& f) {
                   EXPECT_EQ(f.PortNameLabel()->text(), "SINGAPORE (SG) [+08:00]");
                   EXPECT_EQ(f.OwnTypeLabel()->text(), "Discharging");
                   EXPECT_EQ(f.TitleGrid()->x() - f.OwnTypeLabel()->x(), 75);
                   EXPECT_EQ(Cell(f.TitleGrid(), 0, TCargoFrame::cxgcValue), "10,000.00");
                   EXPECT_EQ(Cell(f.TitleGrid(), 1, TCargoFrame::cxgcValue), "125,000.00");
                   EXPECT_EQ(f.OtherTypeLabel()->text(), "Loading");
                   EXPECT_EQ(f.ColumnCaption(TCargoFrame::cxgcPort), "Loading Port");
                   EXPECT_EQ(CargoRow(f), QStringList({"ACC1", "COAL", "Loading", "ROTTERDAM (NL) [+01:00]",
                                                       "10,000.00", "12.50", "125,000.00"}));
                   tmtest::ExpectCleanRender(form, QStringLiteral("LoadingDischargingCargoForm_Discharging"));
                   QTest::mouseClick(f.PortInfoLink(), Qt::LeftButton);
                   Turn();
                   ASSERT_EQ(pages.Requests.size(), 1);
                   EXPECT_EQ(pages.Requests[0].PortName, "SINGAPORE");
                   Key(Qt::Key_Escape);
                 }),
            mrCancel);
}

TEST_F(LoadingDischargingCargoTest, ALineGivenAsCoordinatesShowsItsNameAndAsksForNoPage) {
  // A second cargo loading at a position given as coordinates.
  _PTD_PORT position = ports.GetPort(QStringLiteral("DEC:51.90N,004.10E"));
  Change(1, [](TtmrCargoViewItem& C) { C.Account.SetString(QStringLiteral("ACC2")); return &C.Account; });
  // The position is a local variable, so this lambda captures by reference, while the one for
  // BUSAN needs this to reach the port table.
  Change(1, [&](TtmrCargoViewItem& C) {
    C.LoadingPort.Data.Assign(position, true);
    return &C.LoadingPort;
  });
  Change(1, [this](TtmrCargoViewItem& C) {
    C.DischargingPort.Data.Assign(ports.GetPort(QStringLiteral("BUSAN")), true);
    return &C.DischargingPort;
  });
  Change(1, [](TtmrCargoViewItem& C) { C.Quantity.SetFloat(500); return &C.Quantity; });
  Synchronise();
  // The text the position was given as also serves as its port name, so the line can be found by
  // it.
  const TtmrPortViewItem line = PortLine("DEC:51.90N,004.10E", TtmePortType::tmePtLoading);
  // The case rests on this data type: a line resolved to a table port would be expected to ask for
  // a page.
  ASSERT_EQ(line.Port.Data.FDataType, TtmePortViewDataType::tmePvdtCoordinate);
  TtmLoadingDischargingCargoForm form(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(form, line,
                 [&](TCargoFrame& f) {
                   EXPECT_EQ(f.PortNameLabel()->text(), shell.Ports.GetDisplayPortName(position));
                   // Only the first five columns are compared: this cargo was given no freight,
                   // and its unset name shows as an empty text.
                   EXPECT_EQ(CargoRow(f).mid(0, 5),
                             QStringList({"ACC2", "", "Discharging", "BUSAN (KR)", "500.00"}));
                   QTest::mouseClick(f.PortInfoLink(), Qt::LeftButton);
                   Turn();
                   EXPECT_TRUE(pages.Requests.isEmpty());
                   QTest::mouseClick(f.OKButton(), Qt::LeftButton);
                 }),
            mrCancel);
}

TEST_F(LoadingDischargingCargoTest, ALineWithoutACargoOfItsOwnOpensNothing) {
  // The ballast line before the cargo's ports, and a port typed into the
  // free line after them, which no cargo names.
  const int free = PortLine("SINGAPORE").ItemID.GetItemID() + 1;
  TtmrPortViewItem typed;
  vm->GetPortItem(free, typed);
  ASSERT_TRUE(typed.Port.Data.IsNone());
  typed.Port.Data.Assign(ports.GetPort(QStringLiteral("BUSAN")), true);
  typed.Port.IsChanged = true;
  // No Synchronise follows, so BUSAN stays a port of the rotation alone and row 0 remains the only
  // cargo filled in.
  vm->SetPortItem(free, typed);
  Turn();
  TtmrPortViewItem ballast;
  vm->GetPortItem(0, ballast);
  for (const TtmrPortViewItem& line : {ballast, PortLine("BUSAN")}) {
    SCOPED_TRACE(line.ToString().toStdString());
    TtmLoadingDischargingCargoForm form(owner.get(), &shell, &pages);
    // mrAbort sets this apart from a dialog that opened and was left, which gives mrCancel. The
    // empty list confirms that no window or message came up.
    EXPECT_EQ(form.ShowModal(module.get(), owner.get(), line), mrAbort);
    EXPECT_TRUE(modal.Shown.isEmpty());
  }
}

TEST_F(LoadingDischargingCargoTest, TheOpenerMakesTheDialogOnThePortLineWithThePagesItWasGiven) {
  TtmToolsOpener opener({&pages, nullptr, &shell});
  std::unique_ptr<ItmWorkbookToolWindow> tool = opener.CreateTool(TtmeWorkbookTool::LoadingDischargingCargo, owner.get());
  ASSERT_NE(tool, nullptr);
  // A QPointer turns null when its object is deleted, which lets the last check see whether the
  // dialog is gone.
  QPointer<QDialog> shown;
  ThenShow([&](QDialog& ADialog) {
    shown = &ADialog;
    EXPECT_EQ(ADialog.parentWidget(), owner.get());
    // Only a plain QDialog is at hand here, so the link is found by its object name instead of
    // through the frame.
    auto* link = ADialog.findChild<TtmcxLabel*>(QStringLiteral("mvcxlPortInfo"));
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    ADialog.close();
  });
  TtmrWorkbookToolArgs args;
  args.Workbook = module.get();
  args.Window = owner.get();
  args.PortItem = PortLine("SINGAPORE", TtmePortType::tmePtDischarging);
  EXPECT_EQ(tool->ShowModal(args), mrCancel);
  // Closing the dialog does not delete it: it is still there after ShowModal has returned, and its
  // title can be read.
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->windowTitle(), "Loading / Discharging Cargo");
  // The request arriving in pages shows that the opener passed on the object it was constructed
  // with.
  ASSERT_EQ(pages.Requests.size(), 1);
  EXPECT_EQ(pages.Requests[0].PortName, "SINGAPORE");
  // The workbook window is the dialog's parent and is still alive, so a null pointer after this
  // reset means that the tool object freed the dialog itself.
  tool.reset();
  EXPECT_FALSE(shown) << "freed with its window object";
}

}  // namespace
}  // namespace tmtoolstest
