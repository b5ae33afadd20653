// Every way the sheet changes outside its section grids, as a user meets it on a
// saved workbook opened afresh: each tool window's OK and apply, the remark,
// the route options, the sheet's name and properties, the vessel manager's
// pick, Get Distance and the boxes above the grids. After each the workbook
// shows "Modified", Undo is on and one undo brings back what was saved, and
// closing asks whether to save. Windows that only show figures, and the bunker
// simulator closed without a change, leave all of that as it was. A window's
// OK with nothing changed changes nothing: after some undos the undo and redo
// steps and the mark stay as they were, and on a saved workbook nothing is
// left to save.

#include "model/tmSheetModel.h"
#include "sheetview/actions/tmWorkbookActions.h"
#include "sheetview/tabs/tmSheetTabCustomView.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "ui/controls/tmcxControls.h"
#include "ui/tmAction.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "vessellist/mvVLS.h"

#include "tmJourneyFixture.h"
#include "tmDoubleService.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabBar>
#include <QContextMenuEvent>

#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

namespace tmjourney {
namespace {

using SheetChangesJourney = JourneyTest;

// StoreSeaBreeze files its vessel under this user, and the vessel manager's way waits for a list
// of exactly one row. That way therefore depends on this being the account SignIn uses.
const QString kChangesUser = QStringLiteral("hana@charterer.example");
// Longer than the pause after which the same command may run again.
constexpr std::chrono::milliseconds kChangesCommandInterval{400};

// The active window comes first because two workbook windows can be open, as at the end of the
// second test. When a dialog or tool window is active instead, the first visible workbook window
// is taken; hidden ones are skipped because topLevelWidgets still lists them. The result may be
// null, which callers check, and they call it inside OnGui because it touches widgets.
TtmWorkbookForm* ChangesWorkbookForm() {
  if (auto* form = qobject_cast<TtmWorkbookForm*>(QApplication::activeWindow())) return form;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* form = qobject_cast<TtmWorkbookForm*>(window); form && form->isVisible()) return form;
  }
  return nullptr;
}

// The undo command's state and the steps behind it, as the window holds them.
struct TUndoState {
  // These defaults mark a state that could not be read. The counts of -1 differ from the {false,
  // 0, 0} of a freshly opened workbook, so a missing window never passes for an untouched one.
  bool IsEnabled = false;
  int Undo = -1;
  int Redo = -1;
  // Compares the command's state and both counts together, so one EXPECT_EQ covers all three.
  bool operator==(const TUndoState&) const = default;
};

// Takes the three values in one call on the GUI thread and returns them as a copy, so they belong
// to the same moment and nothing of the window is held afterwards. Without a window, workbook or
// actions it returns the unread defaults.
TUndoState UndoState() {
  return OnGui([] {
    TUndoState state;
    TtmWorkbookForm* form = ChangesWorkbookForm();
    if (!form || !form->Workbook() || !form->WindowActions()) return state;
    // Read from the action itself and not worked out from the counts, so that a command left on
    // with no steps, or off with some, shows up in the comparison.
    state.IsEnabled = form->WindowActions()->Action(TtmWorkbookActionId::Undo)->isEnabled();
    state.Undo = form->Workbook()->tmSheetModel()->UndoStorageCount();
    state.Redo = form->Workbook()->tmSheetModel()->RedoStorageCount();
    return state;
  });
}

