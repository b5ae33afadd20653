#pragma once

// Moves data between the sheet view model and the port rotation view: fills
// the view from the active sheet's port lines and totals, and turns each event
// of the view into one call of the sheet view model with an undo point pushed
// before it (taken back when the call fails or throws). Clearing or deleting a
// line with a port asks first (with the cargo's port names when the line is
// synchronised with a cargo). The section's time unit is a program option, not
// sheet data: switching it writes the options and pushes no undo point.

#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"

#include <QString>

class ItmOptions;
class TtmDMWorkbook;
class TtmSheetViewModel;

// What the presenter needs of the port rotation view.
class ItmPortRotationView {
 public:
  virtual ~ItmPortRotationView() = default;
  virtual void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) = 0;
  virtual void ClearItems() = 0;
  virtual void AddItem(const TtmrPortViewItem& AItem) = 0;
  virtual void SetDataSet(const TtmrPortResultViewSet& ADataSet) = 0;
  virtual void SetIsRequiredGetDistance(bool AValue) = 0;
  virtual void Refresh() = 0;
};

class TtmPortRotationPresenter {
 public:
  // Neither is owned. AOptions: the option dialog; APTD: the port table that
  // forms the display names of the delete questions.
  TtmPortRotationPresenter(ItmPortRotationView* AView, TtmDMWorkbook* AWorkbook, ItmOptions* AOptions,
                           ItmPortViewTable* APTD);

  void UpdateView();
  void AddItem(bool& IsSuccess);
  void InsertItem(int ARecordIndex, bool& IsSuccess);
  void ClearItem(int ARecordIndex, bool& IsSuccess);
  void DeleteItem(int ARecordIndex, bool& IsSuccess);
  void ClearItems(bool& IsSuccess);
  void MoveDownItem(int ARecordIndex, bool& IsSuccess);
  void MoveUpItem(int ARecordIndex, bool& IsSuccess);
  void ChangeItem(const TtmrPortViewItem& AItem);
  void ChangeDataSet(const TtmrPortResultViewSet& ADataSet);
  bool IsExistSecaDistance();

  // Whether a line may go: no question for an empty line or a line without a
  // port, else the port or the cargo question.
  bool IsRemovableItem(const TtmrPortViewItem& AItem);

 private:
  TtmSheetViewModel* ViewModel() const;
  // Undo point, the operation, the point taken back unless it succeeded.
  template <typename F>
  void Change(bool& IsSuccess, F AOperation);
  bool AskPort(const TtmrPortViewItem& AItem);
  QString DisplayName(const TtmrPortViewData& APort) const;

  ItmPortRotationView* FView;
  TtmDMWorkbook* FWorkbook;
  ItmOptions* FOptions;
  ItmPortViewTable* FPTD;
};
