/*
 * Keeps a combo box's entries parallel to a list of zone records, so that the index of an entry is
 * also the index of its record. The constructor fills the records and RebuildTexts turns them into
 * entries; SetUsePortLocal changes the front of the list and rebuilds again. GetTimeZone goes from
 * index to record, and SetTimeZone searches the records for an index.
 */
#include "ui/calendar/tmcxComboBoxForTimeZone.h"

#include "common/runtime/tmTimeUtils.h"

#include <cmath>

namespace {

// The default and port-local zones stand for "no clock of its own".
bool IsPlaceholderZone(TtmeZoneType AType) {
  return AType == TtmeZoneType::tmeZtDefaultZone || AType == TtmeZoneType::tmeZtPortLocal;
}

// Rounding lets offsets match that differ only by floating-point error from the days-to-hours
// conversion; 5.75 hours gives 345.
long long OffsetMinutes(double AGmtTimeHours) { return std::llround(AGmtTimeHours * 60.0); }

}  // namespace

TtmcxComboBoxForTimeZone::TtmcxComboBoxForTimeZone(QWidget* parent) : TmvcxComboBox(parent) {
  setEditable(false);  // a fixed list
  TtmrTimeZoneViewData portLocal;
  portLocal.InitPortLocal();
  // Must stay first: SetUsePortLocal(false) removes the front record without looking at it.
  FTimeZones << portLocal;
  for (const TtmrTimeZone& zone : TtmTimeUtils::GetTimeZoneList()) {
    TtmrTimeZoneViewData entry;
    entry.ZoneType = TtmeZoneType::tmeZtUTC_Time;
    entry.TimeZoneName = zone.TimeZoneName;
    entry.GmtTime = zone.TimeZoneGap * 24.0;  // the list keeps days
    FTimeZones << entry;
  }
  RebuildTexts();
  setCurrentIndex(-1);  // the text starts empty
}

void TtmcxComboBoxForTimeZone::SetUsePortLocal(bool AValue) {
  if (AValue == FUsePortLocal) return;
  FUsePortLocal = AValue;
  if (AValue) {
    TtmrTimeZoneViewData portLocal;
    portLocal.InitPortLocal();
    FTimeZones.prepend(portLocal);
  } else if (!FTimeZones.isEmpty()) {
    FTimeZones.removeFirst();
  }
  RebuildTexts();
}

void TtmcxComboBoxForTimeZone::RebuildTexts() {
  // Remembered by text, because a record added or removed at the front shifts the indexes. Signals
  // are blocked meanwhile, so listeners hear nothing even if the selection is lost.
  const QString selected = currentIndex() >= 0 ? currentText() : QString();
  const QSignalBlocker blocker(this);
  clear();
  for (const TtmrTimeZoneViewData& zone : FTimeZones) addItem(zone.TimeZoneName);
  setCurrentIndex(selected.isEmpty() ? -1 : findText(selected, Qt::MatchExactly));
}

TtmrTimeZoneViewData TtmcxComboBoxForTimeZone::GetTimeZone() const {
  const int index = currentIndex();
  if (index >= 0 && index < FTimeZones.size()) return FTimeZones[index];
  TtmrTimeZoneViewData none;
  none.Init();
  return none;
}

bool TtmcxComboBoxForTimeZone::IsSameZone(const TtmrTimeZoneViewData& AEntry,
                                          const TtmrTimeZoneViewData& AZone) {
  return IsPlaceholderZone(AEntry.ZoneType) == IsPlaceholderZone(AZone.ZoneType) &&
         OffsetMinutes(AEntry.GmtTime) == OffsetMinutes(AZone.GmtTime);
}

void TtmcxComboBoxForTimeZone::SetTimeZone(const TtmrTimeZoneViewData& ATimeZone) {
  for (int i = 0; i < FTimeZones.size(); ++i) {
    if (IsSameZone(FTimeZones[i], ATimeZone)) {
      setCurrentIndex(i);
      return;
    }
  }
}