// The state {true, 1, 2} reads "Undo on, 1 undo, 2 redo".
std::string DescribeUndo(const TUndoState& AState) {
  return QStringLiteral("Undo %1, %2 undo, %3 redo")
      .arg(AState.IsEnabled ? QStringLiteral("on") : QStringLiteral("off"))
      .arg(AState.Undo)
      .arg(AState.Redo)
      .toStdString();
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of TUndoState. Without it the failure would print raw bytes.
void PrintTo(const TUndoState& AState, std::ostream* AOut) { *AOut << DescribeUndo(AState); }

// A change of the route fetches the distances again: the voyage passes Suez,
// and the canal notice that follows them is read and closed with Enter.
bool AnswerCanalNotice(TDriver& ADriver) {
  // The notice follows the fetching of the distances, hence up to 60 seconds. False means that the
  // notice did not come or that a modal window was still open after Enter; callers assert on it.
  if (!ADriver.WaitForModal(QStringLiteral("Suez Canal"), 60000)) return false;
  ADriver.Key(Qt::Key_Return);
  return ADriver.WaitForNoModal();
}

// What the user sees of the sheet: every cell of its grids, the route options
// in the status bar, the loadable quantity, the boxes above the grids, the
// remark's hint, the ports' supplies (in the bunker simulator), the voyage's
// name and the author in its properties.
QMap<QString, QString> SeenOfSheet(TDriver& ADriver) {
  // Builds one flat map from key to text, so two moments can be compared with == and told apart by
  // Differences. The "Modified" mark in panel 1 is left out on purpose: the tests check it
  // separately, and it would otherwise spoil the comparison after an undo.
  QMap<QString, QString> seen = ADriver.SheetTexts();
  // These are the panels the ways below click: 3 for the navigation formula, 4 for the anti-piracy
  // route and 5 for the (S)ECA option.
  for (int panel : {3, 4, 5}) seen.insert(QStringLiteral("panel %1").arg(panel), ADriver.StatusPanelText(panel));
  seen.insert(QStringLiteral("loadable quantity"), ADriver.FieldText(QStringLiteral("cxlLoadableQuantity")));
  // Everything read straight from the window is gathered in one call on the GUI thread and copied
  // into strings. Without a window or sheet the map comes back empty, so its keys are missing and
  // the comparison with a full one fails.
  const QMap<QString, QString> window = OnGui([] {
    QMap<QString, QString> texts;
    TtmWorkbookForm* form = ChangesWorkbookForm();
    TtmSheetViewModel* sheet = form ? form->SheetViewModel() : nullptr;
    if (!sheet) return texts;
    // Each box's own caption is its key, so a failure names the box as the user reads it.
    for (QCheckBox* box : {form->SyncBox(), form->SuezBox(), form->PanamaBox(), form->KielBox()})
      texts.insert(box->text(), box->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked"));
    texts.insert(QStringLiteral("remark"), form->RemarkButton()->toolTip());
    // The ports' supplies, which the bunker simulator shows.
    const TtmSheetModel& model = *form->Workbook()->tmSheetModel();
    // One key per port, so a port added or removed shows as a new or missing supply as well as in
    // the grids.
    for (int i = 0; i < model.PortItemListCount(); ++i) {
      const TtmrPriceSet& supply = model.GetPortItemData(i).Supply;
      texts.insert(QStringLiteral("supply %1").arg(i), QStringLiteral("%1 %2 %3 %4")
                                                           .arg(supply.FuelOil.Quantity)
                                                           .arg(supply.DieselOil.Quantity)
                                                           .arg(supply.LSFuelOil.Quantity)
                                                           .arg(supply.LSDieselOil.Quantity));
    }
    texts.insert(QStringLiteral("voyage"), sheet->GetSheetViewSet().VoyageName.GetString());
    const TtmrPersonalInfoViewSet author = sheet->GetAuthorViewSet();
    // The four fields keep their places even when empty: with only the department filled in, the
    // text is "Chartering///". Moving a text from one field to another therefore counts as a
    // difference.
    texts.insert(QStringLiteral("author"), QStringList{author.Department.GetString(), author.Title.GetString(),
                                                       author.Name.GetString(), author.Company.GetString()}
                                               .join(QLatin1Char('/')));
    return texts;
  });
  seen.insert(window);
  return seen;
}

// The keys whose texts differ, for a failure's message.
std::string Differences(const QMap<QString, QString>& AExpected, const QMap<QString, QString>& AActual) {
  // Works in two passes: the first finds texts that changed or disappeared, the second finds keys
  // that only the actual map has. The result is one line per difference.
  QStringList lines;
  for (auto it = AExpected.begin(); it != AExpected.end(); ++it) {
    // A key missing from the actual map reads as an empty text here, so a lost "20" is reported as
    // "20" -> "".
    if (AActual.value(it.key()) != it.value())
      lines << QStringLiteral("%1: \"%2\" -> \"%3\"").arg(it.key(), it.value(), AActual.value(it.key()));
  }
  for (auto it = AActual.begin(); it != AActual.end(); ++it) {
    if (!AExpected.contains(it.key())) lines << QStringLiteral("%1: new \"%2\"").arg(it.key(), it.value());
  }
  return lines.join(QLatin1Char('\n')).toStdString();
}

// A right click on the first sheet tab opens the strip's menu.
bool OpenSheetTabMenu() {
  // Returns false when the tab strip is absent, hidden or empty. True means only that the click
  // was queued; the caller finds the menu itself with ChoosePopupItems.
  return OnGui([] {
    TtmWorkbookForm* form = ChangesWorkbookForm();
    auto* bar = form && form->SheetTabView() ? form->SheetTabView()->findChild<QTabBar*>(QStringLiteral("cxTC"))
                                             : nullptr;
    if (!bar || !bar->isVisible() || bar->count() == 0) return false;
    // As the window system tells of a right click there.
    const QPoint point = bar->tabRect(0).center();
    // Posted and not sent, so this call returns at once even if the handler stays inside the open
    // menu until something is chosen. Qt's event queue takes ownership of the event and deletes it
    // after delivery, so there is no delete here.
    QCoreApplication::postEvent(bar, new QContextMenuEvent(QContextMenuEvent::Mouse, point, bar->mapToGlobal(point)));
    return true;
  });
}

// The vessel the list holds for the user, before the program starts.
void StoreSeaBreeze(tmservicedouble::TServiceDouble& AService) {
  // Has to run before Run starts the program. The name in the data and the name it is filed under
  // are the same text, which the vessel manager's way later looks for in the list.
  TmvVesselData vessel;
  vessel.version = 2;
  vessel.TreeListName = TmvVLS::kRootFolderName;
  vessel.MV = QStringLiteral("SEA BREEZE");
  vessel.DWT = 58000;
  AService.Vessels().AddVessel(kChangesUser, vessel.MV, TmvVLS::VesselDataToXML(vessel));
}

// The voyage of the saved workbook: 10,000 t at 20 from Singapore to Rotterdam,
// the ports taken into the rotation and the distances fetched; with
// ATypedDistance the second leg's distance typed over, so that Get Distance
// has something to change. Saved as "Voyage C".
void SaveTheVoyage(TDriver& d, bool ATypedDistance) {
  // The assertions here return from this function only, so the caller has to check HasFatalFailure
  // before going on.
  ASSERT_TRUE(d.EnterCell({"CargoView", "LoadingPort", 0}, "Singapore"));
  ASSERT_TRUE(d.EnterCell({"CargoView", "DischargingPort", 0}, "Rotterdam"));
  ASSERT_TRUE(d.EnterCell({"CargoView", "Quantity", 0}, "10000"));
  ASSERT_TRUE(d.EnterCell({"CargoView", "Freight", 0}, "20"));
  // The rotation takes its ports from the cargo some time after the entries. F9 must wait for
  // them, because it fetches the distances between the ports in the rotation.
  ASSERT_TRUE(d.Eventually([&] { return !d.CellText({"PortRotationView", "PortName", 2}).isEmpty(); }));
  d.Key(Qt::Key_F9);
  ASSERT_TRUE(AnswerCanalNotice(d)) << d.ModalBox().toStdString();
  // Shows that the fetch filled the distance before the workbook is saved; otherwise the baseline
  // of the whole test would hold an empty leg.
  ASSERT_FALSE(d.CellText({"PortRotationView", "Distance", 3}).isEmpty());
  if (ATypedDistance) {
    // The grid shows this as "7,777", the text the Get Distance way later expects to be gone.
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "Distance", 3}, "7777"));
  }
  d.Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(d.WaitForModal("Save As")) << d.ModalBox().toStdString();
  // Selects whatever name the box suggests, so that the typing replaces it and does not add to it.
  d.Key(Qt::Key_A, Qt::ControlModifier);
  d.Type("Voyage C");
  d.Key(Qt::Key_Return);
  ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalBox().toStdString();
  // Compares the start only, so the title may carry more after the name.
  ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().startsWith("Voyage C"); })) << d.WorkbookTitle().toStdString();
}

