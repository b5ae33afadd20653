#pragma once

// The drop-down list of the vessel-name search field: the user's shared vessel
// list filtered by the typed text, shown under the edited cell (columns "Vessel
// Name" and "DWT"; each row's data is the vessel ID). The shared vessel list
// implements it; the shell hands one to the vessel section. Until then the name
// cell works without a list.

#include <functional>

class ItmVLS;
class QString;
class QWidget;

class ItmVesselDropDownList {
 public:
  virtual ~ItmVesselDropDownList() = default;

  virtual void SetVLS(ItmVLS* AVLS) = 0;
  // The control the shown list is placed in (none: the edited cell's control).
  virtual void SetParentForListBox(QWidget* AParent) = 0;
  // Hides the list, then filters the vessel list by AText; when rows match and
  // a window is active, shows it under AEditCell with the first row selected.
  virtual void ShowList(const QString& AText, QWidget* AEditCell) = 0;
  // Hides the list and clears its rows.
  virtual void HideList() = 0;
  // Moves the selected row by ADelta, clamped to the first and last row, and
  // keeps it in view.
  virtual void MoveSelection(int ADelta) = 0;
  virtual bool IsListVisible() const = 0;
  virtual bool HasListFocus() const = 0;
  // The vessel ID of the selected row; False when no row is selected.
  virtual bool GetSelectedVesselID(int& AVesselID) const = 0;
  // The number of rows the list shows at once.
  virtual int RowsPerPage() const = 0;
  // Recomputes the width (wider by the scroll bar when rows are hidden).
  virtual void RecomputeWidth() = 0;
  // Raised when a row is clicked.
  virtual void SetOnRowClick(const std::function<void()>& AHandler) = 0;
};
