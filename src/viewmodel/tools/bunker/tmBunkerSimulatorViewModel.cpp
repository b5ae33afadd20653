/*
 * Gives the window its reads and writes for the bunker simulator and passes each to the handler
 * that does the work. Calls that depend on a speed first turn the speed type into an index, which
 * picks the full or economic handler. Reads initialise the caller's set and fill it inside a read
 * bracket; writes are logged and run inside a write bracket. The activator decides whether the
 * tool may start and fills in prices on first use. The choice of fuels shown is kept as text in
 * the registry, apart from the sheet data.
 */
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"

#include "common/runtime/tmError.h"
#include "common/types/tmUserMessage.h"
#include "model/tmSheetModel.h"
#include "model/tools/tmSimulatorModel.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "ui/viewitems/tools/tmBunkerViewType.h"
#include "viewmodel/tmViewModelAssert.h"
#include "viewmodel/tools/bunker/handlers/tmBunkerSimulatorPriceHandlers.h"
#include "viewmodel/tools/bunker/handlers/tmBunkerSimulatorSupplyHandler.h"
#include "viewmodel/tools/bunker/handlers/tmBunkerSimulatorVesselHandlers.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewDB.h"

#include <QStringList>

namespace {

// Gives null when there is no sheet view model, so callers need only one test.
TtmSheetModel* SheetModelOf(const TtmBunkersimulatorCustomViewModel* AViewModel) {
  TtmSheetCustomViewModel* sheet = AViewModel->GetSheetViewModel();
  return sheet ? sheet->GetSheetModel() : nullptr;
}

// The enumerator values serve directly as positions in the handler arrays, so those arrays must be
// large enough for both.
constexpr std::size_t kFull = std::size_t(TtmeSpeedType::tmeStFull);
constexpr std::size_t kEconomic = std::size_t(TtmeSpeedType::tmeStEconomic);

// The order gives each word of the saved text its meaning. Reordering it would make text already
// saved switch the wrong fuels.
const std::array<TtmeBunkerSimulatorBunkerViewType, 4> kFilterOrder = {
    TtmeBunkerSimulatorBunkerViewType::tmeBsbvtFO, TtmeBunkerSimulatorBunkerViewType::tmeBsbvtDO,
    TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSFO,
    TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSDO};

}  // namespace

// Filter ---------------------------------------------------------------------------

namespace tmBunkerSimulatorFilter {

// Starts with all four fuels and removes one only for the exact word "False" at its position.
// "True, False" hides DO and keeps LSFO and LSDO, whose words are absent. Empty text, other
// spellings such as "false" and surplus words hide nothing.
TtmeBunkerSimulatorBunkerViewTypes Parse(const QString& AText) {
  TtmeBunkerSimulatorBunkerViewTypes types;
  for (auto type : kFilterOrder) types.Include(type);
  const QStringList words = AText.split(u',');
  for (std::size_t k = 0; k < kFilterOrder.size(); ++k) {
    if (qsizetype(k) < words.size() && words[qsizetype(k)].trimmed() == u"False") {
      types.Exclude(kFilterOrder[k]);
    }
  }
  return types;
}

// Writes one word for each fuel in the fixed order. FO and LSFO alone give "True, False, True,
// False", and Parse trims the blanks after the commas, so the choice survives a round trip.
QString Format(const TtmeBunkerSimulatorBunkerViewTypes& ATypes) {
  QStringList words;
  for (auto type : kFilterOrder) {
    words << (ATypes.Contains(type) ? QStringLiteral("True") : QStringLiteral("False"));
  }
  return words.join(QStringLiteral(", "));
}

}  // namespace tmBunkerSimulatorFilter

// Activator ------------------------------------------------------------------------

TtmBunkerSimulatorActivator::TtmBunkerSimulatorActivator(
    TtmBunkerSimulatorUpdater* AUpdater, TtmBunkerSimulatorViewDB* AViewDB,
    TtmBunkersimulatorCustomViewModel* AViewModel)
    : TtmToolActivator(AUpdater), FViewModel(AViewModel), FViewDB(AViewDB) {}

// Stops at the first condition that fails and leaves the reason in GlobalError. The port count is
// tested before the distances, so too few ports is the error reported when both conditions fail.
bool TtmBunkerSimulatorActivator::CanActivate() {
  TtmSheetCustomViewModel* sheet = FViewModel->GetSheetViewModel();
  if (!sheet->GetIsEnoughPortForGetDistance()) {
    GlobalError = ErrFewValidPortCountForGetDistance;
    return false;
  }
  if (!sheet->GetIsValidPortDistance()) {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo,
                         TtmUserMessage::MsgRequiredGetDistance());
    return false;
  }
  return true;
}