// View > Reload, answered Yes: the saved workbook opened afresh.
void Reopen(TDriver& d) {
  // The step before may have used a command a moment ago, so the pause keeps Reload from being
  // ignored. The tests do not save again after SaveTheVoyage, so each reopening starts from the
  // same file, whatever was changed or undone in between.
  std::this_thread::sleep_for(kChangesCommandInterval);
  ASSERT_TRUE(d.Menu("View", "Reload"));
  // The question is optional: if none comes within 5 seconds, the reload is taken to go on without
  // it. The checks below decide whether it worked.
  if (d.WaitForModal("Do you want to reopen?", 5000)) {
    ASSERT_TRUE(d.Click("Yes"));
  }
  ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalBox().toStdString();
  // Waits for the mark to go and for Undo to be off together. Either alone could hold for the old
  // window, for example with a step undone but the mark still shown.
  ASSERT_TRUE(d.Eventually([&] { return d.StatusPanelText(1).isEmpty() && !UndoState().IsEnabled; }))
      << d.StatusPanelText(1).toStdString() << " / " << DescribeUndo(UndoState());
  // The reopened window's first steps put the keyboard into the vessel
  // section a moment later; the user goes on after that.
  ASSERT_TRUE(d.WaitUntil([] {
    TtmWorkbookForm* form = ChangesWorkbookForm();
    return form && form->IsFirstShowDone();
  }));
  // Lets the remaining events run, so that the keyboard focus does not move while the next way is
  // typing.
  d.Settle();
}

