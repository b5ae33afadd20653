/*
 * Gives each simulator its reads, writes and service call on top of the sheet tool base. Reads
 * return copies, taken from the working data inside an update bracket and from the modify data
 * outside it. Writes run as edits on the working data, where a false result means there was
 * nothing to change. The bunker simulator also carries its two extra sheets through the same steps
 * of making, dropping and committing as its tool record, so the hooks below must treat both sheets
 * alike.
 */
#include "model/tools/tmSimulatorModel.h"

namespace {

// With three entries the indexes 0 to 2 pass, while -1 and 3 fail; an empty list lets no index
// through.
bool IsInList(int AIndex, std::size_t ACount) {
  return AIndex >= 0 && std::size_t(AIndex) < ACount;
}

// Copies AData over AStored, keeping the stored status block.
template <typename TRecord>
void WriteKeepingStatus(TRecord& AStored, const TRecord& AData) {
  // The status has to be moved out before the assignment, which overwrites the whole record with
  // the caller's, status included.
  TtmrStatus status = std::move(AStored.Status);
  AStored = AData;
  AStored.Status = std::move(status);
}

// A null pointer gives null back, so a sheet that is absent stays absent through the copy steps
// instead of being dereferenced.
std::unique_ptr<TtmrSheetData> CopyOf(const std::unique_ptr<TtmrSheetData>& AData) {
  return AData ? std::make_unique<TtmrSheetData>(*AData) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Bunker simulator

void TtmBunkerSimulatorModel::NewModifyToolData() {
  TtmSheetToolRecordModel::NewModifyToolData();
  // Both speed copies start from the origin sheet, so until a calculation has run they show the
  // figures as fed, whichever speed is asked for.
  FModifyFullData = CopyOf(FOriginData);
  FModifyEconomicData = CopyOf(FOriginData);
}

void TtmBunkerSimulatorModel::DisposeModifyToolData() {
  TtmSheetToolRecordModel::DisposeModifyToolData();
  FModifyFullData.reset();
  FModifyEconomicData.reset();
}

void TtmBunkerSimulatorModel::NewUpdateToolData() {
  TtmSheetToolRecordModel::NewUpdateToolData();
  FUpdateFullData = CopyOf(FModifyFullData);
  FUpdateEconomicData = CopyOf(FModifyEconomicData);
}

void TtmBunkerSimulatorModel::DisposeUpdateToolData() {
  TtmSheetToolRecordModel::DisposeUpdateToolData();
  FUpdateFullData.reset();
  FUpdateEconomicData.reset();
}

void TtmBunkerSimulatorModel::CommitToolData() {
  TtmSheetToolRecordModel::CommitToolData();
  // The move hands over ownership and leaves the working pointer null. Without a working copy the
  // earlier modify copy stays, where an unchecked move would replace it with null.
  if (FUpdateFullData) FModifyFullData = std::move(FUpdateFullData);
  if (FUpdateEconomicData) FModifyEconomicData = std::move(FUpdateEconomicData);
}

bool TtmBunkerSimulatorModel::CalculateUpdateData() {
  // The two speed sheets are passed as their owning pointers, so that the service can put new
  // sheets in their place; the base sheet and the record go as plain pointers and stay owned here.
  // FService needs no test, since the base's CalculateData returns early when HasService is false.
  return FService->CalculateData(FUpdateData.get(), FUpdateFullData, FUpdateEconomicData,
                                 FUpdateToolData.get(), FVersion);
}

// Inside an update bracket this picks the working copy, so a caller reads back its own uncommitted
// changes. The result may be null and points into the model's own data, so callers here test it
// and copy what they need.
const TtmrSheetData* TtmBunkerSimulatorModel::ReadSheet(TtmeSpeedType ASpeedType) const {
  switch (ASpeedType) {
    case TtmeSpeedType::tmeStFull:
      return FIsUpdating ? FUpdateFullData.get() : FModifyFullData.get();
    case TtmeSpeedType::tmeStEconomic:
      return FIsUpdating ? FUpdateEconomicData.get() : FModifyEconomicData.get();
    case TtmeSpeedType::tmeStDefaultSpeed:
      break;
  }
  return ReadData();
}

void TtmBunkerSimulatorModel::SetBunkerSimulatorData(const TtmrBunkerSimulatorData& AData) {
  WriteToolData([&](TtmrBunkerSimulatorData& AStored) { AStored = AData; });
}

TtmrVesselSectionData TtmBunkerSimulatorModel::VesselSectionData() const {
  const TtmrSheetData* data = ReadData();
  return data ? data->VesselSectionData : TtmrVesselSectionData{};
}

void TtmBunkerSimulatorModel::SetVesselSectionData(const TtmrVesselSectionData& AData) {
  EditData([&](TtmrSheetData& AStored) {
    WriteKeepingStatus(AStored.VesselSectionData, AData);
    return true;
  });
}

TtmrResultSectionData TtmBunkerSimulatorModel::ResultSectionData() const {
  const TtmrSheetData* data = ReadData();
  return data ? data->ResultSectionData : TtmrResultSectionData{};
}

void TtmBunkerSimulatorModel::SetResultSectionData(const TtmrResultSectionData& AData) {
  EditData([&](TtmrSheetData& AStored) {
    WriteKeepingStatus(AStored.ResultSectionData, AData);
    return true;
  });
}

TtmrBunkerPriceSectionData TtmBunkerSimulatorModel::GetBunkerPriceSectionData(
    TtmeSpeedType ASpeedType) const {
  const TtmrSheetData* data = ReadSheet(ASpeedType);
  return data ? data->BunkerPriceSectionData : TtmrBunkerPriceSectionData{};
}

void TtmBunkerSimulatorModel::SetBunkerPriceSectionData(TtmeSpeedType ASpeedType,
                                                        const TtmrBunkerPriceSectionData& AData) {
  // Leaves before EditData, so a write aimed at a calculated copy neither changes nor commits
  // anything.
  if (ASpeedType != TtmeSpeedType::tmeStDefaultSpeed) return;
  EditData([&](TtmrSheetData& AStored) {
    WriteKeepingStatus(AStored.BunkerPriceSectionData, AData);
    return true;
  });
}

TtmrPortItemData TtmBunkerSimulatorModel::GetPortItemData(int AIndex,
                                                          TtmeSpeedType ASpeedType) const {
  const TtmrSheetData* data = ReadSheet(ASpeedType);
  if (!data || !IsInList(AIndex, data->PortSectionData.List.size())) return {};
  TtmrPortItemData copy = data->PortSectionData.List[std::size_t(AIndex)];
  // Only the copy loses its charges. SetPortItemData puts the stored ones back, so an item can be
  // read, changed and written again without losing them.
  copy.PortChargeData.List.clear();
  return copy;
}

void TtmBunkerSimulatorModel::SetPortItemData(int AIndex, TtmeSpeedType ASpeedType,
                                              const TtmrPortItemData& AData) {
  if (ASpeedType != TtmeSpeedType::tmeStDefaultSpeed) return;
  EditData([&](TtmrSheetData& AStored) {
    auto& list = AStored.PortSectionData.List;
    if (!IsInList(AIndex, list.size())) return false;
    TtmrPortItemData& stored = list[std::size_t(AIndex)];
    // The new item is put together beside the stored one, because the parts to keep must be taken
    // out before the last assignment overwrites them. With a stored total origin distance of 500
    // and 0 in AData, the item ends with 500, while the other distance fields come from AData.
    TtmrPortItemData item = AData;
    item.Status = std::move(stored.Status);
    item.PortChargeData.List = std::move(stored.PortChargeData.List);
    item.Distance.Total.Origin = stored.Distance.Total.Origin;
    item.Distance.ECA.Origin = stored.Distance.ECA.Origin;
    stored = std::move(item);
    return true;
  });
}

int TtmBunkerSimulatorModel::GetPortItemListCount(TtmeSpeedType ASpeedType) const {
  const TtmrSheetData* data = ReadSheet(ASpeedType);
  // Here -1 stands apart from 0, which means the copy exists but has no ports.
  return data ? int(data->PortSectionData.List.size()) : -1;
}

TtmrPortSectionData TtmBunkerSimulatorModel::GetPortSectionData(TtmeSpeedType ASpeedType) const {
  const TtmrSheetData* data = ReadSheet(ASpeedType);
  if (!data) return {};
  TtmrPortSectionData copy = data->PortSectionData;
  copy.List.clear();
  return copy;
}

// ---------------------------------------------------------------------------------
// Freight simulator

void TtmFreightSimulatorModel::PrepareData(TtmrSheetData& AData) {
  // IsFix sits in the cargo items themselves, so SetCargoItemData writes it along with the rest of
  // an item; this resets the flag and leaves the other fields alone.
  for (TtmrCargoItemData& item : AData.CargoSectionData.List) item.IsFix = false;
}

bool TtmFreightSimulatorModel::CalculateUpdateData() {
  return FService->CalculateData(FUpdateData.get(), FUpdateToolData.get(), FVersion);
}

void TtmFreightSimulatorModel::SetFreightSimulatorData(const TtmrFreightSimulatorData& AData) {
  WriteToolData([&](TtmrFreightSimulatorData& AStored) { AStored = AData; });
}

TtmrCargoSectionData TtmFreightSimulatorModel::CargoSectionData() const {
  const TtmrSheetData* data = ReadData();
  if (!data) return {};
  TtmrCargoSectionData copy = data->CargoSectionData;
  copy.List.clear();
  return copy;
}

void TtmFreightSimulatorModel::SetCargoSectionData(const TtmrCargoSectionData& AData) {
  EditData([&](TtmrSheetData& AStored) {
    TtmrCargoSectionData& stored = AStored.CargoSectionData;
    // Status and items are moved into the new section before it replaces the stored one. The items
    // in AData are ignored, as CargoSectionData hands the section out without them.
    TtmrCargoSectionData section = AData;
    section.Status = std::move(stored.Status);
    section.List = std::move(stored.List);
    stored = std::move(section);
    return true;
  });
}

int TtmFreightSimulatorModel::CargoItemListCount() const {
  const TtmrSheetData* data = ReadData();
  return data ? int(data->CargoSectionData.List.size()) : 0;
}

// Three items give first 0 and last 2. An empty list gives 0 and -1, and both are then turned away
// by the range check in the item getter and setter.
int TtmFreightSimulatorModel::FirstCargoItemIndex() const { return ReadData() ? 0 : -1; }

int TtmFreightSimulatorModel::LastCargoItemIndex() const {
  return ReadData() ? CargoItemListCount() - 1 : -1;
}

TtmrCargoItemData TtmFreightSimulatorModel::GetCargoItemData(int AIndex) const {
  const TtmrSheetData* data = ReadData();
  if (!data || !IsInList(AIndex, data->CargoSectionData.List.size())) return {};
  return data->CargoSectionData.List[std::size_t(AIndex)];
}

void TtmFreightSimulatorModel::SetCargoItemData(int AIndex, const TtmrCargoItemData& AData) {
  EditData([&](TtmrSheetData& AStored) {
    auto& list = AStored.CargoSectionData.List;
    if (!IsInList(AIndex, list.size())) return false;
    WriteKeepingStatus(list[std::size_t(AIndex)], AData);
    return true;
  });
}

// ---------------------------------------------------------------------------------
// C/Base and interaction simulators

void TtmCBaseSimulatorModel::SetCBaseSimulatorData(const TtmrCBaseSimulatorData& AData) {
  // The record is replaced whole, with nothing of the stored one kept back, unlike in the section
  // setters above.
  WriteToolData([&](TtmrCBaseSimulatorData& AStored) { AStored = AData; });
}

bool TtmCBaseSimulatorModel::CalculateUpdateData() {
  return FService->CalculateData(FUpdateData.get(), FUpdateToolData.get(), FVersion);
}

void TtmInteractionSimulatorModel::SetInteractionSimulatorData(
    const TtmrInteractionSimulatorData& AData) {
  WriteToolData([&](TtmrInteractionSimulatorData& AStored) { AStored = AData; });
}

bool TtmInteractionSimulatorModel::CalculateUpdateData() {
  // This service takes the sheet as const, so a run changes the tool record only.
  return FService->CalculateData(FUpdateData.get(), FUpdateToolData.get(), FVersion);
}
