#pragma once

// Small conversions from model figures to view cells, and port questions that
// several handlers ask. "Exist" flags say that the user entered a value: the cell
// then shows 0 instead of staying empty.

#include "ui/viewitems/core/tmViewType.h"

#include <QString>

struct TtmrPortItem;
struct TtmrPortItemData;
struct TtmrPortViewData;
class TtmPortModel;

class TtmViewModelUtils {
 public:
  // {Highlight} below 0 or for no number, else empty.
  static TtmViewEffects CheckNegativeAndGetEffects(double AValue);
  // The figure, or Null when it is 0 and was not entered.
  static void GetViewData(bool AIsExist, TtmViewData& AData, double AValue);
  static void GetViewDataFromRate(bool AIsExist, TtmViewData& AData, double ARatio);
  static void GetViewDataFromDuration(bool AExist, TtmeTimeType ATimeType, TtmViewData& AData,
                                      double ADays);
  // Null for a date-time of 0.
  static void GetViewDataFromTime(TtmViewData& AData, TDateTime ADateTime);
  static bool IsValidPortName(const QString& APortName);
  // Distance as used, total duration, rate, laytime money and charge are all 0.
  static bool IsEmptyPortItemData(const TtmrPortItemData& APortItemData);
  // An empty item for a cell without port, else the port model's item of the
  // cell's record; the item's UID becomes APortUID in both cases.
  static void GetPortItem(const TtmrPortViewData& APortViewData, const TtmPortModel* APortModel,
                          TtmrPortItem& APortItem, const QString& APortUID);
};
