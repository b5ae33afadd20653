#include "sheetview/workbook/tmPlaceholderSections.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "ui/grid/tmGridController.h"
#include "ui/tmPopup.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>

TtmPlaceholderSectionView::TtmPlaceholderSectionView(const QString& AName, const QString& ATitle, int AHeight,
                                                     QWidget* parent)
    : TtmGridView(parent), FName(AName) {
  setObjectName(AName);
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(1096, AHeight);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  auto* title = new QLabel(ATitle, this);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  title->setStyleSheet(QStringLiteral("color: maroon;"));
  FSummary = new QLabel(this);
  layout->addWidget(title);
  layout->addWidget(FSummary);
  layout->addStretch(1);
}

void TtmPlaceholderSectionView::Refresh() {
  TtmGridView::Refresh();
  TtmLog::Debug("Refresh %s (%d)", {FName, RefreshSequence()}, FName);
}

void TtmPlaceholderSectionView::FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
  setFocus();
  TtmGridView::FocusCell(Key, Shift, ARecordIndex, AItemIndex);
}

bool TtmPlaceholderSectionView::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress && OnBoundKey()) {
    int code = tmGridKey::FromKeyEvent(*static_cast<QKeyEvent*>(event));
    if (code != 0 && code != tmGridKey::Home && code != tmGridKey::End) {
      OnBoundKey()(code, static_cast<QKeyEvent*>(event)->modifiers(), 0, 0);
      event->accept();
      return true;
    }
  }
  return TtmGridView::event(event);
}

void TtmPlaceholderSectionView::SetSummary(const QString& AText) { FSummary->setText(AText); }

namespace {

// The view and the view model shared by the three stand-ins, and the wiring
// of the view's focus and bound keys to the window.
template <class TBase>
class TPlaceholderSection : public TBase {
 public:
  TPlaceholderSection(TtmWorkbookForm* AForm, QWidget* AParent, const QString& AName, const QString& ATitle,
                      int AHeight)
      : FView(new TtmPlaceholderSectionView(AName, ATitle, AHeight, AParent)) {
    FView->OnFocus = [AForm](TtmGridView* ASender) { AForm->SectionFocus(ASender); };
    TtmGridView* view = FView;
    FView->SetOnBoundKey([AForm, view](int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
      AForm->SectionBoundKey(view, Key, AItemIndex, ARecordIndex, Shift);
    });
  }
  TtmGridView* View() const override { return FView; }
  void CreatePresenter(TtmDMWorkbook* AWorkbook) override { FViewModel = AWorkbook->SheetViewModel(); }
  void FreePresenter() override { FViewModel = nullptr; }
  void ApplyFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) override {
    FView->CurrencyFormat = ACurrencyFormat;
    FView->EditFormat = AEditFormat;
    FView->DecimalPlace = ADecimalPlace;
  }

 protected:
  // One undo point before the operation, taken back when it fails.
  void Operation(const std::function<bool()>& AOperation, bool& IsSuccess) {
    IsSuccess = false;
    if (!FViewModel) return;
    FViewModel->PushUndoPoint(QString());
    IsSuccess = AOperation();
    if (!IsSuccess) {
      FViewModel->PopUndoPoint();
      TtmPopup::MsgError(GlobalError, true);
    }
  }

  TtmPlaceholderSectionView* FView;
  TtmSheetViewModel* FViewModel = nullptr;
};

class TPlaceholderVessel : public TPlaceholderSection<ItmVesselSection> {
 public:
  using TPlaceholderSection::TPlaceholderSection;
  TtmGridView* DoConsView() const override { return FView; }
  void FocusFirstCell() override { FView->SetFocus(); }
  void UpdateView() override {
    if (!FViewModel) return;
    FView->Refresh();
  }
};