// One way of changing the sheet; UndoBox is what the box one undo shows says of
// it (the window's caption), empty when it shows none.
struct TWay {
  // Goes into the trace of the loop, so a failure tells which way it belongs to.
  QString Name;
  // Assertions inside return from this function only, so the loops check HasFatalFailure after
  // each call. It may return while a window is still closing, since the loops then wait for the
  // modal windows to go.
  std::function<void(TDriver&)> Change;
  // Matched as a part of the box's text. An entry such as "] Properties" therefore fits a longer
  // caption that has a bracketed text before the name.
  QString UndoBox;
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The entries capture nothing and get the driver as a parameter. In the first test each of
// them starts from the reopened workbook, so none relies on the one before.
const QList<TWay>& ChangingWays() {
  static const QList<TWay> ways = {
      {"the laytime calculator's OK",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickCellButton({"PortRotationView", "LDRate", 1}));
         ASSERT_TRUE(d.WaitForModal("Laytime Calculator - SINGAPORE")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.ClickField("mvcxCargoQuantity"));
         d.Type("10000");
         // Enter takes the figure and moves to the next field, which is why only the first field
         // is clicked.
         d.Key(Qt::Key_Return);
         d.Type("5000");
         d.Key(Qt::Key_Return);
         d.Type("10000");
         d.Key(Qt::Key_Return);
         ASSERT_TRUE(d.Click("OK"));
       },
       "Laytime Calculator - SINGAPORE"},
      {"the port charge calculator's OK",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickCellButton({"PortRotationView", "PortCharge", 1}));
         ASSERT_TRUE(d.WaitForModal("Port Charge")) << d.ModalBox().toStdString();
         // No field is clicked before the typing, so this way relies on the tick putting the
         // keyboard into the first detail field.
         ASSERT_TRUE(d.Click("Use Detail"));
         d.Type("1000");
         d.Key(Qt::Key_Return);
         ASSERT_TRUE(d.Click("OK"));
       },
       "Port Charge"},
      {"the liner term calculator's OK",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickCellButton({"CargoView", "LinerTerm", 0}));
         ASSERT_TRUE(d.WaitForModal("Liner Term Charge Calculator")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("Use Detail"));
         d.Type("2.5");
         d.Key(Qt::Key_Return);
         d.Type("3");
         d.Key(Qt::Key_Return);
         // The two Enters before take the two figures; this one presses OK from the keyboard.
         // Nothing is clicked here, so the loop's wait for no modal window is what proves that the
         // calculator closed.
         d.Key(Qt::Key_Return);
       },
       "Liner Term Charge Calculator"},
      {"the loadable quantity calculator's OK",
       [](TDriver& d) {
         ASSERT_TRUE(d.Menu("Tools", "Loadable Quantity Calculator"));
         ASSERT_TRUE(d.WaitForModal("Loadable Quantity Calculator")) << d.ModalBox().toStdString();
         d.Type("60000");
         d.Key(Qt::Key_Return);
         // No Enter follows on purpose: the click on OK finds the field still being edited and has
         // to take 1.25 all the same.
         d.Type("1.25");
         ASSERT_TRUE(d.Click("OK"));
       },
       "Loadable Quantity Calculator"},
      {"the brokerage's OK",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickRowButton("Brokerage"));
         ASSERT_TRUE(d.WaitForModal("Brokerage")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("Lumpsum"));
         // Replaces the figure already in the field. Of the two Enters that follow, the first
         // takes 900 and the second answers the window with OK.
         d.Key(Qt::Key_A, Qt::ControlModifier);
         d.Type("900");
         d.Key(Qt::Key_Return);
         d.Key(Qt::Key_Return);
       },
       "Brokerage"},
      {"the C.E.V's OK",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickRowButton("C.E.V."));
         ASSERT_TRUE(d.WaitForModal("C.E.V")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("LumpSum"));
         d.Key(Qt::Key_A, Qt::ControlModifier);
         d.Type("1200");
         d.Key(Qt::Key_Return);
         d.Key(Qt::Key_Return);
       },
       "C.E.V"},
      {"the other expenses' OK",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickRowButton("Others"));
         ASSERT_TRUE(d.WaitForModal("Other Expenses")) << d.ModalBox().toStdString();
         d.Type("Agency");
         // Tab moves from the item's name to its amount in the same row.
         d.Key(Qt::Key_Tab);
         d.Type("500");
         d.Key(Qt::Key_Return);
         ASSERT_TRUE(d.Click("OK"));
       },
       "Other Expenses"},
      {"the remark's OK",
       [](TDriver& d) {
         ASSERT_TRUE(d.Menu("Tools", "Remark"));
         ASSERT_TRUE(d.WaitForModal("Remark")) << d.ModalBox().toStdString();
         d.Type("Check laytime");
         ASSERT_TRUE(d.Click("OK"));
       },
       "Remark"},
      {"the freight simulator's apply",
       [](TDriver& d) {
         ASSERT_TRUE(d.Click("Freight Simulator"));
         ASSERT_TRUE(d.WaitForModal("Freight Simulator")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("Normal Rate"));
         ASSERT_TRUE(d.ClickField("mvcxTotalExpectedProfit"));
         // Read before the new profit is typed, so that the typed one is certain to differ and the
         // freight has to change.
         const QString current = d.FieldText("mvcxTotalCurrentProfit");
         d.Key(Qt::Key_A, Qt::ControlModifier);
         d.Type(QString::number(QString(current).remove(QLatin1Char(',')).toDouble() + 100000, 'f', 0));
         d.Key(Qt::Key_Return);
         ASSERT_TRUE(d.Click("Apply"));
         ASSERT_TRUE(d.WaitForModal("Do you really want to apply simulated freights to the sheet?"));
         ASSERT_TRUE(d.Click("Yes"));
       },
       "Freight Simulator"},
      {"the bunker simulator's apply at closing",
       [](TDriver& d) {
         ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
         // The simulator is not modal, so it is awaited as a window and its closing is checked
         // with HasWindow; the loop's wait for no modal window would not notice it.
         ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.EnterCell({"BunkerSupplyView", "Quantity", 4}, "3000"));
         ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
         ASSERT_TRUE(d.WaitForModal("Simulated values will not apply")) << d.ModalBox().toStdString();
         // Enter has to be the answer that applies the simulated values, since the loop expects
         // the sheet to be changed afterwards. The 3,000 shows in the ports' supplies, which
         // SeenOfSheet reads from the model.
         d.Key(Qt::Key_Return);
         ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow("Bunker Simulator"); }));
       },
       "] Bunker Simulator"},
      {"the navigation formula's OK",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickStatusPanel(3));
         ASSERT_TRUE(d.Eventually([&] { return d.HasWidget("tmNavigationOptionForm"); }));
         ASSERT_TRUE(d.Click("Rhumbline points in every"));
         ASSERT_TRUE(d.Click("OK"));
         // The panel's text tells that the option was taken; up to 60 seconds are allowed because
         // the route is fetched again.
         ASSERT_TRUE(d.Eventually([&] { return d.StatusPanelText(3).startsWith("Rhumbline"); }, 60000))
             << d.StatusPanelText(3).toStdString();
         // The route is fetched again; it passes Suez, and the notice says so.
         ASSERT_TRUE(AnswerCanalNotice(d));
       },
       "Navigation Fomulae"},
      {"the (S)ECA option's OK",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickStatusPanel(5));
         ASSERT_TRUE(d.Eventually([&] { return d.HasWidget("tmSECAOptionForm"); }));
         ASSERT_TRUE(d.Click("(S)ECA regulated by each country"));
         ASSERT_TRUE(d.Click("OK"));
         // No canal notice is answered here, unlike for the navigation formula and the anti-piracy
         // route. If one came, the loop's wait for no modal window would fail.
         ASSERT_TRUE(d.Eventually([&] { return !d.HasWidget("tmSECAOptionForm"); }));
       },
       "(S)ECA Option"},
      {"the anti-piracy route's OK",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickStatusPanel(4));
         ASSERT_TRUE(d.WaitForModal("Anti Piracy")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("250NM outer route from Somalia east coast"));
         ASSERT_TRUE(d.Click("OK"));
         ASSERT_TRUE(AnswerCanalNotice(d));
       },
       "Anti Piracy"},
      {"the sheet's properties",
       [](TDriver& d) {
         ASSERT_TRUE(OpenSheetTabMenu());
         ASSERT_TRUE(d.ChoosePopupItems({"Properties"}));
         ASSERT_TRUE(d.WaitForModal("Properties")) << d.ModalBox().toStdString();
         // Typed into the field that has the keyboard when the window opens; the author's text in
         // SeenOfSheet is where the change has to show.
         d.Key(Qt::Key_A, Qt::ControlModifier);
         d.Type("Chartering");
         ASSERT_TRUE(d.Click("OK"));
       },
       "] Properties"},
      {"the sheet's new name",
       [](TDriver& d) {
         ASSERT_TRUE(d.DoubleClickTab("cxTC", 0));
         // The undo box calls this change "Voyage Name" and not by this window's caption, so the
         // two texts of this way differ.
         ASSERT_TRUE(d.WaitForModal("Rename Voyage")) << d.ModalBox().toStdString();
         d.Key(Qt::Key_A, Qt::ControlModifier);
         d.Type("Coal to Europe");
         d.Key(Qt::Key_Return);
       },
       "Voyage Name"},
      {"the vessel manager's pick",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickLabel("List", "VesselParticularView"));
         ASSERT_TRUE(d.WaitForModal("Vessel Manager")) << d.ModalBox().toStdString();
         // The list fills after the window opens. Exactly one row means that the vessel from
         // StoreSeaBreeze has arrived and that nothing else is there to pick.
         ASSERT_TRUE(d.Eventually([&] { return d.ViewRows("cxvVesselList").size() == 1; }));
         ASSERT_TRUE(d.DoubleClickRow("cxvVesselList", "SEA BREEZE"));
       },
       ""},
      {"Get Distance",
       [](TDriver& d) {
         // This changes something only because SaveTheVoyage typed over a distance; with the
         // fetched distances left alone there would be no step to undo.
         d.Key(Qt::Key_F9);
         ASSERT_TRUE(AnswerCanalNotice(d)) << d.ModalBox().toStdString();
         // Compared with the thousands separator as the grid shows it; against "7777" the check
         // would pass even if the typed distance had stayed.
         EXPECT_NE(d.CellText({"PortRotationView", "Distance", 3}), "7,777");
       },
       ""},
      {"the Suez box",
       [](TDriver& d) {
         ASSERT_TRUE(d.Click("SUEZ"));
       },
       ""},
      {"the sync box",
       [](TDriver& d) {
         ASSERT_TRUE(d.Click("Sync with Port Rotation"));
       },
       ""},
  };
  return ways;
}