// The active state is kept in the sheet model, not here, so it belongs to the sheet. Without a
// sheet model it reads as inactive and setting it does nothing.
bool TtmBunkerSimulatorActivator::GetIsActivated() const {
  TtmSheetModel* model = SheetModelOf(FViewModel);
  return model && model->IsActiveBunkerSimulator();
}

void TtmBunkerSimulatorActivator::SetIsActivated(bool Value) {
  if (TtmSheetModel* model = SheetModelOf(FViewModel)) model->SetIsActiveBunkerSimulator(Value);
}

// Prepares the sheet's starting prices on first use and leaves a sheet that already has a costing
// mode untouched. Both ways report success.
bool TtmBunkerSimulatorActivator::DoActivate() {
  TtmBunkerSimulatorModel* model = FViewModel->GetBunkerSimulatorModel();
  const TtmeSpeedType base = TtmeSpeedType::tmeStDefaultSpeed;
  TtmrBunkerPriceSectionData prices = model->GetBunkerPriceSectionData(base);
  // A costing mode is set once the simulator was used on this sheet.
  if (prices.PriceType != TtmePriceType::tmePtDefaultPrice) return true;

  TtmrSheetData sheet = model->Data();
  sheet.Bunker = {true, true, true, true};
  model->SetData(sheet);

  const TtmrBunkerExpenseSectionData expense = SheetModelOf(FViewModel)->BunkerExpenseSectionData();
  // Besides choosing the average mode, this marks the sheet as prepared: the test above then
  // returns early at the next activation, and prices the user has entered since are not replaced.
  prices.PriceType = TtmePriceType::tmePtAverage;
  prices.Start.FuelOil.UnitPrice = expense.FuelOil.Price.Price;
  prices.Start.DieselOil.UnitPrice = expense.DieselOil.Price.Price;
  prices.Start.LSFuelOil.UnitPrice = expense.LSFuelOil.Price.Price;
  prices.Start.LSDieselOil.UnitPrice = expense.LSDieselOil.Price.Price;
  // Stores the section read under the default speed back under the same speed, with its other
  // fields unchanged.
  model->SetBunkerPriceSectionData(base, prices);
  return true;
}

// View model -----------------------------------------------------------------------

TtmBunkerSimulatorViewModel::TtmBunkerSimulatorViewModel(QObject* AOwner)
    : TtmToolViewModel(AOwner, QStringLiteral("TtmBunkerSimulatorViewModel"),
                       QStringLiteral("BunkerSimulator")) {
  // Must come first, because the vessel handlers, the updater and the activator all receive this
  // pointer.
  FBunkerSimulatorViewDB = new TtmBunkerSimulatorViewDB(this);
  FVesselInfoHandler = new TtmBunkerSimulatorVesselInfoHandler(this, FBunkerSimulatorViewDB);
  FVesselSpeedHandler[kFull] =
      new TtmBunkerSimulatorVesselFullSpeedHandler(this, FBunkerSimulatorViewDB);
  FVesselFoConsHandler[kFull] =
      new TtmBunkerSimulatorVesselFoConsFullSpeedHandler(this, FBunkerSimulatorViewDB);
  FVesselDoConsHandler[kFull] =
      new TtmBunkerSimulatorVesselDoConsFullSpeedHandler(this, FBunkerSimulatorViewDB);
  FBunkerSupplyHandler[kFull] = new TtmBunkerSimulatorBunkerSupplyFullSpeedHandler(this);
  FBunkerPriceHandler[kFull] = new TtmBunkerSimulatorBunkerPriceFullSpeedHandler(this);
  FVesselSpeedHandler[kEconomic] =
      new TtmBunkerSimulatorVesselEcoSpeedHandler(this, FBunkerSimulatorViewDB);
  FVesselFoConsHandler[kEconomic] =
      new TtmBunkerSimulatorVesselFoConsEcoSpeedHandler(this, FBunkerSimulatorViewDB);
  FVesselDoConsHandler[kEconomic] =
      new TtmBunkerSimulatorVesselDoConsEcoSpeedHandler(this, FBunkerSimulatorViewDB);
  FBunkerSupplyHandler[kEconomic] = new TtmBunkerSimulatorBunkerSupplyEcoSpeedHandler(this);
  FBunkerPriceHandler[kEconomic] = new TtmBunkerSimulatorBunkerPriceEcoSpeedHandler(this);
  FTotalHandler = new TtmBunkerSimulatorTotalHandler(this);
  // The model is fetched through a lambda at the time of use. Passing the pointer itself would fix
  // its value as of construction, before a model can be attached.
  auto* updater = new TtmBunkerSimulatorUpdater(this, FBunkerSimulatorViewDB,
                                                [this] { return FBunkerSimulatorModel; });
  auto* activator = new TtmBunkerSimulatorActivator(updater, FBunkerSimulatorViewDB, this);
  // Comes last because it needs the view DB, updater and activator, and the activator in turn
  // needs the updater.
  Setup(FBunkerSimulatorViewDB, updater, activator);
}

