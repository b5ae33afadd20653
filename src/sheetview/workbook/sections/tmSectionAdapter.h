#pragma once
// What the window's section adapters share: a view that keeps the size it
// chose, the wiring of a section grid's focus, bound keys and row operations
// to the window, and the common part of the two row sections.

#include <QSize>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "sheetview/workbook/tmWorkbookForm.h"

// The view sizes itself (to its rows); the window's panel follows that size,
// so the panel's layout keeps the view at the size it chose instead of
// stretching it (which would make the view resize itself again).
template <class TView>
class TtmSelfSizedView : public TView {
 public:
  using TView::TView;
  QSize sizeHint() const override { return this->size(); }
  QSize minimumSizeHint() const override { return {0, this->height()}; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    this->updateGeometry();
    TView::resizeEvent(event);
  }
};

// The view's focus and bound keys go to the window's section routing.
template <class TView>
void TtmWireSectionFocusAndKeys(TView* AView, TtmWorkbookForm* AForm) {
  AView->OnFocus = [AForm](TtmGridView* ASender) { AForm->SectionFocus(ASender); };
  TtmGridView* view = AView;
  AView->SetOnBoundKey([AForm, view](int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
    AForm->SectionBoundKey(view, Key, AItemIndex, ARecordIndex, Shift);
  });
}

// The view's seven row operations go to one of the window's row-operation
// handlers (cargo or port rotation).
template <class TView>
void TtmWireSectionRowOperations(TView* AView, TtmWorkbookForm* AForm,
                                 void (TtmWorkbookForm::*AHandler)(TtmeRowOperation, int, bool&)) {
  auto whole = [AForm, AHandler](TtmeRowOperation AOperation) {
    return [AForm, AHandler, AOperation](bool& IsSuccess) { (AForm->*AHandler)(AOperation, -1, IsSuccess); };
  };
  auto row = [AForm, AHandler](TtmeRowOperation AOperation) {
    return [AForm, AHandler, AOperation](std::int32_t ARecordIndex, bool& IsSuccess) {
      (AForm->*AHandler)(AOperation, ARecordIndex, IsSuccess);
    };
  };
  AView->OnAddItem = whole(TtmeRowOperation::Add);
  AView->OnInsertItem = row(TtmeRowOperation::Insert);
  AView->OnClearItem = row(TtmeRowOperation::Clear);
  AView->OnDeleteItem = row(TtmeRowOperation::Delete);
  AView->OnMoveUpItem = row(TtmeRowOperation::MoveUp);
  AView->OnMoveDownItem = row(TtmeRowOperation::MoveDown);
  AView->OnClearItems = whole(TtmeRowOperation::ClearAll);
}

// What the cargo and port rotation sections share: the view set up for the
// window (its row limits, the window's port table, its events wired to the
// window's routing) and the forwarding of formats, wheel, tips and the seven
// row operations. A row operation without a presenter fails (IsSuccess False).
template <class TInterface, class TView, class TPresenter>
class TtmRowSectionAdapter : public TInterface {
 public:
  TtmGridView* View() const override { return FView; }
  void ApplyFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) override {
    FView->SetFormats(ACurrencyFormat, AEditFormat, ADecimalPlace);
    FView->RefreshCurrencyFormat();
  }
  void ScrollChanged(bool& AUseWheelEvent) override { FView->ScrollChanged(AUseWheelEvent); }
  void SetToolTips(TtmToolTips* AToolTips) override { FView->SetToolTips(AToolTips); }

  void AddItem(bool& IsSuccess) override { Call(IsSuccess, [&] { FPresenter->AddItem(IsSuccess); }); }
  void InsertItem(int ARecordIndex, bool& IsSuccess) override {
    Call(IsSuccess, [&] { FPresenter->InsertItem(ARecordIndex, IsSuccess); });
  }
  void ClearItem(int ARecordIndex, bool& IsSuccess) override {
    Call(IsSuccess, [&] { FPresenter->ClearItem(ARecordIndex, IsSuccess); });
  }
  void DeleteItem(int ARecordIndex, bool& IsSuccess) override {
    Call(IsSuccess, [&] { FPresenter->DeleteItem(ARecordIndex, IsSuccess); });
  }
  void MoveUpItem(int ARecordIndex, bool& IsSuccess) override {
    Call(IsSuccess, [&] { FPresenter->MoveUpItem(ARecordIndex, IsSuccess); });
  }
  void MoveDownItem(int ARecordIndex, bool& IsSuccess) override {
    Call(IsSuccess, [&] { FPresenter->MoveDownItem(ARecordIndex, IsSuccess); });
  }
  void ClearItems(bool& IsSuccess) override { Call(IsSuccess, [&] { FPresenter->ClearItems(IsSuccess); }); }
  void HideFocusPortBox() override { FView->HideFocusPortBox(); }
  int ViewHeight() const override { return FView->height(); }

 protected:
  // AItems: the least and the most rows the window keeps; ARowOperation: the
  // window's handler of the view's row operations.
  TtmRowSectionAdapter(TtmWorkbookForm* AForm, QWidget* AParent, const QString& AName, int AMinItems,
                       int AMaxItems, void (TtmWorkbookForm::*ARowOperation)(TtmeRowOperation, int, bool&))
      : FForm(AForm), FView(new TtmSelfSizedView<TView>(AParent)) {
    FView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FView->setObjectName(AName);
    FView->MinItemCount = AMinItems;
    FView->MaxItemCount = AMaxItems;
    // The window's port table (none: the cells show the names the sheet
    // holds and the list box stays empty).
    FView->SetPTD(AForm->Links().PortListTable, AForm->Links().PortViewTable);
    FView->SetParentForListBox(AParent);
    TtmWireSectionFocusAndKeys(FView, AForm);
    TtmWireSectionRowOperations(FView, AForm, ARowOperation);
  }

  template <class F>
  void Call(bool& IsSuccess, F AOperation) {
    IsSuccess = false;
    if (FPresenter) AOperation();
  }

  TtmWorkbookForm* FForm;
  TView* FView;
  std::unique_ptr<TPresenter> FPresenter;
};