TEST_F(SheetChangesJourney, EveryWayTheSheetChangesOutsideItsGridsIsOneChangeToUndoAndSave) {
  ReturningUser();
  // The vessel has to be in the service double before Run starts the program.
  StoreSeaBreeze(ServiceDouble());
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    SaveTheVoyage(d, true);
    if (::testing::Test::HasFatalFailure()) return;
    Reopen(d);
    if (::testing::Test::HasFatalFailure()) return;
    // Taken after the reopening and not right after saving, so it holds what the file gives back.
    // Every later comparison in this test is made with it.
    const QMap<QString, QString> saved = SeenOfSheet(d);
    const TUndoState fresh = UndoState();
    ASSERT_EQ(fresh, (TUndoState{false, 0, 0})) << DescribeUndo(fresh);

    // Windows that only show figures, and the bunker simulator closed without
    // a change, leave the sheet, its undo steps and its mark as they were.
    const QList<TWay> showing = {
        {"the bunker simulator closed without a change",
         [](TDriver& d) {
           ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
           ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalBox().toStdString();
           ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
           ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow("Bunker Simulator"); }));
         },
         ""},
        {"Result Plus",
         [](TDriver& d) {
           ASSERT_TRUE(d.Menu("Tools", "Result Plus"));
           ASSERT_TRUE(d.WaitForWindow("Result Plus"));
           // The window is not modal, so it is clicked first to give it the keyboard; otherwise
           // Escape could go to the workbook.
           ASSERT_TRUE(d.ClickWindow("Result Plus"));
           d.Key(Qt::Key_Escape);
           ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow("Result Plus"); }));
         },
         ""},
        {"Workbook Result",
         [](TDriver& d) {
           ASSERT_TRUE(d.Menu("Tools", "Workbook Result"));
           ASSERT_TRUE(d.WaitForWindow("Workbook Result"));
           ASSERT_TRUE(d.ClickWindow("Workbook Result"));
           d.Key(Qt::Key_Escape);
           ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow("Workbook Result"); }));
         },
         ""},
        {"the analyzer",
         [](TDriver& d) {
           ASSERT_TRUE(d.Menu("Tools", "Estimation Analyzer"));
           ASSERT_TRUE(d.WaitForModal("Estimation Analyzer")) << d.ModalBox().toStdString();
           ASSERT_TRUE(d.Click("Close"));
         },
         ""},
        {"the C/Base calculator",
         [](TDriver& d) {
           ASSERT_TRUE(d.ClickRowButton("C/Base"));
           ASSERT_TRUE(d.WaitForModal("Freight Average Per Daily C/Base")) << d.ModalBox().toStdString();
           // A figure is typed and then dropped with Escape, to show that typing in this
           // calculator does not reach the sheet.
           d.Type("1");
           d.Key(Qt::Key_Escape);
         },
         ""},
        {"the loading and discharging cargo dialog",
         [](TDriver& d) {
           ASSERT_TRUE(d.ClickCellButton({"PortRotationView", "PortName", 1}, 0));
           ASSERT_TRUE(d.WaitForModal("Loading / Discharging Cargo")) << d.ModalBox().toStdString();
           // This window is closed with OK and not with Escape, so even its confirmation has to
           // leave the sheet alone.
           ASSERT_TRUE(d.Click("OK"));
         },
         ""},
        {"the bunker expense detail",
         [](TDriver& d) {
           ASSERT_TRUE(d.ClickRowButton("Bunker Expense"));
           ASSERT_TRUE(d.WaitForModal("Bunker Expense Detail")) << d.ModalBox().toStdString();
           d.Key(Qt::Key_Escape);
         },
         ""},
    };
    // The workbook is not reopened between these windows, so a trace left by one would stay for
    // the rest. The first failure in the output points at the window that caused it.
    for (const TWay& way : showing) {
      SCOPED_TRACE(way.Name.toStdString());
      std::this_thread::sleep_for(kChangesCommandInterval);
      way.Change(d);
      if (::testing::Test::HasFatalFailure()) return;
      ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
      // There is no sign to wait for when nothing should happen, so the pending events are run
      // first; a late change would otherwise slip past the checks.
      d.Settle();
      EXPECT_EQ(d.StatusPanelText(1), "");
      EXPECT_EQ(UndoState(), fresh) << DescribeUndo(UndoState());
      EXPECT_EQ(SeenOfSheet(d), saved) << Differences(saved, SeenOfSheet(d));
    }

    // Each round goes through change, one undo, the closing question and a reopening. The
    // reopening at the end gives the next way a workbook with no steps and no mark.
    for (const TWay& way : ChangingWays()) {
      SCOPED_TRACE(way.Name.toStdString());
      std::this_thread::sleep_for(kChangesCommandInterval);
      way.Change(d);
      if (::testing::Test::HasFatalFailure()) return;
      ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
      EXPECT_TRUE(d.Eventually([&] { return d.StatusPanelText(1) == "Modified"; }));
      // Exactly one step, however many values the window wrote. Two steps would mean that a single
      // undo leaves the sheet half changed.
      EXPECT_EQ(UndoState(), (TUndoState{true, 1, 0})) << DescribeUndo(UndoState());
      const QMap<QString, QString> changed = SeenOfSheet(d);
      // Without this a way that changed nothing visible would pass the undo check below for no
      // reason.
      EXPECT_NE(changed, saved);

      // One undo, its box naming the window, brings back what was saved.
      d.Key(Qt::Key_Z, Qt::ControlModifier);
      // The ways with an empty UndoBox are undone without a box, so waiting for one would fail
      // them.
      if (!way.UndoBox.isEmpty()) {
        EXPECT_TRUE(d.WaitForModal("Undo applied to ")) << d.ModalBox().toStdString();
        EXPECT_TRUE(d.ModalText().contains(way.UndoBox)) << d.ModalBox().toStdString();
        d.Key(Qt::Key_Return);
        ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
      }
      // Polled, since the sheet may take a moment to follow the undo. The mark is not part of this
      // comparison: the workbook still counts as changed after the undo, as the closing question
      // below requires.
      EXPECT_TRUE(d.Eventually([&] { return SeenOfSheet(d) == saved; })) << Differences(saved, SeenOfSheet(d));

      // Closing asks whether to save; Cancel keeps the window.
      ASSERT_TRUE(d.Menu("File", "Close Workbook"));
      EXPECT_TRUE(d.WaitForModal("save changed data", 5000)) << "closing asked nothing";
      // Conditional, so that a missing question is reported by the expectation above and the test
      // does not also stop at a button that is not there.
      if (d.ModalText().contains("save changed data")) {
        ASSERT_TRUE(d.Click("Cancel"));
      }
      ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
      // Cancel has to keep the window, since it is the only one and the next steps need it.
      ASSERT_EQ(d.WorkbookWindowCount(), 1);

      Reopen(d);
      if (::testing::Test::HasFatalFailure()) return;
      // Compares the file itself after the change, the undo and the cancelled closing: nothing of
      // the change may have been written to it.
      EXPECT_EQ(SeenOfSheet(d), saved) << Differences(saved, SeenOfSheet(d));
    }
  });
  // The last closing was cancelled and the workbook reopened, so the program must still be
  // running.
  EXPECT_FALSE(ProgramEnded());
}

