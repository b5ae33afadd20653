/*
 * Keeps the view state of a sheet in two dictionaries: the inherited one for the sheet's own
 * sections and FVesselDictionary for the vessel section. Opening first looks up the vessel, then
 * reads the stored flags over the result; saving copies the flag arrays back into the vessel
 * dictionary and writes its text to the model. Between the two, the indexed vessel flags are read
 * and changed in the arrays only, while deadweight and draft go straight to the dictionary. Static
 * tables tie each stored attribute to its array cell or record field, so loading and saving use
 * the same names.
 */
#include "viewmodel/sheet/tmSheetViewDB.h"

#include "common/runtime/tmError.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/tmSheetModel.h"
#include "model/tmVesselModel.h"

#include <vector>

namespace {

// These names are keys in the stored text. Renaming one leaves the flags of existing sheets
// unfound.
const QString kVesselInfo = QStringLiteral("VesselInfo");
const QString kVesselSpeed = QStringLiteral("VesselSpeed");
const QString kVesselFoCons = QStringLiteral("VesselFoCons");
const QString kVesselDoCons = QStringLiteral("VesselDoCons");
const QString kUndo = QStringLiteral("Undo");

// One persisted vessel flag: its attribute and where it sits in the arrays.
struct PersistedFlag {
  QString Attribute;
  int SpeedType;
  bool IsLowSulphur;
  int Location;
};

// Lists the speed flags that survive a save: ballast and laden for speeds 1 and 2. Speed 0 and the
// locations sea, idle and work have no entry, so they are never written. The table is built at the
// first call and lives until the program ends, so the returned reference stays valid.
const std::vector<PersistedFlag>& SpeedFlags() {
  static const std::vector<PersistedFlag> flags = {{"FullBallast", 1, false, 1},
                                                   {"FullLaden", 1, false, 2},
                                                   {"EcoBallast", 2, false, 1},
                                                   {"EcoLaden", 2, false, 2}};
  return flags;
}

// Prefix (plain or low sulphur), speed (Full 1, Eco 2), then location, in the order
// of the text form.
std::vector<PersistedFlag> FuelFlags(const char* APlain, const char* ALowSulphur,
                                     const std::vector<std::pair<const char*, int>>& ALocations) {
  std::vector<PersistedFlag> flags;
  for (const auto& [speedName, speedType] :
       std::vector<std::pair<const char*, int>>{{"Full", 1}, {"Eco", 2}}) {
    for (bool lowSulphur : {false, true}) {
      for (const auto& [locationName, location] : ALocations) {
        // The attribute is prefix, speed and location joined: "Lsfo", "Eco" and "Laden" give
        // "LsfoEcoLaden" with speed 2, low sulphur true and location 2.
        flags.push_back({QString::fromLatin1(lowSulphur ? ALowSulphur : APlain) +
                             QString::fromLatin1(speedName) + QString::fromLatin1(locationName),
                         speedType, lowSulphur, location});
      }
    }
  }
  return flags;
}

// Gives 2 speeds x 2 grades x 4 locations = 16 attributes, from "FoFullBallast" to "LsfoEcoWork".
const std::vector<PersistedFlag>& FoFlags() {
  static const std::vector<PersistedFlag> flags =
      FuelFlags("Fo", "Lsfo", {{"Ballast", 1}, {"Laden", 2}, {"Idle", 3}, {"Work", 4}});
  return flags;
}

// Gives 2 x 2 x 3 = 12 attributes. The sea figure is stored at location 0 here, whereas fuel oil
// uses 1 and 2.
const std::vector<PersistedFlag>& DoFlags() {
  static const std::vector<PersistedFlag> flags =
      FuelFlags("Do", "Lsdo", {{"Sea", 0}, {"Idle", 3}, {"Work", 4}});
  return flags;
}

// The attributes of the sheet's own sections that are written False when missing.
struct SheetElement {
  const char* Element;
  std::vector<const char*> Attributes;
};

// The names must match the methods generated by TM_SHEET_FLAG further down, because those use
// their own names as attributes.
const std::vector<SheetElement>& SheetElements() {
  static const std::vector<SheetElement> elements = {
      {"Operation",
       {"ExistBallastBonus", "ExistCEV", "ExistILOHC", "ExistOthers", "ExistRoutingService"}},
      {"Bunker",
       {"ExistDoUnitPrice", "ExistFoUnitPrice", "ExistLsdoUnitPrice", "ExistLsfoUnitPrice"}},
      {"Result", {"ExistHireAddComm", "ExistHireDay"}}};
  return elements;
}

bool ReadFlag(const TtmViewDBDictionary& ADictionary, const QString& AElement,
              const QString& AAttribute) {
  // Starts as false, so an attribute for which the dictionary delivers nothing reads as not
  // entered.
  bool value = false;
  ADictionary.GetAsBoolean(AElement, AAttribute, value);
  return value;
}

// Accepts speeds 0 to 2 and locations 0 to 4. The accessors cast an enum to int and take a plain
// int location, so both need this check before they index an array.
bool ValidIndex(int ASpeedType, int ALocation) {
  return ASpeedType >= 0 && ASpeedType < TtmSheetViewDB::kSpeedTypeCount && ALocation >= 0 &&
         ALocation < TtmSheetViewDB::kLocationCount;
}

}  // namespace

