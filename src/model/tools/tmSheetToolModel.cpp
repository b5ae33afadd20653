#include "model/tools/tmSheetToolModel.h"

#include "model/tmDataUtility.h"

TtmSheetToolModel::TtmSheetToolModel(QObject* AOwner) : TtmDataModel(AOwner) {}

TtmSheetToolModel::~TtmSheetToolModel() = default;

bool TtmSheetToolModel::SetModelEvent(const TEvent& AEvent) {
  if (!AEvent) return false;
  FModelEvent = AEvent;
  return true;
}

bool TtmSheetToolModel::SetApplyData(const TtmrSheetData* AData, int AVersion) {
  if (AData && AData != FOriginData.get()) {
    auto origin = std::make_unique<TtmrSheetData>(TtmSheetDataUtility::NewData(*AData));
    DisposeOriginData();
    FOriginData = std::move(origin);
    PrepareSheet(*FOriginData);
  }
  if (AVersion > 0 && AVersion != FVersion) FVersion = AVersion;
  NewModifyData();
  return SetUpdateData(FModifyData.get(), FVersion);
}

bool TtmSheetToolModel::SetUpdateData(const TtmrSheetData* AData, int /*AVersion*/) {
  return AData != nullptr;
}

bool TtmSheetToolModel::Apply(bool AIsApply) {
  if (!FOriginData || !FModifyData) return false;
  PrepareSheet(*FModifyData);
  if (FModelEvent) return FModelEvent(FModifyData.get(), AIsApply);
  return SetApplyData(AIsApply ? FModifyData.get() : FOriginData.get(), 0);
}

bool TtmSheetToolModel::Update(bool AIsUpdate) {
  if (!FModifyData || !FUpdateData) return false;
  if (FIsUpdating) return true;
  bool result = true;
  if (AIsUpdate) {
    FModifyData = std::move(FUpdateData);
    CommitToolData();
    result = SetUpdateData(FModifyData.get(), FVersion);
    if (result) result = TtmDataModel::Update(true);
  }
  DisposeUpdateData();
  return result;
}

bool TtmSheetToolModel::ClearData() {
  NewUpdateData();
  if (!FUpdateData || !ClearToolData()) return false;
  TtmSheetDataUtility::ClearData(*FUpdateData);
  const bool result = Update(true);
  return TtmDataModel::ClearData() && result;
}

bool TtmSheetToolModel::CalculateData() {
  if (!HasService()) return false;
  NewUpdateData();
  if (!FUpdateData) return false;
  const bool calculated = CalculateUpdateData();
  const bool updated = Update(true);
  return TtmDataModel::CalculateData() && calculated && updated;
}

void TtmSheetToolModel::NewOriginData() {
  DisposeOriginData();
  FOriginData = std::make_unique<TtmrSheetData>(TtmSheetDataUtility::NewData());
}

void TtmSheetToolModel::DisposeOriginData() {
  DisposeModifyData();
  FOriginData.reset();
}

void TtmSheetToolModel::NewModifyData() {
  DisposeModifyData();
  if (!FOriginData) return;
  FModifyData = std::make_unique<TtmrSheetData>(TtmSheetDataUtility::NewData(*FOriginData));
  NewModifyToolData();
}

void TtmSheetToolModel::DisposeModifyData() {
  DisposeUpdateData();
  FModifyData.reset();
  DisposeModifyToolData();
}

void TtmSheetToolModel::NewUpdateData() {
  if (FIsUpdating) return;
  DisposeUpdateData();
  if (!FModifyData) return;
  FUpdateData = std::make_unique<TtmrSheetData>(TtmSheetDataUtility::NewData(*FModifyData));
  NewUpdateToolData();
}

void TtmSheetToolModel::DisposeUpdateData() {
  if (FIsUpdating) return;
  FUpdateData.reset();
  DisposeUpdateToolData();
}

TtmrSheetData TtmSheetToolModel::Data() const {
  const TtmrSheetData* data = ReadData();
  if (!data) return {};
  return TtmSheetDataUtility::CopyWithoutSections(*data);
}

void TtmSheetToolModel::SetData(const TtmrSheetData& AData) {
  EditData([&](TtmrSheetData& AStored) {
    TtmrSheetData merged = AData;
    merged.Status = std::move(AStored.Status);
    merged.VesselSectionData = std::move(AStored.VesselSectionData);
    merged.CargoSectionData = std::move(AStored.CargoSectionData);
    merged.PortSectionData = std::move(AStored.PortSectionData);
    merged.OperationExpenseSectionData = std::move(AStored.OperationExpenseSectionData);
    merged.BunkerExpenseSectionData = std::move(AStored.BunkerExpenseSectionData);
    merged.ResultSectionData = std::move(AStored.ResultSectionData);
    merged.BunkerPriceSectionData = std::move(AStored.BunkerPriceSectionData);
    merged.ResultPlusData = std::move(AStored.ResultPlusData);
    merged.LoadableQuantityData = std::move(AStored.LoadableQuantityData);
    merged.NavigationData = std::move(AStored.NavigationData);
    merged.PropertyData = std::move(AStored.PropertyData);
    AStored = std::move(merged);
    return true;
  });
}

bool TtmSheetToolModel::EditData(const std::function<bool(TtmrSheetData&)>& AEdit) {
  NewUpdateData();
  if (!FUpdateData) return false;
  if (!AEdit(*FUpdateData)) return false;
  return Update(true);
}