using SheetNoChangeJourney = JourneyTest;

// The tool windows' OKs with nothing changed: each leaves the undo and redo
// steps, the mark and what the user sees as they were.
const QList<TWay>& UnchangingOks() {
  // The loop that uses these does not undo after them, so UndoBox is empty throughout. Each window
  // has to open with the sheet's present values and hand back the same ones.
  static const QList<TWay> ways = {
      {"the laytime calculator",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickCellButton({"PortRotationView", "LDRate", 1}));
         ASSERT_TRUE(d.WaitForModal("Laytime Calculator - SINGAPORE")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("OK"));
       },
       ""},
      {"the port charge calculator",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickCellButton({"PortRotationView", "PortCharge", 1}));
         ASSERT_TRUE(d.WaitForModal("Port Charge")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("OK"));
       },
       ""},
      {"the liner term calculator",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickCellButton({"CargoView", "LinerTerm", 0}));
         ASSERT_TRUE(d.WaitForModal("Liner Term Charge Calculator")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("OK"));
       },
       ""},
      {"the loadable quantity calculator",
       [](TDriver& d) {
         ASSERT_TRUE(d.Menu("Tools", "Loadable Quantity Calculator"));
         ASSERT_TRUE(d.WaitForModal("Loadable Quantity Calculator")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("OK"));
       },
       ""},
      {"the brokerage, with Enter",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickRowButton("Brokerage"));
         ASSERT_TRUE(d.WaitForModal("Brokerage")) << d.ModalBox().toStdString();
         d.Key(Qt::Key_Return);
         // The first Enter may only leave the field being edited. The second is sent only if the
         // window is still open, because otherwise it would go to the workbook's grid.
         if (d.ModalTitle() == "Brokerage") d.Key(Qt::Key_Return);
       },
       ""},
      {"the C.E.V",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickRowButton("C.E.V."));
         ASSERT_TRUE(d.WaitForModal("C.E.V")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("OK"));
       },
       ""},
      {"the other expenses",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickRowButton("Others"));
         ASSERT_TRUE(d.WaitForModal("Other Expenses")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("OK"));
       },
       ""},
      {"the remark",
       [](TDriver& d) {
         ASSERT_TRUE(d.Menu("Tools", "Remark"));
         ASSERT_TRUE(d.WaitForModal("Remark")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("OK"));
       },
       ""},
      {"the freight simulator",
       [](TDriver& d) {
         ASSERT_TRUE(d.Click("Freight Simulator"));
         ASSERT_TRUE(d.WaitForModal("Freight Simulator")) << d.ModalBox().toStdString();
         // Apply asks its question even when the freights are the same, so this way answers Yes
         // and lets the unchanged values go through the whole apply.
         ASSERT_TRUE(d.Click("Apply"));
         ASSERT_TRUE(d.WaitForModal("Do you really want to apply simulated freights to the sheet?"));
         ASSERT_TRUE(d.Click("Yes"));
       },
       ""},
      {"the sheet's properties",
       [](TDriver& d) {
         ASSERT_TRUE(OpenSheetTabMenu());
         ASSERT_TRUE(d.ChoosePopupItems({"Properties"}));
         ASSERT_TRUE(d.WaitForModal("Properties")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("OK"));
       },
       ""},
      {"the navigation formula",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickStatusPanel(3));
         ASSERT_TRUE(d.Eventually([&] { return d.HasWidget("tmNavigationOptionForm"); }));
         ASSERT_TRUE(d.Click("OK"));
         // The form has to be gone before the wait for the fetch, which otherwise could find no
         // modal window too early.
         ASSERT_TRUE(d.Eventually([&] { return !d.HasWidget("tmNavigationOptionForm"); }));
         // Its OK fetches the distances again.
         ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalBox().toStdString();
       },
       ""},
      {"the (S)ECA option",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickStatusPanel(5));
         ASSERT_TRUE(d.Eventually([&] { return d.HasWidget("tmSECAOptionForm"); }));
         ASSERT_TRUE(d.Click("OK"));
         ASSERT_TRUE(d.Eventually([&] { return !d.HasWidget("tmSECAOptionForm"); }));
       },
       ""},
      {"the anti-piracy route",
       [](TDriver& d) {
         ASSERT_TRUE(d.ClickStatusPanel(4));
         ASSERT_TRUE(d.WaitForModal("Anti Piracy")) << d.ModalBox().toStdString();
         ASSERT_TRUE(d.Click("OK"));
         // No canal notice is answered here: with the route unchanged none is expected, and one
         // that came would stay open and fail this wait.
         ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalBox().toStdString();
       },
       ""},
  };
  return ways;
}