TtmSheetViewDB::TtmSheetViewDB(TtmSheetCustomViewModel* AViewModel)
    : TtmViewDB(AViewModel),
      FViewModel(AViewModel),
      FVesselDictionary(new TtmViewDBDictionary(this)) {
  FSheetAuthor.Init();
}

QString TtmSheetViewDB::GetViewProperty() {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  // Without a sheet model there is no text to read, and the result is empty.
  return model ? model->Data().ViewProperty : QString();
}

void TtmSheetViewDB::SetViewProperty(const QString& AText) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  if (!model) return;
  // Changes a copy of the whole record and hands it back through SetData, so the other fields keep
  // their values and the model is told of the change.
  TtmrSheetData data = model->Data();
  data.ViewProperty = AText;
  model->SetData(data);
}

// Vessel --------------------------------------------------------------------------

void TtmSheetViewDB::LoadVessel(int AVesselID) {
  ItmVLS* list = FViewModel->GetVLS();
  const TmvVesselData vessel = list ? list->GetVessel(AVesselID, true) : TmvVesselData{};
  // ID 0 counts as not found, also when there is no vessel list. The old FLoadedVessel and the
  // flags are left as they are, so check IsLoadedVessel() before using the loaded data.
  if (vessel.ID == 0) {
    FIsLoadedVessel = false;
    return;
  }
  FIsLoadedVessel = true;
  FLoadedVessel = vessel;
  TtmWorkbookCustomViewModel* workbook = FViewModel->GetWorkbookViewModel();
  TtmVesselModel* vessels = workbook ? workbook->GetVesselModel() : nullptr;
  // The vessel in the form of a sheet's vessel section, so that it can be compared field by field
  // with what the sheet holds. Without a vessel model it is a default section.
  FLoadedVesselData = vessels ? vessels->VesselSectionFromVessel(vessel) : TtmrVesselSectionData{};
  SetAllVesselFlags(true);
}

void TtmSheetViewDB::ClearVessel(bool AKeepVesselExistFlag) {
  FIsLoadedVessel = false;
  FLoadedVessel = TmvVesselData{};
  FLoadedVesselData = TtmrVesselSectionData{};
  // With AKeepVesselExistFlag the figures still count as entered although no vessel stands behind
  // them any more.
  if (!AKeepVesselExistFlag) SetAllVesselFlags(false);
}

TtmSheetViewDB::TtmrVesselState TtmSheetViewDB::SaveVesselState() const {
  TtmrVesselState state;
  state.IsLoadedVessel = FIsLoadedVessel;
  state.LoadedVessel = FLoadedVessel;
  state.LoadedVesselData = FLoadedVesselData;
  // Deadweight and draft have no member of their own; they are read from the dictionary, while the
  // arrays are copied whole.
  state.ExistDWT = ExistVesselDWT();
  state.ExistDraft = ExistVesselDraft();
  state.ExistVesselSpeed = FExistVesselSpeed;
  state.ExistVesselFoCons = FExistVesselFoCons;
  state.ExistVesselDoCons = FExistVesselDoCons;
  return state;
}

