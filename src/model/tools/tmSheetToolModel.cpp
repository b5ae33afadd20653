/*
 * Keeps the sheet copies and the tool record in step: wherever a sheet copy is made, dropped or
 * committed, the base's step runs first and the matching tool hook after it. Edits go through
 * EditData and calculations through CalculateUpdate, while the derived tool supplies the hooks and
 * the service call.
 */
#include "model/tools/tmSheetToolModel.h"

TtmSheetToolModel::TtmSheetToolModel(QObject* AOwner) : TtmRecordDataModel(AOwner) {}

TtmSheetToolModel::~TtmSheetToolModel() = default;

bool TtmSheetToolModel::SetUpdateData(const TtmrSheetData* AData, int /*AVersion*/) {
  return AData != nullptr;
}

bool TtmSheetToolModel::PushModifyData() { return SetUpdateData(FModifyData.get(), FVersion); }

void TtmSheetToolModel::CommitUpdateData() {
  TBase::CommitUpdateData();
  CommitToolData();
}

bool TtmSheetToolModel::ClearData() {
  return EditData([this](TtmrSheetData& AData) {
    // The tool record goes first: without one the edit ends here, with the sheet still uncleared.
    if (!ClearToolData()) return false;
    TtmSheetDataUtility::ClearData(AData);
    return true;
  });
}

bool TtmSheetToolModel::CalculateData() {
  if (!HasService()) return false;
  return CalculateUpdate([this](TtmrSheetData&) { return CalculateUpdateData(); });
}

void TtmSheetToolModel::NewModifyData() {
  TBase::NewModifyData();
  if (FModifyData) NewModifyToolData();
}

void TtmSheetToolModel::DisposeModifyData() {
  TBase::DisposeModifyData();
  DisposeModifyToolData();
}

void TtmSheetToolModel::NewUpdateData() {
  // Inside an update bracket the working copies hold edits not yet committed; making them anew
  // from the modify copies would lose those.
  if (FIsUpdating) return;
  TBase::NewUpdateData();
  if (FUpdateData) NewUpdateToolData();
}

void TtmSheetToolModel::DisposeUpdateData() {
  if (FIsUpdating) return;
  TBase::DisposeUpdateData();
  DisposeUpdateToolData();
}

TtmrSheetData TtmSheetToolModel::Data() const {
  const TtmrSheetData* data = ReadData();
  if (!data) return {};
  return TtmSheetDataUtility::CopyWithoutSections(*data);
}

void TtmSheetToolModel::SetData(const TtmrSheetData& AData) {
  EditData([&](TtmrSheetData& AStored) {
    TtmSheetDataUtility::WriteWithoutSections(AStored, AData);
    return true;
  });
}
