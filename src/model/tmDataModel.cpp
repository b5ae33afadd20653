#include "model/tmDataModel.h"

TtmDataModel::TtmDataModel(QObject* AOwner) : TtmModel(AOwner) {}

// The concrete models own their copies as members, which are freed with them.
TtmDataModel::~TtmDataModel() { FIsUpdating = false; }

bool TtmDataModel::Apply(bool /*AIsApply*/) { return true; }

bool TtmDataModel::Update(bool /*AIsUpdate*/) {
  ++FUpdateCount;
  Changed();
  return true;
}

bool TtmDataModel::BeginUpdate() {
  if (!FIsUpdating) {
    NewUpdateData();
    FIsUpdating = true;
    FChangeCountAtBegin = FChangeCount;
  }
  return true;
}

bool TtmDataModel::EndUpdate(bool AIsUpdate) {
  // A written working copy that is dropped leaves readers the record they saw
  // before the bracket.
  if (FIsUpdating && FChangeCount != FChangeCountAtBegin) Changed();
  FIsUpdating = false;
  return Update(AIsUpdate);
}

bool TtmDataModel::ClearData() { return true; }

bool TtmDataModel::CalculateData() { return true; }
