#pragma once

// Moves the cargo section between the sheet view model and the cargo view:
// copies the rows and totals in, and turns each row event of the view into
// one undoable operation, asking first where data would be lost (a cargo
// with data, or a port that is also a line of the port rotation). Undo
// points are pushed after any question; a row operation the view model
// refuses withdraws its point. It also switches the synchronisation of cargo
// ports and port rotation on and off.

#include <cstdint>

class ItmCargoView;
class ItmPortViewTable;
class TtmDMWorkbook;
class TtmSheetViewModel;
struct TtmrCargoViewItem;

class TtmCargoPresenter {
 public:
  TtmCargoPresenter(ItmCargoView* AView, TtmDMWorkbook* AWorkbook);

  // The port table the questions name ports with (the library's); none
  // names them "".
  ItmPortViewTable* PTD = nullptr;

  void Refresh();
  void AddItem(bool& IsSuccess);
  void InsertItem(std::int32_t ARecordIndex, bool& IsSuccess);
  void MoveUpItem(std::int32_t ARecordIndex, bool& IsSuccess);
  void MoveDownItem(std::int32_t ARecordIndex, bool& IsSuccess);
  void DeleteItem(std::int32_t ARecordIndex, bool& IsSuccess);
  // The row stays, its contents are cleared.
  void ClearItem(std::int32_t ARecordIndex, bool& IsSuccess);
  void ClearItems(bool& IsSuccess);
  // A changed row; when a deleted port is confirmed the row is written and,
  // without error, recorded in the cargo history. The undo point stays even
  // when the view model records an error: linked port rows may have changed.
  void ChangeItem(const TtmrCargoViewItem& AItem);

  bool ConfirmItemDelete(std::int32_t ARecordIndex);
  bool ConfirmPortDelete(std::int32_t ARecordIndex, bool AIsLoadingDeleted, bool AIsDischargingDeleted);
  // Switching "Sync with Port Rotation" on and off; False with the reason in
  // the global error record (none after a No).
  bool SyncPortAndCargo();
  bool ASyncPortAndCargo();

 private:
  TtmSheetViewModel* ViewModel() const;
  template <typename F>
  void Operation(bool& IsSuccess, F AOperation);

  ItmCargoView* FView;
  TtmDMWorkbook* FWorkbook;
};
