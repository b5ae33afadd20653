#pragma once

// The six sections of the workbook window as the window sees them, and the
// one seam that makes them. A section is a view (placed in its panel by the
// window) with its presenter: the window refreshes the presenter, hands the
// view the workbook's number formats, offers it the mouse wheel and calls the
// presenter operations its routing needs. A section's maker also connects the
// view's events to the window's routing (TtmWorkbookForm's section event
// handlers). Presenters live between CreatePresenter and FreePresenter: the
// window makes them for its data module and frees them when it releases it.

#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"

#include <QString>

struct TtmrVesselInfoViewSet;

#include <memory>

class QWidget;
class TtmDMWorkbook;
class TtmGridView;
class TtmToolTips;
class TtmWorkbookForm;

class ItmSheetSection {
 public:
  virtual ~ItmSheetSection() = default;
  virtual TtmGridView* View() const = 0;
  virtual void CreatePresenter(TtmDMWorkbook* AWorkbook) = 0;
  virtual void FreePresenter() = 0;
  // The presenter copies its view sets into the view, which refreshes.
  virtual void UpdateView() = 0;
  // New number formats; the view then redraws its figures.
  virtual void ApplyFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) = 0;
  // The wheel is offered; AUseWheelEvent True when the view takes it.
  virtual void ScrollChanged(bool& AUseWheelEvent) { AUseWheelEvent = false; }
  virtual void SetToolTips(TtmToolTips* AToolTips) { (void)AToolTips; }
};

// The vessel particular section; its diesel-oil consumption grid is the
// target of Shift+Tab from the cargo grid.
class ItmVesselSection : public ItmSheetSection {
 public:
  virtual TtmGridView* DoConsView() const = 0;
  // The first cell of the section takes the focus.
  virtual void FocusFirstCell() = 0;
  // The vessel info set changed from outside the section (a vessel picked from
  // the vessel list), through the presenter as the section's own edits.
  virtual void ChangeInfoViewSet(const TtmrVesselInfoViewSet& AItem) { (void)AItem; }
};

// The presenter operations on the rows of the cargo and port rotation
// sections; IsSuccess False when the operation failed (the presenter has
// shown why).
class ItmRowSection : public ItmSheetSection {
 public:
  virtual void AddItem(bool& IsSuccess) = 0;
  virtual void InsertItem(int ARecordIndex, bool& IsSuccess) = 0;
  virtual void ClearItem(int ARecordIndex, bool& IsSuccess) = 0;
  virtual void DeleteItem(int ARecordIndex, bool& IsSuccess) = 0;
  virtual void MoveUpItem(int ARecordIndex, bool& IsSuccess) = 0;
  virtual void MoveDownItem(int ARecordIndex, bool& IsSuccess) = 0;
  virtual void ClearItems(bool& IsSuccess) = 0;
  virtual void HideFocusPortBox() = 0;
  // The height the view wants (its panel grows to it plus 10 pixels).
  virtual int ViewHeight() const = 0;
};

class ItmCargoSection : public ItmRowSection {
 public:
  virtual void ChangeItem(const TtmrCargoViewItem& AItem) = 0;
  // Turns the synchronisation of cargo ports and port rotation on or off;
  // False with the reason in the global error record.
  virtual bool SyncPortAndCargo() = 0;
  virtual bool ASyncPortAndCargo() = 0;
  // The cargo row whose loading (discharging) port cell has the focus.
  virtual bool GetFocusLoadingPortItem(TtmrCargoViewItem& AItem) = 0;
  virtual bool GetFocusDischargingPortItem(TtmrCargoViewItem& AItem) = 0;
  virtual void ShowLoadingPortBox(int AItemID) = 0;
  virtual void ShowDischargingPortBox(int AItemID) = 0;
};

class ItmPortSection : public ItmRowSection {
 public:
  virtual void ChangeItem(const TtmrPortViewItem& AItem) = 0;
  // The totals set of the rotation (canals, time unit, zone, summary).
  virtual TtmrPortResultViewSet GetPortDataSet() = 0;
  // Writes the cells of the set marked changed; no undo point of its own
  // (the caller pushes one).
  virtual void SetPortDataSet(const TtmrPortResultViewSet& ASet) = 0;
  // The row whose cell has the focus.
  virtual bool GetFocusPortItem(TtmrPortViewItem& AItem) = 0;
  virtual void ShowFocusPortBox(int AItemID) = 0;
};

// The six sections in page order.
struct TtmrSheetSections {
  std::unique_ptr<ItmVesselSection> VesselParticular;
  std::unique_ptr<ItmCargoSection> Cargo;
  std::unique_ptr<ItmPortSection> PortRotation;
  std::unique_ptr<ItmSheetSection> OperationExpense;
  std::unique_ptr<ItmSheetSection> BunkerExpense;
  std::unique_ptr<ItmSheetSection> Result;
};

// Makes the six sections of a window: each view with AParent as parent and
// its events wired to AForm's handlers.
class ItmSheetSectionFactory {
 public:
  virtual ~ItmSheetSectionFactory() = default;
  virtual TtmrSheetSections CreateSections(TtmWorkbookForm* AForm, QWidget* AParent) = 0;
};

// The program's factory: the vessel particular, cargo, port rotation, result,
// operation expense and bunker expense views with their presenters.
class TtmSheetSectionFactory : public ItmSheetSectionFactory {
 public:
  TtmrSheetSections CreateSections(TtmWorkbookForm* AForm, QWidget* AParent) override;
};
