#pragma once

#include "ui/controls/mvcxEdits.h"
#include "ui/viewitems/core/tmViewType.h"

#include <QList>

// A fixed drop-down list of time zones: "Port local time" first while
// UsePortLocal is on (it is when the box is made), then every zone of the
// program's time-zone list in its order, as UTC zones. The box owns one
// time-zone record per entry, in the order of the entries, and the entries'
// texts are the records' names. GmtTime is in hours, as the records keep it
// (the list gives days).
//
// SetTimeZone compares offsets in whole minutes. The port-local entry and the
// default zone share the offset -2.0 with the zone GMT-02:00, so the zone's
// kind decides between them: the default and port-local zones select only the
// port-local entry, PC and UTC zones only the list's zones.
class TtmcxComboBoxForTimeZone : public TmvcxComboBox {
  Q_OBJECT
 public:
  explicit TtmcxComboBoxForTimeZone(QWidget* parent = nullptr);

  bool UsePortLocal() const { return FUsePortLocal; }
  // A change inserts the port-local entry at the front (True) or removes the
  // first entry (False); then the texts are rebuilt, keeping the selected
  // entry when it is still there.
  void SetUsePortLocal(bool AValue);

  // The record of the selected entry; the default zone (empty name, -2.0) when
  // nothing is selected.
  TtmrTimeZoneViewData GetTimeZone() const;
  // Selects the first entry that matches ATimeZone; when none does, the
  // selection stays.
  void SetTimeZone(const TtmrTimeZoneViewData& ATimeZone);

  // The entries' records, in the order of the entries.
  const QList<TtmrTimeZoneViewData>& TimeZones() const { return FTimeZones; }

  // Whether an entry answers a zone asked for by SetTimeZone.
  static bool IsSameZone(const TtmrTimeZoneViewData& AEntry, const TtmrTimeZoneViewData& AZone);

 private:
  void RebuildTexts();

  QList<TtmrTimeZoneViewData> FTimeZones;
  bool FUsePortLocal = true;
};
