#pragma once

// Laytime of one port call (laytime used against laytime allowed, time lost or saved,
// demurrage or despatch money) and its port charges. The port rotation runs both for
// every call; the laytime and port-charge tools run them on their own copies.

struct TtmrLayTimeData;
struct TtmrPortItemData;
struct TtmrRate;

class TtmLayTimeCalculation_V3000 {
 public:
  // CalculateLayTime on the item's laytime data; False without an item.
  static bool CalculateData(TtmrPortItemData* APortItem);

  // The steps below each return True; later data versions call them one by one.
  // DHD, then the calculator chain; the one-shot Modify flags are cleared always.
  static bool CalculateLayTime(TtmrLayTimeData& AData);
  // Despatch half demurrage: the entered figure gives the other one.
  static bool CalculateDHD(TtmrLayTimeData& AData);
  // Rate, holidays, idle days, port days and laytime money, stopping at a False.
  static bool CalculateLayTimeCalculator(TtmrLayTimeData& AData);
  static bool CalculateRate(TtmrLayTimeData& AData);
  // Rate = quantity / day when the day was entered, else day = quantity / rate.
  static bool CalculateRateDay(TtmrRate& ARate, bool AIsDay, double AQuantity);
  static bool CalculateHoliDay(TtmrLayTimeData& AData);
  static bool CalculateIdleDay(TtmrLayTimeData& AData);
  static bool CalculatePortDay(TtmrLayTimeData& AData);
  // Days lost (positive) or saved (negative) and the money: negative for demurrage,
  // positive for despatch.
  static bool CalculateLayTimeMoney(TtmrLayTimeData& AData);
};

class TtmPortChargeCalculation_V3000 {
 public:
  // Total of the named charge items; the call's Charge is that total or the lump sum
  // when one is set. False without an item.
  static bool CalculateData(TtmrPortItemData* APortItem);
};