// Puts back exactly what SaveVesselState took. A new piece of vessel state has to be added to the
// struct and to both methods, or a rejected trial load would leave it changed.
void TtmSheetViewDB::RestoreVesselState(const TtmrVesselState& AState) {
  FIsLoadedVessel = AState.IsLoadedVessel;
  FLoadedVessel = AState.LoadedVessel;
  FLoadedVesselData = AState.LoadedVesselData;
  SetExistVesselDWT(AState.ExistDWT);
  SetExistVesselDraft(AState.ExistDraft);
  FExistVesselSpeed = AState.ExistVesselSpeed;
  FExistVesselFoCons = AState.ExistVesselFoCons;
  FExistVesselDoCons = AState.ExistVesselDoCons;
}

// Covers the full arrays, 3 x 5 = 15 speed flags and 30 each for fuel oil and diesel oil,
// including the combinations that are not saved.
void TtmSheetViewDB::SetAllVesselFlags(bool AValue) {
  SetExistVesselDWT(AValue);
  SetExistVesselDraft(AValue);
  for (int speed = 0; speed < kSpeedTypeCount; ++speed) {
    for (int location = 0; location < kLocationCount; ++location) {
      FExistVesselSpeed[speed][location] = AValue;
      for (int lowSulphur = 0; lowSulphur < 2; ++lowSulphur) {
        FExistVesselFoCons[lowSulphur][speed][location] = AValue;
        FExistVesselDoCons[lowSulphur][speed][location] = AValue;
      }
    }
  }
}

// Open and save -------------------------------------------------------------------

void TtmSheetViewDB::DoOpen() {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const TtmrVesselSectionData section = model ? model->VesselSectionData() : TtmrVesselSectionData{};
  // Must come before the stored flags are read: a known vessel sets every flag to true, and
  // reading afterwards replaces the saved ones with their stored values. In the other order the
  // stored values would be lost.
  LoadVessel(section.ID);

  FVesselDictionary->Clear();
  // A text that cannot be loaded does not stop the opening. The error is cleared so that it does
  // not surface later as the failure of something else.
  if (!FVesselDictionary->LoadXml(section.ViewProperty)) GlobalError.Clear();
  for (const QString& attribute : {QStringLiteral("ExistDWT"), QStringLiteral("ExistDraft")}) {
    // Only missing attributes are filled in; a stored true stays. The array flags need no such
    // step, since DoSave writes each of their attributes.
    if (!FVesselDictionary->IsExist(kVesselInfo, attribute)) {
      FVesselDictionary->SetAsBoolean(kVesselInfo, attribute, false);
    }
  }
  for (const PersistedFlag& f : SpeedFlags()) {
    // Cells without a table entry are not touched here and keep what LoadVessel left in them.
    FExistVesselSpeed[f.SpeedType][f.Location] =
        ReadFlag(*FVesselDictionary, kVesselSpeed, f.Attribute);
  }
  for (const PersistedFlag& f : FoFlags()) {
    FExistVesselFoCons[f.IsLowSulphur][f.SpeedType][f.Location] =
        ReadFlag(*FVesselDictionary, kVesselFoCons, f.Attribute);
  }
  for (const PersistedFlag& f : DoFlags()) {
    FExistVesselDoCons[f.IsLowSulphur][f.SpeedType][f.Location] =
        ReadFlag(*FVesselDictionary, kVesselDoCons, f.Attribute);
  }

  for (const SheetElement& element : SheetElements()) {
    for (const char* attribute : element.Attributes) {
      // Works on the sheet's own dictionary, not the vessel's, and again leaves stored values
      // alone.
      if (!Dictionary()->IsExist(element.Element, attribute)) {
        Dictionary()->SetAsBoolean(element.Element, attribute, false);
      }
    }
  }
}