TEST_F(SheetNoChangeJourney, AnOkWithNothingChangedLeavesTheUndoStepsAndTheMarkAsTheyWere) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    // The fetched distances are left as they are. The navigation formula's OK fetches them again,
    // and a distance typed over would then be replaced, which is a real change.
    SaveTheVoyage(d, false);
    if (::testing::Test::HasFatalFailure()) return;
    Reopen(d);
    if (::testing::Test::HasFatalFailure()) return;

    // The hire 1,000, 2,000 and 3,000 a day, then two undos: one step to undo,
    // two to redo, and the workbook changed.
    for (const char* hire : {"1000", "2000", "3000"}) ASSERT_TRUE(d.EnterRow("Hire / Day", hire));
    // (The same command runs again only after its interval.)
    d.Key(Qt::Key_Z, Qt::ControlModifier);
    // Without the pause the second undo would be ignored and the counts would be 2 and 1.
    std::this_thread::sleep_for(kChangesCommandInterval);
    d.Key(Qt::Key_Z, Qt::ControlModifier);
    // The row shows the hire with separators and three decimals, so the entry "1000" is awaited as
    // "1,000.000".
    ASSERT_TRUE(d.Eventually([&] { return d.RowText("Hire / Day") == "1,000.000"; })) << d.RowText("Hire / Day").toStdString();
    const TUndoState before = UndoState();
    // Three entries make three steps, and two undos move two of them over: 1 to undo, 2 to redo.
    // Steps on both sides let the loop notice an OK that adds a step as well as one that drops the
    // redo steps.
    ASSERT_EQ(before, (TUndoState{true, 1, 2})) << DescribeUndo(before);
    ASSERT_EQ(d.StatusPanelText(1), "Modified");
    const QMap<QString, QString> seen = SeenOfSheet(d);

    // All of them run on the same open workbook without a reopening, so the steps have to survive
    // the whole row of windows and not just one.
    for (const TWay& way : UnchangingOks()) {
      SCOPED_TRACE(way.Name.toStdString());
      std::this_thread::sleep_for(kChangesCommandInterval);
      way.Change(d);
      if (::testing::Test::HasFatalFailure()) return;
      ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
      d.Settle();
      EXPECT_EQ(UndoState(), before) << DescribeUndo(UndoState());
      // The workbook was already changed, so the mark has to stay; an OK that changes nothing must
      // not clear it either.
      EXPECT_EQ(d.StatusPanelText(1), "Modified");
      EXPECT_EQ(SeenOfSheet(d), seen) << Differences(seen, SeenOfSheet(d));
    }
    // The two undone hires come back.
    std::this_thread::sleep_for(kChangesCommandInterval);
    d.Key(Qt::Key_Y, Qt::ControlModifier);
    std::this_thread::sleep_for(kChangesCommandInterval);
    d.Key(Qt::Key_Y, Qt::ControlModifier);
    // Shows that the redo steps still work after all those windows and were not merely counted:
    // 1,000 goes to 2,000 and then to 3,000.
    EXPECT_TRUE(d.Eventually([&] { return d.RowText("Hire / Day") == "3,000.000"; })) << d.RowText("Hire / Day").toStdString();

    // On the saved workbook opened afresh, an OK with nothing changed leaves
    // nothing to save: no mark, Undo off, and closing asks nothing.
    Reopen(d);
    if (::testing::Test::HasFatalFailure()) return;
    std::this_thread::sleep_for(kChangesCommandInterval);
    ASSERT_TRUE(d.ClickRowButton("Brokerage"));
    ASSERT_TRUE(d.WaitForModal("Brokerage")) << d.ModalBox().toStdString();
    d.Key(Qt::Key_Return);
    if (d.ModalTitle() == "Brokerage") d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    d.Settle();
    EXPECT_EQ(d.StatusPanelText(1), "");
    // Here the steps start from nothing, so an OK that recorded an empty step would turn Undo on
    // and show one step.
    EXPECT_EQ(UndoState(), (TUndoState{false, 0, 0})) << DescribeUndo(UndoState());
    // A second window first, so that the program goes on after the close.
    ASSERT_TRUE(d.Menu({"File", "New", "Workbook"}));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 2; }));
    // The new window is the active one after it opens, so the saved workbook is brought forward
    // for the close command to reach it.
    ASSERT_TRUE(d.ActivateWorkbook("Voyage C"));
    ASSERT_TRUE(d.Menu("File", "Close Workbook"));
    // A question about saving would keep the window open and the count at 2, so the count falling
    // to 1 proves that none had to be answered.
    EXPECT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 1; }, 5000)) << d.ModalBox().toStdString();
    EXPECT_TRUE(d.ModalTitle().isEmpty()) << d.ModalBox().toStdString();
  });
  // The second workbook window is still open, so closing the first must not have ended the
  // program.
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
