#include "print/preview/WorkbookPrint.h"

#include "print/report/tmReportPage.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewUtils.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kChooserWidth = 379;
constexpr int kChooserHeight = 329;
constexpr int kChooserGridHeight = 291;
constexpr int kChooserButtonWidth = 88;
constexpr int kChooserButtonHeight = 22;
constexpr int kChooserMargin = 8;
// Fifteen rows and the headings fit the grid's 291 px.
constexpr int kChooserRowHeight = 17;

TtmGridColumn ChooserColumn(const QString& ACaption, TtmeGridEditorKind AEditor, int AWidth, Qt::Alignment AAlign,
                            bool AHidden = false) {
  TtmGridColumn column;
  column.Caption = ACaption;
  column.Editor = AEditor;
  column.Width = AWidth;
  column.Alignment = AAlign | Qt::AlignVCenter;
  column.Hidden = AHidden;
  return column;
}

}  // namespace

// --- The rows -----------------------------------------------------------------------

const TtmrViewSet* TtmWorkbookPrintRows::Cell(int ARecordIndex, int AItemIndex) const {
  if (AItemIndex == TtmWorkbookPrintForm::kCheckColumn && ARecordIndex >= SheetCount) return nullptr;
  return TtmGridRows<TtmrWorkbookPrintRow>::Cell(ARecordIndex, AItemIndex);
}

bool TtmWorkbookPrintRows::Change(IGridSurface*, int ARecordIndex, int AItemIndex, const QVariant& AValue) {
  if (AItemIndex != TtmWorkbookPrintForm::kCheckColumn || ARecordIndex < 0 || ARecordIndex >= SheetCount ||
      !OnCheck)
    return false;
  OnCheck(ARecordIndex, AValue.toBool());
  return true;
}

// --- The dialog -----------------------------------------------------------------------

TtmWorkbookPrintForm::TtmWorkbookPrintForm(QWidget* AParent)
    : TtmPrintForm(AParent),
      FModel(new TtmGridTableModel(
          {ChooserColumn(QStringLiteral("No"), TtmeGridEditorKind::tmeGekLabel, 33, Qt::AlignRight),
           ChooserColumn(QString(), TtmeGridEditorKind::tmeGekImageCombo, 32, Qt::AlignHCenter),
           ChooserColumn(QStringLiteral("Voyage Name"), TtmeGridEditorKind::tmeGekLabel, 312, Qt::AlignLeft),
           ChooserColumn(QStringLiteral("UID"), TtmeGridEditorKind::tmeGekLabel, 0, Qt::AlignLeft, true)},
          &FRows, this)),
      FGrid(new TtmControlledTableView(this)),
      FCheckAll(new QCheckBox(this)),
      FPrintButton(new QPushButton(QStringLiteral("Print"), this)),
      FCancelButton(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("WorkbookPrintForm"));
  setWindowTitle(QStringLiteral("Print Multi Sheets"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(QFont(TtmReportPage::FontFamily(), 8));
  setFixedSize(kChooserWidth, kChooserHeight);

  FRows.Cells = {[](TtmrWorkbookPrintRow& R) -> TtmrViewSet& { return R.No; },
                 [](TtmrWorkbookPrintRow& R) -> TtmrViewSet& { return R.Check; },
                 [](TtmrWorkbookPrintRow& R) -> TtmrViewSet& { return R.VoyageName; },
                 [](TtmrWorkbookPrintRow& R) -> TtmrViewSet& { return R.UID; }};
  FRows.OnCheck = [this](int ARow, bool AChecked) { SetRowCheck(ARow, AChecked); };

  FGrid->setObjectName(QStringLiteral("cxgWorkbook"));
  FGrid->verticalHeader()->setDefaultSectionSize(kChooserRowHeight);
  FGrid->horizontalHeader()->setMinimumSectionSize(1);
  FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FGrid->horizontalHeader()->setSectionsMovable(false);
  FGrid->horizontalHeader()->setSortIndicatorShown(false);
  FGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  FGrid->Setup(FModel, &FController);
  FController.SetGridView(FGrid);
  FModel->SetSurface(FGrid);
  for (int column = 0; column < FModel->columnCount(); ++column)
    FGrid->setColumnWidth(column, FModel->Columns()[column].Width);
  FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FGrid->setGeometry(0, 0, kChooserWidth, kChooserGridHeight);
  FGrid->viewport()->installEventFilter(this);
  connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& ACurrent, const QModelIndex& APrevious) {
            if (!FIsFilling && ACurrent.isValid() && ACurrent.row() != APrevious.row()) FlipRow(ACurrent.row());
          });

  FCheckAll->setObjectName(QStringLiteral("CheckAll"));
  connect(FCheckAll, &QCheckBox::toggled, this, &TtmWorkbookPrintForm::CheckAllChanged);

  const int buttonTop = kChooserHeight - kChooserMargin - kChooserButtonHeight;
  FCancelButton->setGeometry(kChooserWidth - kChooserMargin - kChooserButtonWidth, buttonTop, kChooserButtonWidth,
                             kChooserButtonHeight);
  FPrintButton->setGeometry(FCancelButton->x() - 6 - kChooserButtonWidth, buttonTop, kChooserButtonWidth,
                            kChooserButtonHeight);
  FPrintButton->setDefault(true);
  connect(FPrintButton, &QPushButton::clicked, this, [this] {
    CollectCheckedUIDs();
    done(1);
  });
  connect(FCancelButton, &QPushButton::clicked, this, [this] { done(2); });
}

TtmWorkbookPrintForm::~TtmWorkbookPrintForm() = default;