void TtmSheetViewDB::DoSave(bool& AResult) {
  // Until this point changes to the indexed flags exist only in the arrays, so they must be copied
  // into the dictionary before SaveXml turns it into text. False is written as well, which
  // replaces an earlier true.
  for (const PersistedFlag& f : SpeedFlags()) {
    FVesselDictionary->SetAsBoolean(kVesselSpeed, f.Attribute,
                                    FExistVesselSpeed[f.SpeedType][f.Location]);
  }
  for (const PersistedFlag& f : FoFlags()) {
    FVesselDictionary->SetAsBoolean(kVesselFoCons, f.Attribute,
                                    FExistVesselFoCons[f.IsLowSulphur][f.SpeedType][f.Location]);
  }
  for (const PersistedFlag& f : DoFlags()) {
    FVesselDictionary->SetAsBoolean(kVesselDoCons, f.Attribute,
                                    FExistVesselDoCons[f.IsLowSulphur][f.SpeedType][f.Location]);
  }
  if (TtmSheetModel* model = FViewModel->GetSheetModel()) {
    // Fetches the section anew instead of reusing the one from opening, so that edits made since
    // then are kept and only the view text changes.
    TtmrVesselSectionData section = model->VesselSectionData();
    section.ViewProperty = FVesselDictionary->SaveXml();
    model->SetVesselSectionData(section);
  }
  AResult = true;
}

// Undo item -----------------------------------------------------------------------

TtmrSheetUndoItem TtmSheetViewDB::UndoItem() const {
  TtmrSheetUndoItem item;
  // Gives the fields defined values before the dictionary is asked for them.
  item.Init();
  const TtmViewDBDictionary& d = *Dictionary();
  d.GetAsInteger(kUndo, QStringLiteral("GridView"), item.GridCellPoint.FGridView);
  d.GetAsInteger(kUndo, QStringLiteral("GridRecordIndex"), item.GridCellPoint.FRecordIndex);
  d.GetAsInteger(kUndo, QStringLiteral("GridItemIndex"), item.GridCellPoint.FItemIndex);
  d.GetAsInteger(kUndo, QStringLiteral("GridIndex"), item.GridCellPoint.FGridIndex);
  d.GetAsString(kUndo, QStringLiteral("UndoHint"), item.UndoHint);
  return item;
}

// Uses the same element and attribute names as UndoItem(), so change them in both. This only
// updates the dictionary; the model's text is not touched here.
void TtmSheetViewDB::SetUndoItem(const TtmrSheetUndoItem& AItem) {
  TtmViewDBDictionary& d = *Dictionary();
  d.SetAsInteger(kUndo, QStringLiteral("GridView"), AItem.GridCellPoint.FGridView);
  d.SetAsInteger(kUndo, QStringLiteral("GridRecordIndex"), AItem.GridCellPoint.FRecordIndex);
  d.SetAsInteger(kUndo, QStringLiteral("GridItemIndex"), AItem.GridCellPoint.FItemIndex);
  d.SetAsInteger(kUndo, QStringLiteral("GridIndex"), AItem.GridCellPoint.FGridIndex);
  d.SetAsString(kUndo, QStringLiteral("UndoHint"), AItem.UndoHint);
}

// Flags ---------------------------------------------------------------------------

bool TtmSheetViewDB::SheetFlag(const char* AElement, const char* AAttribute) const {
  return ReadFlag(*Dictionary(), AElement, AAttribute);
}

void TtmSheetViewDB::SetSheetFlag(const char* AElement, const char* AAttribute, bool AValue) {
  Dictionary()->SetAsBoolean(AElement, AAttribute, AValue);
}

// Deadweight and draft are read from and written to the dictionary directly, so DoSave needs no
// copy step for them.
bool TtmSheetViewDB::ExistVesselDWT() const {
  return ReadFlag(*FVesselDictionary, kVesselInfo, QStringLiteral("ExistDWT"));
}
void TtmSheetViewDB::SetExistVesselDWT(bool AValue) {
  FVesselDictionary->SetAsBoolean(kVesselInfo, QStringLiteral("ExistDWT"), AValue);
}
bool TtmSheetViewDB::ExistVesselDraft() const {
  return ReadFlag(*FVesselDictionary, kVesselInfo, QStringLiteral("ExistDraft"));
}
void TtmSheetViewDB::SetExistVesselDraft(bool AValue) {
  FVesselDictionary->SetAsBoolean(kVesselInfo, QStringLiteral("ExistDraft"), AValue);
}

