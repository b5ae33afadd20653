/*
 * Turns model figures into view cells, keeping a 0 that was entered apart from a 0 that means
 * nothing, and answers small port questions. The methods share no state and write only into the
 * objects passed to them.
 */
#include "viewmodel/tmViewModelUtils.h"

#include "model/tmModelDataType.h"
#include "model/tmPortModel.h"
#include "ui/viewitems/core/tmPortViewType.h"

#include <cmath>

TtmViewEffects TtmViewModelUtils::CheckNegativeAndGetEffects(double AValue) {
  // Every comparison with NaN is false, so AValue < 0 alone would let it through unmarked.
  if (std::isnan(AValue) || AValue < 0) return {TtmeViewEffect::tmeVeHighlight};
  return {};
}

void TtmViewModelUtils::GetViewData(bool AIsExist, TtmViewData& AData, double AValue) {
  // An entered 0 shows 0, a 0 without entry becomes Null, and -3 is shown whether entered or not.
  if (AValue != 0 || AIsExist) {
    AData.SetFloat(AValue);
  } else {
    AData.SetNull();
  }
}

void TtmViewModelUtils::GetViewDataFromRate(bool AIsExist, TtmViewData& AData, double ARatio) {
  if (ARatio != 0 || AIsExist) {
    AData.SetPercent(ARatio);
  } else {
    AData.SetNull();
  }
}

void TtmViewModelUtils::GetViewDataFromDuration(bool AExist, TtmeTimeType ATimeType,
                                                TtmViewData& AData, double ADays) {
  if (ADays != 0 || AExist) {
    AData.SetDuration(ATimeType, ADays);
  } else {
    AData.SetNull();
  }
}

void TtmViewModelUtils::GetViewDataFromTime(TtmViewData& AData, TDateTime ADateTime) {
  if (ADateTime != 0) {
    AData.SetTime(ADateTime);
  } else {
    AData.SetNull();
  }
}

bool TtmViewModelUtils::IsValidPortName(const QString& APortName) { return !APortName.isEmpty(); }

bool TtmViewModelUtils::IsEmptyPortItemData(const TtmrPortItemData& APortItemData) {
  // The comparisons are exact, so even a tiny rounding remainder counts as data.
  return APortItemData.Distance.Total.Modify == 0 && APortItemData.Duration.Total.Total == 0 &&
         APortItemData.Rate == 0 && APortItemData.LayTimeMoney == 0 && APortItemData.Charge == 0;
}

void TtmViewModelUtils::GetPortItem(const TtmrPortViewData& APortViewData,
                                    const TtmPortModel* APortModel, TtmrPortItem& APortItem,
                                    const QString& APortUID) {
  if (APortViewData.IsNone() || !APortModel) {
    APortItem = TtmrPortItem{};
  } else {
    APortItem = APortModel->PortItemFromPort(APortViewData.FDataValue);
  }
  // Set last, because both branches replace the whole item, UID included.
  APortItem.UID = APortUID;
}