int TtmWorkbookPrintForm::ShowModal(TtmDMWorkbook* AWorkbook, ItmPrintSheetTabs* ASheetTabs, QWidget* AOwner,
                                    QStringList& ASheetUIDs) {
  FWorkbook = AWorkbook;
  FSheetTabs = ASheetTabs;
  FOwner = AOwner;
  FSheetUIDs = &ASheetUIDs;
  TtmWorkbookViewModel* workbook = AWorkbook ? AWorkbook->WorkbookViewModel() : nullptr;
  FRows.SheetCount = workbook ? std::max(0, workbook->GetSheetCount()) : 0;
  setWindowTitle(QStringLiteral("Print Multi Sheets - ") + (AWorkbook ? AWorkbook->WorkbookName() : QString()));
  CreateRows();
  FillRows();
  const int result = TtmPrintForm::ShowModal();
  FSheetUIDs = nullptr;
  return result;
}

void TtmWorkbookPrintForm::CreateRows() {
  FRows.Rows.assign(std::size_t(std::max(FRows.SheetCount, kMinimumRows)), TtmrWorkbookPrintRow());
  for (TtmrWorkbookPrintRow& row : FRows.Rows) {
    row.No.Init();
    row.Check.Init();
    row.VoyageName.Init();
    row.UID.Init();
  }
  FModel->Reload();
}

void TtmWorkbookPrintForm::FillRows() {
  {
    const QSignalBlocker blocker(FCheckAll);
    FCheckAll->setChecked(true);
  }
  if (FSheetTabs) FSheetTabs->UpdateItems();
  for (int i = 0; i < FRows.SheetCount; ++i) {
    TtmrSheetViewSet item;
    // A tab that cannot be read ends the filling.
    if (!FSheetTabs || !FSheetTabs->GetItem(i, item)) break;
    TtmrWorkbookPrintRow& row = FRows.Rows[std::size_t(i)];
    row.No.SetInteger(i + 1);
    row.VoyageName.SetString(item.VoyageName.GetString());
    row.UID.SetString(item.ItemUID.GetItemUID());
    row.Check.SetBoolean(true);
  }
  FModel->Reload();
  // The first row is focused without flipping it.
  FIsFilling = true;
  FController.TryFocus(0, kCheckColumn);
  FIsFilling = false;
}

QVariant TtmWorkbookPrintForm::RowCheck(int ARow) const {
  if (ARow < 0 || ARow >= FRows.SheetCount || ARow >= FRows.RowCount()) return {};
  return FRows.Rows[std::size_t(ARow)].Check.GetBoolean();
}

void TtmWorkbookPrintForm::SetRowCheck(int ARow, bool AChecked) {
  if (ARow < 0 || ARow >= FRows.SheetCount) return;
  FRows.Rows[std::size_t(ARow)].Check.SetBoolean(AChecked);
  const QModelIndex cell = FModel->index(ARow, kCheckColumn);
  emit FModel->dataChanged(cell, cell);
}

void TtmWorkbookPrintForm::FlipRow(int ARow) {
  if (ARow < 0 || ARow >= FRows.SheetCount) return;
  SetRowCheck(ARow, !FRows.Rows[std::size_t(ARow)].Check.GetBoolean());
}

void TtmWorkbookPrintForm::CheckAllChanged(bool AChecked) {
  for (int i = 0; i < FRows.SheetCount; ++i) FRows.Rows[std::size_t(i)].Check.SetBoolean(AChecked);
  if (FRows.SheetCount > 0)
    emit FModel->dataChanged(FModel->index(0, kCheckColumn), FModel->index(FRows.SheetCount - 1, kCheckColumn));
}

void TtmWorkbookPrintForm::CollectCheckedUIDs() {
  if (!FSheetUIDs) return;
  for (int i = 0; i < FRows.SheetCount; ++i) {
    const TtmrWorkbookPrintRow& row = FRows.Rows[std::size_t(i)];
    if (!row.Check.IsEmpty() && row.Check.GetBoolean()) FSheetUIDs->append(row.UID.GetString());
  }
}

bool TtmWorkbookPrintForm::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == FGrid->viewport()) {
    if (AEvent->type() == QEvent::MouseButtonPress) {
      const QModelIndex pressed = FGrid->indexAt(static_cast<QMouseEvent*>(AEvent)->position().toPoint());
      FPressFocusedRow = pressed.isValid() && pressed.row() != FGrid->currentIndex().row();
    } else if (AEvent->type() == QEvent::MouseButtonRelease && FPressFocusedRow) {
      FPressFocusedRow = false;
      const QModelIndex released = FGrid->indexAt(static_cast<QMouseEvent*>(AEvent)->position().toPoint());
      // The focus change flipped the row already.
      if (released.isValid() && released.column() == kCheckColumn) return true;
    }
  }
  return TtmPrintForm::eventFilter(AWatched, AEvent);
}

void TtmWorkbookPrintForm::PlaceCheckAll() {
  QHeaderView* header = FGrid->horizontalHeader();
  const QSize box = FCheckAll->sizeHint();
  const int x = FGrid->frameWidth() + header->sectionViewportPosition(kCheckColumn) +
                (header->sectionSize(kCheckColumn) - box.width()) / 2;
  const int y = FGrid->frameWidth() + (header->height() - box.height()) / 2;
  FCheckAll->setGeometry(FGrid->x() + x, FGrid->y() + y, box.width(), box.height());
  FCheckAll->raise();
}

void TtmWorkbookPrintForm::showEvent(QShowEvent* AEvent) {
  if (FOwner) TtmViewUtils::SetCenterPosition(this, FOwner);
  TtmPrintForm::showEvent(AEvent);
  PlaceCheckAll();
}

void TtmWorkbookPrintForm::done(int AResult) {
  // The rows go when the dialog closes.
  FRows.Rows.clear();
  FRows.SheetCount = 0;
  FModel->Reload();
  TtmPrintForm::done(AResult);
}