// Generates a getter and setter pair whose method name is also the stored attribute.
// TM_SHEET_FLAG(ExistCEV, "Operation") yields ExistCEV() and SetExistCEV(), both working on
// attribute "ExistCEV" of element "Operation". Renaming a method therefore also changes the key in
// the stored text.
#define TM_SHEET_FLAG(Name, Element)                                                    \
  bool TtmSheetViewDB::Name() const { return SheetFlag(Element, #Name); }               \
  void TtmSheetViewDB::Set##Name(bool AValue) { SetSheetFlag(Element, #Name, AValue); }

TM_SHEET_FLAG(ExistCEV, "Operation")
TM_SHEET_FLAG(ExistILOHC, "Operation")
TM_SHEET_FLAG(ExistBallastBonus, "Operation")
TM_SHEET_FLAG(ExistRoutingService, "Operation")
TM_SHEET_FLAG(ExistOthers, "Operation")
TM_SHEET_FLAG(ExistFoUnitPrice, "Bunker")
TM_SHEET_FLAG(ExistLsfoUnitPrice, "Bunker")
TM_SHEET_FLAG(ExistDoUnitPrice, "Bunker")
TM_SHEET_FLAG(ExistLsdoUnitPrice, "Bunker")
TM_SHEET_FLAG(ExistHireDay, "Result")
TM_SHEET_FLAG(ExistHireAddComm, "Result")

#undef TM_SHEET_FLAG

bool TtmSheetViewDB::GetExistVesselSpeed(TtmeSpeedType ASpeedType, int ALocation) const {
  const int speed = int(ASpeedType);
  // The check comes first and && stops there, so an index out of range reads as false and never
  // reaches the array.
  return ValidIndex(speed, ALocation) && FExistVesselSpeed[speed][ALocation];
}
void TtmSheetViewDB::SetExistVesselSpeed(TtmeSpeedType ASpeedType, int ALocation, bool AValue) {
  const int speed = int(ASpeedType);
  // A write with an index out of range is dropped silently.
  if (ValidIndex(speed, ALocation)) FExistVesselSpeed[speed][ALocation] = AValue;
}
bool TtmSheetViewDB::GetExistVesselFoCons(TtmeSpeedType ASpeedType, bool AIsLowSulphur,
                                          int ALocation) const {
  const int speed = int(ASpeedType);
  // The bool serves as the first index: false is 0, plain fuel oil, and true is 1, low sulphur.
  return ValidIndex(speed, ALocation) && FExistVesselFoCons[AIsLowSulphur][speed][ALocation];
}
void TtmSheetViewDB::SetExistVesselFoCons(TtmeSpeedType ASpeedType, bool AIsLowSulphur,
                                          int ALocation, bool AValue) {
  const int speed = int(ASpeedType);
  // Changes memory only. A combination missing from FoFlags(), such as any at speed 0, is accepted
  // here but gone after the next open.
  if (ValidIndex(speed, ALocation)) FExistVesselFoCons[AIsLowSulphur][speed][ALocation] = AValue;
}
bool TtmSheetViewDB::GetExistVesselDoCons(TtmeSpeedType ASpeedType, bool AIsLowSulphur,
                                          int ALocation) const {
  const int speed = int(ASpeedType);
  return ValidIndex(speed, ALocation) && FExistVesselDoCons[AIsLowSulphur][speed][ALocation];
}
void TtmSheetViewDB::SetExistVesselDoCons(TtmeSpeedType ASpeedType, bool AIsLowSulphur,
                                          int ALocation, bool AValue) {
  const int speed = int(ASpeedType);
  if (ValidIndex(speed, ALocation)) FExistVesselDoCons[AIsLowSulphur][speed][ALocation] = AValue;
}

// Item view DBs -------------------------------------------------------------------

namespace {

// Pairs a stored attribute with a pointer to the bool member it fills, so that one loop can load
// or save a record of either type.
template <typename T>
struct ItemField {
  const char* Attribute;
  bool T::*Field;
};

// A flag added to the record also needs a line here, otherwise it is neither loaded nor saved.
const std::vector<ItemField<TtmrCargoViewDBItem>>& CargoFields() {
  using C = TtmrCargoViewDBItem;
  static const std::vector<ItemField<C>> fields = {
      {"ExistQuantity", &C::ExistQuantity},     {"ExistFreight", &C::ExistFreight},
      {"ExistRevenue", &C::ExistRevenue},       {"ExistAddComm", &C::ExistAddComm},
      {"ExistBrokerage", &C::ExistBrokerage},   {"ExistFreightTax", &C::ExistFreightTax},
      {"ExistLinerTerm", &C::ExistLinerTerm}};
  return fields;
}

const std::vector<ItemField<TtmrPortViewDBItem>>& PortFields() {
  using P = TtmrPortViewDBItem;
  // "ExistSeaday" is spelled differently from its field ExistSeaDay; keep the stored spelling so
  // that existing texts still match. The last two entries are not entered-value flags but travel
  // the same way.
  static const std::vector<ItemField<P>> fields = {
      {"ExistDistance", &P::ExistDistance},
      {"ExistDistanceInSeca", &P::ExistDistanceInSeca},
      {"ExistWeatherFactor", &P::ExistWeatherFactor},
      {"ExistSpeed", &P::ExistSpeed},
      {"ExistSeaday", &P::ExistSeaDay},
      {"ExistLDRate", &P::ExistLDRate},
      {"ExistPortIdle", &P::ExistPortIdle},
      {"ExistPortWork", &P::ExistPortWork},
      {"ExistDemmurage", &P::ExistDemmurage},
      {"ExistDespatch", &P::ExistDespatch},
      {"ExistPortCharge", &P::ExistPortCharge},
      {"InvalidDate", &P::InvalidDate},
      {"IsAutoInsertCanal", &P::IsAutoInsertCanal}};
  return fields;
}

template <typename T>
void LoadFields(const TtmViewDBDictionary& ADictionary, const char* AElement,
                const std::vector<ItemField<T>>& AFields, T& AItem) {
  // Resets the record first, so flags from an item loaded into it earlier cannot remain.
  AItem = T{};
  for (const ItemField<T>& f : AFields) ADictionary.GetAsBoolean(AElement, f.Attribute, AItem.*f.Field);
}

template <typename T>
void SaveFields(TtmViewDBDictionary& ADictionary, const char* AElement,
                const std::vector<ItemField<T>>& AFields, const T& AItem) {
  // Writes each field in the table, false ones too, so a cleared flag overwrites its stored true.
  for (const ItemField<T>& f : AFields) ADictionary.SetAsBoolean(AElement, f.Attribute, AItem.*f.Field);
}

}  // namespace

void TtmCargoItemViewDB::LoadItem(const TtmViewDBDictionary& ADictionary,
                                  TtmrCargoViewDBItem& AItem) {
  // Element and field table must be the same as in SaveItem, or saved flags would not be found
  // again.
  LoadFields(ADictionary, "Cargo", CargoFields(), AItem);
}

void TtmCargoItemViewDB::SaveItem(TtmViewDBDictionary& ADictionary,
                                  const TtmrCargoViewDBItem& AItem) {
  SaveFields(ADictionary, "Cargo", CargoFields(), AItem);
}

void TtmPortItemViewDB::LoadItem(const TtmViewDBDictionary& ADictionary,
                                 TtmrPortViewDBItem& AItem) {
  LoadFields(ADictionary, "Port", PortFields(), AItem);
}

void TtmPortItemViewDB::SaveItem(TtmViewDBDictionary& ADictionary,
                                 const TtmrPortViewDBItem& AItem) {
  SaveFields(ADictionary, "Port", PortFields(), AItem);
}
