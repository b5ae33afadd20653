#pragma once

// The vessel-name cell of the vessel info grid as a search field over the
// shared vessel list: typing shows the matching vessels in a drop-down list
// under the cell; the user picks one (Enter or a click: Select with its ID),
// confirms the typed text with Enter while no row is selected (Confirm), or
// commits a typed name without Enter, or deletes it (Input). The owning frame
// calls the Process... handlers from its grid's events; LastEditKey keeps the
// commit that follows an Enter or Escape from raising a second event.

#include "ui/viewitems/core/tmViewType.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class IGridSurface;
class ItmVesselDropDownList;
class QVariant;
class QWidget;

enum class TtmeVesselEvent : std::uint8_t { tmeVeSelect, tmeVeConfirm, tmeVeInput, tmeVeDelete };

// AVesselIDOrName: a fresh changed cell holding the vessel ID (Select) or the text.
using TtmOnChangedVessel = std::function<void(TtmeVesselEvent AEvent, int ARecordIndex, int AItemIndex,
                                              const TtmrViewSet& AVesselIDOrName)>;

struct TtmrGridVesselFieldStatus {
  std::uint16_t LastEditKey = 0;
};

class TtmGridVesselFieldController : public QObject {
 public:
  explicit TtmGridVesselFieldController(QObject* AOwner = nullptr) : QObject(AOwner) {}

  IGridSurface* GridView = nullptr;
  int VesselField = -1;
  // Not owned; none: the cell works without a list.
  ItmVesselDropDownList* VesselListView = nullptr;
  TtmOnChangedVessel OnChangedVessel;

  std::uint16_t LastEditKey() const { return FStatus.LastEditKey; }
  bool IsListShown() const { return FShowListRecordIndex >= 0; }

  // A text change in the name editor.
  void ProcessPropertiesChange(QWidget* Sender);
  // A key in an editor of the grid (AItem: its column).
  void ProcessEditKeyDownEvent(int AItem, int& Key, Qt::KeyboardModifiers Shift, QWidget* AEdit);
  // A key in the grid outside an editor.
  void ProcessKeyDownEvent(int& Key, Qt::KeyboardModifiers Shift);
  // The grid committed AValue into column AItem of the focused record.
  void ProcessEditValueChanged(int AItem, const QVariant& AValue);
  void ProcessExit();
  // Runs ProcessExit whenever the keyboard focus leaves AGrid (the grid or
  // its editor) for another control; does nothing once AGrid is gone or while
  // the controller's owner is torn down (the connection ends with the
  // controller).
  void WatchGridExit(QWidget* AGrid);
  void ProcessFocusedItemChangedEvent();
  void ProcessFocusedRecordChangedEvent();
  void ProcessVesselListClick();

 private:
  void ShowList(const QString& AText, QWidget* AEditor);
  void HideList();
  bool HasFocusedRecord() const;
  bool SelectedVesselID(int& AVesselID) const;
  void Raise(TtmeVesselEvent AEvent, const TtmViewData& AValue);

  QPointer<QWidget> FExitGrid;
  int FShowListRecordIndex = -1;
  int FShowListItemIndex = -1;
  TtmrGridVesselFieldStatus FStatus;
};