bool TtmBunkerSimulatorViewModel::CheckAttached() {
  return tmToolViewModel::CheckLinks(FBunkerSimulatorModel,
                                     QStringLiteral("BunkerSimulatorModel is not attached."),
                                     FSheetViewModel);
}

bool TtmBunkerSimulatorViewModel::Deactivate(bool AIsSave) {
  Log(QStringLiteral("Deactivate BunkerSimulator"));
  // With a link missing the activator is not called, and the caller gets false.
  if (!CheckAttached()) return false;
  return FActivator->Deactivate(AIsSave);
}

// Looks the vessel up again before the inherited refresh, so that cells read afterwards are
// compared with the list entry of the vessel now in the model.
void TtmBunkerSimulatorViewModel::Refresh(bool ACalculate) {
  if (FBunkerSimulatorModel) {
    FBunkerSimulatorViewDB->LoadVessel(FBunkerSimulatorModel->VesselSectionData().ID);
  }
  TtmToolViewModel::Refresh(ACalculate);
}

// Only the two real speeds have handlers; the default speed stands for the base copy and is
// rejected. Callers take the index before they open a bracket, so a wrong speed type is caught
// before any read or write starts.
std::size_t TtmBunkerSimulatorViewModel::SpeedIndex(TtmeSpeedType ASpeedType) {
  tmViewModelAssert(ASpeedType == TtmeSpeedType::tmeStFull ||
                        ASpeedType == TtmeSpeedType::tmeStEconomic,
                    QStringLiteral("SpeedType is not set!"));
  return std::size_t(ASpeedType);
}

// The common path of the writes that come from the window. The line is logged first, so the
// attempt is on record even if the write fails.
void TtmBunkerSimulatorViewModel::Write(const QString& ALogLine,
                                        const std::function<void()>& AWrite) {
  Log(ALogLine);
  WriteBracket([&] {
    AWrite();
    // The handlers return nothing, so a write that comes back counts as successful; an exception
    // leaves before this value is returned.
    return true;
  });
}

// Reads -----------------------------------------------------------------------------

void TtmBunkerSimulatorViewModel::GetBunkerPriceSet(
    TtmeSpeedType ASpeedType, TtmrBunkerSimulatorBunkerPriceViewItemSet& AValue) {
  const std::size_t speed = SpeedIndex(ASpeedType);
  // Initialised before the bracket, so cells the handler does not fill hold their initial state
  // and not leftovers from the caller.
  AValue.Init();
  ReadBracket([&] { FBunkerPriceHandler[speed]->GetViewSet(AValue); });
}

void TtmBunkerSimulatorViewModel::GetBunkerSupplyItem(
    TtmeSpeedType ASpeedType, int ARow, TtmrBunkerSimulatorBunkerSupplyViewItem& AItem) {
  const std::size_t speed = SpeedIndex(ASpeedType);
  AItem.Init();
  ReadBracket([&] { FBunkerSupplyHandler[speed]->GetViewItem(ARow, AItem); });
}

int TtmBunkerSimulatorViewModel::GetBunkerSupplyItemCount(TtmeSpeedType ASpeedType) {
  const std::size_t speed = SpeedIndex(ASpeedType);
  // Zero is the answer if the read does not get as far as the handler, so the grid then has no
  // rows.
  int count = 0;
  ReadBracket([&] { count = FBunkerSupplyHandler[speed]->GetViewItemCount(); });
  return count;
}

void TtmBunkerSimulatorViewModel::GetBunkerSupplyTotalSet(
    TtmeSpeedType ASpeedType, TtmrBunkerSimulatorBunkerSupplyTotalViewSet& AValue) {
  const std::size_t speed = SpeedIndex(ASpeedType);
  AValue.Init();
  ReadBracket([&] { FBunkerSupplyHandler[speed]->GetViewSet(AValue); });
}

void TtmBunkerSimulatorViewModel::GetTotalSet(TtmrBunkerSimulatorTotalViewItemSet& AValue) {
  AValue.Init();
  ReadBracket([&] { FTotalHandler->GetViewSet(AValue); });
}

