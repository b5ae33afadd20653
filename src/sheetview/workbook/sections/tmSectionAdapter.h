#pragma once
// What the window's section adapters share: a view that keeps the size it
// chose, and the wiring of a section grid's focus, bound keys and row
// operations to the window.

#include <QSize>
#include <QWidget>

#include <cstdint>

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