class TPlaceholderCargo : public TPlaceholderSection<ItmCargoSection> {
 public:
  using TPlaceholderSection::TPlaceholderSection;
  void UpdateView() override {
    if (!FViewModel) return;
    FView->SetSummary(QStringLiteral("%1 cargo lines").arg(FViewModel->GetCargoItemCount()));
    FView->Refresh();
  }
  void AddItem(bool& IsSuccess) override {
    Operation([this] { return FViewModel->AppendCargoItem(); }, IsSuccess);
  }
  void InsertItem(int ARecordIndex, bool& IsSuccess) override {
    Operation([this, ARecordIndex] { return FViewModel->InsertCargoItem(ARecordIndex); }, IsSuccess);
  }
  void ClearItem(int ARecordIndex, bool& IsSuccess) override {
    Operation([this, ARecordIndex] { return FViewModel->ClearCargoItem(ARecordIndex); }, IsSuccess);
  }
  void DeleteItem(int ARecordIndex, bool& IsSuccess) override {
    Operation([this, ARecordIndex] { return FViewModel->DeleteCargoItem(ARecordIndex); }, IsSuccess);
  }
  void MoveUpItem(int ARecordIndex, bool& IsSuccess) override {
    Operation([this, ARecordIndex] { return FViewModel->MoveCargoItem(ARecordIndex, ARecordIndex - 1); }, IsSuccess);
  }
  void MoveDownItem(int ARecordIndex, bool& IsSuccess) override {
    Operation([this, ARecordIndex] { return FViewModel->MoveCargoItem(ARecordIndex, ARecordIndex + 1); }, IsSuccess);
  }
  void ClearItems(bool& IsSuccess) override {
    Operation([this] { return FViewModel->ClearCargoItems(); }, IsSuccess);
  }
  void HideFocusPortBox() override {}
  int ViewHeight() const override { return FView->height(); }
  void ChangeItem(const TtmrCargoViewItem& AItem) override {
    if (!FViewModel) return;
    FViewModel->PushUndoPoint(QString());
    FViewModel->SetCargoItem(AItem.ItemID.GetItemID(), AItem);
  }
  bool SyncPortAndCargo() override {
    if (!FViewModel) return false;
    const TtmrSyncTryDataSet trial = FViewModel->TrySynchonize();
    if (trial.TryResult != TtmeSyncTryResult::tmeStsAvailable) return false;
    bool ok = false;
    Operation([this, &trial] { return FViewModel->ExecuteSyncPortAndCargo(trial); }, ok);
    return ok;
  }
  bool ASyncPortAndCargo() override {
    if (!FViewModel) return false;
    FViewModel->PushUndoPoint(QString());
    return FViewModel->ExecuteASyncPortAndCargo();
  }
  bool GetFocusLoadingPortItem(TtmrCargoViewItem&) override { return false; }
  bool GetFocusDischargingPortItem(TtmrCargoViewItem&) override { return false; }
  void ShowLoadingPortBox(int) override {}
  void ShowDischargingPortBox(int) override {}
};

class TPlaceholderPort : public TPlaceholderSection<ItmPortSection> {
 public:
  using TPlaceholderSection::TPlaceholderSection;
  void UpdateView() override {
    if (!FViewModel) return;
    FView->SetSummary(QStringLiteral("%1 port lines").arg(FViewModel->GetPortItemCount()));
    FView->Refresh();
  }
  void AddItem(bool& IsSuccess) override {
    Operation([this] { return FViewModel->AppendPortItem(); }, IsSuccess);
  }
  void InsertItem(int ARecordIndex, bool& IsSuccess) override {
    Operation([this, ARecordIndex] { return FViewModel->InsertPortItem(ARecordIndex); }, IsSuccess);
  }
  void ClearItem(int ARecordIndex, bool& IsSuccess) override {
    Operation([this, ARecordIndex] { return FViewModel->ClearPortItem(ARecordIndex); }, IsSuccess);
  }
  void DeleteItem(int ARecordIndex, bool& IsSuccess) override {
    Operation([this, ARecordIndex] { return FViewModel->DeletePortItem(ARecordIndex); }, IsSuccess);
  }
  void MoveUpItem(int ARecordIndex, bool& IsSuccess) override {
    Operation([this, ARecordIndex] { return FViewModel->MovePortItem(ARecordIndex, ARecordIndex - 1); }, IsSuccess);
  }
  void MoveDownItem(int ARecordIndex, bool& IsSuccess) override {
    Operation([this, ARecordIndex] { return FViewModel->MovePortItem(ARecordIndex, ARecordIndex + 1); }, IsSuccess);
  }
  void ClearItems(bool& IsSuccess) override {
    Operation([this] { return FViewModel->ClearPortItems(); }, IsSuccess);
  }
  void HideFocusPortBox() override {}
  int ViewHeight() const override { return FView->height(); }
  void ChangeItem(const TtmrPortViewItem& AItem) override {
    if (!FViewModel) return;
    FViewModel->PushUndoPoint(QString());
    FViewModel->SetPortItem(AItem.ItemID.GetItemID(), AItem);
  }
  TtmrPortResultViewSet GetPortDataSet() override {
    if (!FViewModel) {
      TtmrPortResultViewSet empty;
      empty.Init();
      return empty;
    }
    return FViewModel->GetPortDataSet();
  }
  void SetPortDataSet(const TtmrPortResultViewSet& ASet) override {
    if (!FViewModel || !FViewModel->BeginUpdate()) return;
    FViewModel->PortHandler()->SetResultSet(ASet);
    FViewModel->EndUpdate(true);
  }
  bool GetFocusPortItem(TtmrPortViewItem&) override { return false; }
  void ShowFocusPortBox(int) override {}
};

}  // namespace

std::unique_ptr<ItmVesselSection> TtmCreatePlaceholderVesselSection(TtmWorkbookForm* AForm, QWidget* AParent) {
  return std::make_unique<TPlaceholderVessel>(AForm, AParent, QStringLiteral("VesselParticularView"),
                                              QStringLiteral("Vessel Particular"), 210);
}

std::unique_ptr<ItmCargoSection> TtmCreatePlaceholderCargoSection(TtmWorkbookForm* AForm, QWidget* AParent) {
  return std::make_unique<TPlaceholderCargo>(AForm, AParent, QStringLiteral("CargoView"), QStringLiteral("Cargo"),
                                             120);
}

std::unique_ptr<ItmPortSection> TtmCreatePlaceholderPortSection(TtmWorkbookForm* AForm, QWidget* AParent) {
  return std::make_unique<TPlaceholderPort>(AForm, AParent, QStringLiteral("PortRotationView"),
                                            QStringLiteral("Port Rotation"), 160);
}