void TtmBunkerSimulatorViewModel::GetVesselDoConsSet(TtmeSpeedType ASpeedType,
                                                     TtmrVesselDoConsViewSet& AValue) {
  const std::size_t speed = SpeedIndex(ASpeedType);
  AValue.Init();
  ReadBracket([&] { FVesselDoConsHandler[speed]->GetViewSet(AValue); });
}

void TtmBunkerSimulatorViewModel::GetVesselFoConsSet(TtmeSpeedType ASpeedType,
                                                     TtmrVesselFoConsViewSet& AValue) {
  const std::size_t speed = SpeedIndex(ASpeedType);
  AValue.Init();
  ReadBracket([&] { FVesselFoConsHandler[speed]->GetViewSet(AValue); });
}

void TtmBunkerSimulatorViewModel::GetVesselInfoSet(TtmrVesselInfoViewSet& AValue) {
  AValue.Init();
  ReadBracket([&] { FVesselInfoHandler->GetViewSet(AValue); });
}

// Returns the speed type stored in the vessel section, which is a setting of the simulation and
// independent of the speed a caller passes to the other reads.
TtmViewData TtmBunkerSimulatorViewModel::GetVesselSpeedMode() {
  TtmViewData mode;
  ReadBracket([&] { mode.SetSpeedType(FBunkerSimulatorModel->VesselSectionData().SpeedType); });
  return mode;
}

void TtmBunkerSimulatorViewModel::GetVesselSpeedSet(TtmeSpeedType ASpeedType,
                                                    TtmrVesselSpeedViewSet& AValue) {
  const std::size_t speed = SpeedIndex(ASpeedType);
  AValue.Init();
  ReadBracket([&] { FVesselSpeedHandler[speed]->GetViewSet(AValue); });
}

// Writes ----------------------------------------------------------------------------

void TtmBunkerSimulatorViewModel::SetBunkerPriceSet(
    TtmeSpeedType ASpeedType, const TtmrBunkerSimulatorBunkerPriceViewItemSet& AValue) {
  const std::size_t speed = SpeedIndex(ASpeedType);
  Write(QStringLiteral("SetBunkerPriceSet: %1").arg(AValue.ToString()),
        [&] { FBunkerPriceHandler[speed]->SetViewSet(AValue); });
}

// ARow is a grid row, not a port item index; the handler translates it, since items without a name
// have no row.
void TtmBunkerSimulatorViewModel::SetBunkerSupplyItem(
    TtmeSpeedType ASpeedType, int ARow, const TtmrBunkerSimulatorBunkerSupplyViewItem& AItem) {
  const std::size_t speed = SpeedIndex(ASpeedType);
  Write(QStringLiteral("SetBunkerSupplyItem: %1").arg(AItem.ToString()),
        [&] { FBunkerSupplyHandler[speed]->SetViewItem(ARow, AItem); });
}

void TtmBunkerSimulatorViewModel::SetTotalSet(const TtmrBunkerSimulatorTotalViewItemSet& AValue) {
  Write(QStringLiteral("SetTotalSet: %1").arg(AValue.ToString()),
        [&] { FTotalHandler->SetViewSet(AValue); });
}

void TtmBunkerSimulatorViewModel::SetVesselDoConsSet(TtmeSpeedType ASpeedType,
                                                     const TtmrVesselDoConsViewSet& AValue) {
  const std::size_t speed = SpeedIndex(ASpeedType);
  Write(QStringLiteral("SetVesselDoConsSet [%1]").arg(AValue.ToString()),
        [&] { FVesselDoConsHandler[speed]->SetViewSet(AValue); });
}

void TtmBunkerSimulatorViewModel::SetVesselFoConsSet(TtmeSpeedType ASpeedType,
                                                     const TtmrVesselFoConsViewSet& AValue) {
  const std::size_t speed = SpeedIndex(ASpeedType);
  Write(QStringLiteral("SetVesselFoConsSet [%1]").arg(AValue.ToString()),
        [&] { FVesselFoConsHandler[speed]->SetViewSet(AValue); });
}

// The handler stores nothing for these cells, yet the call is still logged and goes through the
// write bracket like the others.
void TtmBunkerSimulatorViewModel::SetVesselInfoSet(const TtmrVesselInfoViewSet& AValue) {
  Write(QStringLiteral("SetVesselInfoSet [%1]").arg(AValue.ToString()),
        [&] { FVesselInfoHandler->SetViewSet(AValue); });
}

