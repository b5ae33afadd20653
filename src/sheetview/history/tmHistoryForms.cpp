/*
 * Builds the history window around a read-only table and runs it as one modal call. ShowModal
 * loads the rows, fits the columns, applies the remembered sizes, waits for the window to close,
 * then saves the sizes and empties the table. That order matters: the remembered widths are
 * compared with the fitted ones, which in turn depend on the rows and the time zone.
 */
#include "sheetview/history/tmHistoryForms.h"

#include "sheetview/history/tmHistoryTableModel.h"
#include "storage/sqldb/tmHistoryReader.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/core/tmRegistry.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Also the least width FitToColumns gives; a remembered width may still be smaller.
constexpr int kDefaultWidth = 1000;
constexpr int kDefaultHeight = 320;
constexpr int kMaximumWidth = 1600;

}  // namespace

TtmHistoryForm::TtmHistoryForm(bool AIsVesselHistory, QWidget* AParent)
    : TtmSubForm(AParent),
      FIsVesselHistory(AIsVesselHistory),
      FGrid(new QTableView(this)),
      FModel(new TtmHistoryTableModel(AIsVesselHistory, this)) {
  setWindowTitle(AIsVesselHistory ? QStringLiteral("Vessel History")
                                  : QStringLiteral("Cargo History"));
  // Part of the registry key built by StoreKey, so a changed name loses the remembered sizes, and
  // a shared one would mix those of the two windows.
  setObjectName(AIsVesselHistory ? QStringLiteral("VesselHistory")
                                 : QStringLiteral("CargoHistory"));
  FGrid->setObjectName(QStringLiteral("HistoryGrid"));
  FGrid->setModel(FModel);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrid->setFocusPolicy(Qt::StrongFocus);
  FGrid->verticalHeader()->hide();
  FGrid->horizontalHeader()->setSectionsMovable(false);
  FGrid->setWordWrap(false);
  // No focus rectangle on the current cell: rows are selected as a whole.
  FGrid->setStyleSheet(QStringLiteral("QTableView { outline: 0; }"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(FGrid);
  resize(kDefaultWidth, kDefaultHeight);
}

// The table model keeps only the pointer, so the port model must stay alive while names are shown.
void TtmHistoryForm::SetPortModel(const TtmPortModel* APortModel) {
  FModel->SetPortModel(APortModel);
}

QString TtmHistoryForm::StoreKey() const {
  return QString::fromLatin1(TtmRegistry::kDefaultSubKey) + QStringLiteral("cxPropertiesStore\\") +
         objectName();
}

int TtmHistoryForm::ShowModal(const QString& AName, const QString& AHistoryDBPath,
                              QWidget* AOwnerForm, const TtmrTimeZoneViewData& ATimeZone) {
  FCenterOver = AOwnerForm;
  // Set before the rows, because a new zone alone does not tell the grid to redraw.
  FModel->SetTimeZone(ATimeZone);
  setWindowTitle((FIsVesselHistory ? QStringLiteral("Vessel History - ")
                                   : QStringLiteral("Cargo History - ")) +
                 AName);
  FModel->SetRows(TtmHistoryReader::Read(
      AHistoryDBPath, FIsVesselHistory ? TtmeHistoryKind::tmeHkVessel : TtmeHistoryKind::tmeHkCargo,
      AName));
  FGrid->resizeColumnsToContents();
  FitToColumns();
  // After the fit, so a remembered window size replaces the fitted one.
  RestoreSizes();
  // The inherited overload without arguments, which the four-argument one would hide but for the
  // using-declaration in the class. It returns when the window closes.
  const int result = ShowModal();
  SaveSizes();
  FModel->SetRows({});
  return result;
}

void TtmHistoryForm::showEvent(QShowEvent* AEvent) {
  TtmSubForm::showEvent(AEvent);
  // An owner that is null or already destroyed leaves the position alone. window() centres over
  // the whole top-level window even when the owner is a control inside it.
  if (FCenterOver) TtmViewUtils::SetFrameCenterPosition(this, FCenterOver->window());
}

void TtmHistoryForm::FitToColumns() {
  // Wide enough for every column at its content width (up to a limit; beyond it the
  // grid scrolls).
  int columns = 0;
  for (int c = 0; c < FModel->columnCount(); ++c) columns += FGrid->columnWidth(c);
  const QMargins margins = layout()->contentsMargins();
  int wanted = columns + margins.left() + margins.right() + 2 * FGrid->frameWidth() +
               FGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // With columns of 1200, margins of 6 and 6, a frame of 1 and a scroll bar of 16, the width is
  // 1230. Columns of 700 give 1000, columns of 1700 give 1600.
  wanted = std::min(wanted, kMaximumWidth);
  resize(std::max(wanted, kDefaultWidth), height());
}

void TtmHistoryForm::RestoreSizes() {
  TtmRegistry store;
  store.SetSubKey(StoreKey());
  if (!store.Open()) return;
  // Width and height are applied only as a pair; the column widths below do not depend on them.
  if (store.IsExist(QStringLiteral("Width")) && store.IsExist(QStringLiteral("Height"))) {
    resize(store.EnsureInteger(QStringLiteral("Width"), width()),
           store.EnsureInteger(QStringLiteral("Height"), height()));
  }
  for (int c = 0; c < FModel->columnCount(); ++c) {
    const QString name = QStringLiteral("Column%1").arg(c);
    if (!store.IsExist(name)) continue;
    // The columns were fitted to this list's figures and captions: a width kept from
    // an earlier, narrower list may widen a column but never cut what it shows.
    const int needed = FGrid->columnWidth(c);
    // With 120 needed, a saved 90 leaves the column at 120 and a saved 150 widens it to 150.
    const int saved = store.EnsureInteger(name, needed);
    if (saved > needed) FGrid->setColumnWidth(c, saved);
  }
  store.Close();
}

// Runs after the window has closed but before the rows are emptied. Fitted widths are saved as
// well as dragged ones: a column saved at 180 opens at 180 for a later list that needs only 120.
void TtmHistoryForm::SaveSizes() {
  TtmRegistry store;
  store.SetSubKey(StoreKey());
  if (!store.Open()) return;
  store.SaveInteger(QStringLiteral("Width"), width());
  store.SaveInteger(QStringLiteral("Height"), height());
  for (int c = 0; c < FModel->columnCount(); ++c) {
    store.SaveInteger(QStringLiteral("Column%1").arg(c), FGrid->columnWidth(c));
  }
  store.Close();
}