void TtmBunkerSimulatorViewModel::SetVesselSpeedMode(const TtmViewData& AValue) {
  Write(QStringLiteral("SetVesselSpeedMode [%1]").arg(AValue.GetString()), [&] {
    // Changes one field of a copy and stores the section whole, so the speeds and consumption in
    // it stay as they are.
    TtmrVesselSectionData vessel = FBunkerSimulatorModel->VesselSectionData();
    vessel.SpeedType = AValue.GetSpeedType();
    FBunkerSimulatorModel->SetVesselSectionData(vessel);
  });
}

void TtmBunkerSimulatorViewModel::SetVesselSpeedSet(TtmeSpeedType ASpeedType,
                                                    const TtmrVesselSpeedViewSet& AValue) {
  const std::size_t speed = SpeedIndex(ASpeedType);
  Write(QStringLiteral("SetVesselSpeedSet [%1]").arg(AValue.ToString()),
        [&] { FVesselSpeedHandler[speed]->SetViewSet(AValue); });
}

// Filter and import -------------------------------------------------------------------

TtmeBunkerSimulatorBunkerViewTypes TtmBunkerSimulatorViewModel::GetFilterTypes() {
  // Read under one fixed value name, so the choice applies to both speeds and to whichever sheet
  // is open.
  return tmBunkerSimulatorFilter::Parse(TtmRegistryUtil::EnsureString(
      QString::fromLatin1(tmBunkerSimulatorFilter::kValueName),
      QString::fromLatin1(tmBunkerSimulatorFilter::kDefault)));
}

// The order matters: the text is saved and the handlers drop their cached choice before observers
// are told, otherwise a redraw could still read the old fuels.
void TtmBunkerSimulatorViewModel::SetFilterTypes(const TtmeBunkerSimulatorBunkerViewTypes& AValue) {
  TtmRegistryUtil::SaveString(QString::fromLatin1(tmBunkerSimulatorFilter::kValueName),
                              tmBunkerSimulatorFilter::Format(AValue));
  for (TtmBunkerSimulatorBunkerSupplyCustomHandler* handler : FBunkerSupplyHandler)
    if (handler) handler->FilterTypesChanged();
  // A view choice, not a data change: the window redraws, nothing counts as edited.
  NotifyObservers(false);
}

// Copies the sheet's four fuel prices into the starting prices of both speeds as one update. It
// uses the updater directly, not Write, because both price sets belong in a single begin and end
// pair and the caller needs the result.
bool TtmBunkerSimulatorViewModel::ImportBunkerUnitPrice() {
  Log(QStringLiteral("Import Bunker UnitPrice"));
  if (!HasModel() || !FSheetViewModel || !FSheetViewModel->GetSheetModel()) return false;
  // Nothing has been opened when this fails, so there is no EndUpdater call to make.
  if (!FUpdater->BeginUpdater()) return false;
  bool result = false;
  try {
    const TtmrBunkerExpenseSectionData expense =
        FSheetViewModel->GetSheetModel()->BunkerExpenseSectionData();
    // Both speeds receive the same prices: a sheet price of 600 for fuel oil becomes the starting
    // unit price in the full and the economic set.
    for (std::size_t speed : {kFull, kEconomic}) {
      TtmrBunkerSimulatorBunkerPriceViewItemSet set;
      set.Init();
      // Loads the current cells first, so the set handed back differs only in the four prices
      // replaced below.
      FBunkerPriceHandler[speed]->GetViewSet(set);
      auto take = [](TtmrViewSet& ACell, double APrice) {
        ACell.SetFloat(APrice);
        // Setting the number does not by itself mark the cell as edited, so the mark is set
        // explicitly, as for a price typed by the user.
        ACell.IsChanged = true;
      };
      take(set.StartROB.FoPrice.UnitPrice, expense.FuelOil.Price.Price);
      take(set.StartROB.DoPrice.UnitPrice, expense.DieselOil.Price.Price);
      take(set.StartROB.LsfoPrice.UnitPrice, expense.LSFuelOil.Price.Price);
      take(set.StartROB.LsdoPrice.UnitPrice, expense.LSDieselOil.Price.Price);
      FBunkerPriceHandler[speed]->SetViewSet(set);
    }
    result = true;
  } catch (...) {
    // Closes the update with a failed result before the exception goes on; without it the
    // BeginUpdater above would stay unmatched.
    FUpdater->EndUpdater(true, true, false);
    throw;
  }
  // The caller gets the updater's verdict, so the import can still report failure after both price
  // sets were written.
  return FUpdater->EndUpdater(true, true, result);
}
