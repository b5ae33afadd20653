// The vessel manager window: its controls, the grid the presenter fills, the
// status bar, the window-size memory, the opening and closing steps and the
// tree file.

#include "vessellist/widgets/mvVLSManager.h"

#include "common/runtime/tmLog.h"
#include "common/system/mvRegUtils.h"
#include "common/system/mvSystemInfo.h"
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "platform/tmAnsiCodePage.h"
#include "platform/tmRegularFile.h"
#include "ui/controls/mvToolTips.h"
#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewUtils.h"
#include "vessellist/mvVLS.h"
#include "vessellist/widgets/mvVLSManagerPresenter.h"
#include "vessellist/widgets/mvVLSManagerRows.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSaveFile>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace {

// The cell style of a Right cell that names a right (clMoneyGreen).
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);

// The "No" column: the row's 1-based position, centred on a grey cell.
class TVLSManagerSeqDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base paint is not called, so this column shows no selection colour. The frame is drawn one
  // pixel smaller because drawRect with a thin pen covers width + 1 pixels: a 25 pixel cell would
  // otherwise spill into its neighbour. The painter is shared between cells, hence save and
  // restore.
  void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    APainter->save();
    APainter->fillRect(AOption.rect, QColor(0xEE, 0xEE, 0xEE));
    APainter->setPen(QColor(0xC0, 0xC0, 0xC0));
    APainter->drawRect(AOption.rect.adjusted(0, 0, -1, -1));
    APainter->setPen(Qt::black);
    APainter->drawText(AOption.rect, Qt::AlignCenter, QString::number(AIndex.row() + 1));
    APainter->restore();
  }
};

TtmGridColumn ManagerColumn(const QString& ACaption, int AWidth, const QString& AFormat = {},
                            Qt::Alignment AAlignment = Qt::AlignLeft | Qt::AlignVCenter, bool AHidden = false) {
  TtmGridColumn column;
  column.Caption = ACaption;
  column.Width = AWidth;
  column.DisplayFormat = AFormat;
  column.Alignment = AAlignment;
  column.Hidden = AHidden;
  column.Editor = TtmeGridEditorKind::tmeGekLabel;
  return column;
}

// The grid's column table, in the order of TVLSManagerForm::TColumn.
QList<TtmGridColumn> ManagerColumns() {
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  // The thirteen entries must stay in step with the enum, because accessors and WriteRow address
  // cells by its values. The ID column is hidden but still filled, since GetFocusedVesselID reads
  // the vessel's ID from it.
  return {ManagerColumn(QStringLiteral("No"), 25, {}, Qt::AlignCenter),
          ManagerColumn(QStringLiteral("Right"), 48, {}, Qt::AlignCenter),
          ManagerColumn(QStringLiteral("ID"), 60, QStringLiteral(",0"), right, true),
          ManagerColumn(QStringLiteral("Vessel Name"), 127),
          ManagerColumn(QStringLiteral("DWT"), 92, QStringLiteral(",0"), right),
          ManagerColumn(QStringLiteral("Draft"), 64, QStringLiteral(",0.00"), right),
          ManagerColumn(QStringLiteral("Flag"), 117),
          ManagerColumn(QStringLiteral("Built"), 52, QStringLiteral("0"), right),
          ManagerColumn(QStringLiteral("Gear Desc."), 149, {}, Qt::AlignLeft | Qt::AlignVCenter, true),
          ManagerColumn(QStringLiteral("LOA"), 64, QStringLiteral(",0.00"), right, true),
          ManagerColumn(QStringLiteral("Beam"), 64, QStringLiteral(",0.00"), right, true),
          ManagerColumn(QStringLiteral("GRT"), 80, QStringLiteral(",0.00"), right),
          ManagerColumn(QStringLiteral("Creator"), 135)};
}

// The rank of a vessel's row: own vessels (and linked ones of another grant) first,
// then "Read", then "Write".
int RightRank(const TmvVesselData& AVessel) {
  // Grant counts only for linked vessels: an unlinked one with "RW" still ranks 0. The rank sets
  // the sort order, the text of the Right cell and its colour.
  if (!AVessel.Linked) return 0;
  if (AVessel.Grant == QLatin1String("R")) return 1;
  if (AVessel.Grant == QLatin1String("RW")) return 2;
  return 0;
}

}  // namespace

const QString TVLSManagerForm::kRegistryKey = QStringLiteral("Software\\Mavrel\\Mavrel Common");

TVLSManagerForm::TVLSManagerForm(QWidget* AOwner)
    : TtmSubForm(AOwner),
      FPresenter(std::make_unique<TmvVLSManagerPresenter>()),
      FRows(std::make_unique<TVLSManagerRows>()),
      FStyler(std::make_unique<TtmGridStyler>()) {
  FPresenter->FView = this;
  FPresenter->FOwner = this;
  setWindowTitle(QStringLiteral("Vessel Manager"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setMinimumSize(kMinWidth, kMinHeight);
  // One accessor per column, added in column order, so that the list index equals the column
  // number. The sequence column gets an empty one because its number is painted from the row
  // position. The lambda copies i, as it outlives the loop.
  for (int i = 0; i < colCount; ++i) {
    if (i == colSEQ) {
      FRows->Cells << TtmGridRows<TVLSManagerRow>::Accessor();
    } else {
      FRows->Cells << [i](TVLSManagerRow& ARow) -> TtmrViewSet& { return ARow.Cells[size_t(i)]; };
    }
  }
  FStyler->OnGetCellStyleEvent = [this](int ARecord, int AItem, TtmGridContentStyle& AStyle) {
    AStyle.TextColor = Qt::black;
    AStyle.TextColorAssigned = true;
    // The range test comes before the row is read, so a record number outside the rows gets only
    // the plain text colour.
    if (AItem == colGrant && ARecord >= 0 && ARecord < RowCount() && FRows->Rows[size_t(ARecord)].Rank > 0) {
      AStyle.Color = kMoneyGreen;
      AStyle.ColorAssigned = true;
    }
  };
  FRefreshTreeTimer = new QTimer(this);
  FRefreshTreeTimer->setInterval(300);
  FRefreshTreeTimer->setSingleShot(true);
  FHintTimer = new QTimer(this);
  FHintTimer->setInterval(kHintPause);
  FHintTimer->setSingleShot(true);
  FDelayOutlookTimer = new QTimer(this);
  FDelayOutlookTimer->setInterval(100);
  FDelayOutlookTimer->setSingleShot(true);
  // The tree is completed with the vessels' folders first; the grid is then refilled only if a
  // node is current.
  connect(FRefreshTreeTimer, &QTimer::timeout, this, [this] {
    SearchVesselList();
    if (FTree->currentItem()) ShowSelectedFolder();
  });
  connect(FHintTimer, &QTimer::timeout, this, &TVLSManagerForm::HintTimerTick);
  connect(FDelayOutlookTimer, &QTimer::timeout, this, &TVLSManagerForm::SendMail);
  FModel = new TtmGridTableModel(ManagerColumns(), FRows.get(), this);
  BuildControls();
  // FGrid is null until BuildControls has run, so the delegate can only be set after it.
  FGrid->setItemDelegateForColumn(colSEQ, new TVLSManagerSeqDelegate(FGrid));
  FHint = new TmvToolTips(this);
  FHint->hide();
  resize(kMinWidth, kMinHeight);
}

TVLSManagerForm::~TVLSManagerForm() {
  // The presenter forgets the window before either goes; the grid lets go of
  // its rows before they go.
  FPresenter->FView = nullptr;
  FPresenter->FOwner = nullptr;
  // Members such as FRows are destroyed before the QWidget base deletes its children. Left to that
  // order, the view and the model would outlive the rows they point to, so both are dealt with by
  // hand here. Deleting the model also takes it out of its parent's child list, so it is not
  // deleted twice.
  FGrid->setModel(nullptr);
  delete FModel;
  FModel = nullptr;
  FGrid = nullptr;
  FTree = nullptr;
}

void TVLSManagerForm::SetVLS(TmvVLS* AVLS) { FPresenter->FVLS = AVLS; }
void TVLSManagerForm::SetSignIn(TmvSignIn* ASignIn) { FPresenter->FSignIn = ASignIn; }
void TVLSManagerForm::SetIsHideVesselHireCEVILOHC(bool AValue) { FPresenter->SetIsHideVesselHireCEVILOHC(AValue); }

void TVLSManagerForm::SetIsSelectMode(bool AValue) {
  FIsSelectMode = AValue;
  FPresenter->SetIsSelectMode(AValue);
  if (AValue) Action(QStringLiteral("acSelectData"))->setVisible(true);
}

// --- The grid ------------------------------------------------------------------------

void TVLSManagerForm::ReloadModel() {
  // The focus is put back by row number, not by vessel. If the list is now shorter than that, no
  // cell is set.
  const int current = FGrid->currentIndex().row();
  FModel->Reload();
  if (current >= 0 && current < RowCount()) FGrid->setCurrentIndex(FModel->index(current, colVesselName));
}

// An empty list counts as ordered, so the flag is dropped with the rows. Within a batch the model
// is reloaded by EndUpdate instead.
void TVLSManagerForm::ClearVessels() {
  FRows->Rows.clear();
  FRowsUnordered = false;
  if (FUpdateDepth == 0) FModel->Reload();
}

// Batches may nest: two calls here and two of EndUpdate take the depth through 1, 2, 1, 0, and
// only the last step orders and shows the rows.
void TVLSManagerForm::BeginUpdate() {
  if (FUpdateDepth++ == 0) FGrid->setUpdatesEnabled(false);
}

void TVLSManagerForm::EndUpdate() {
  // A call without a matching BeginUpdate is ignored, which keeps the depth from going below zero.
  if (FUpdateDepth == 0) return;
  if (--FUpdateDepth > 0) return;
  // The rows are ordered before the model is reloaded, and the first row is focused only after
  // that, when its index is valid. The depth is already 0 here, so FocusFirstVessel acts instead
  // of deferring again. Painting comes back last, so no half-done state is drawn.
  OrderRows();
  ReloadModel();
  if (FFocusFirstPending) {
    FFocusFirstPending = false;
    FocusFirstVessel();
  }
  FGrid->setUpdatesEnabled(true);
}

// ARow must be a valid row; it is not checked. Without AWithGrant the Right cell and the rank stay
// as they were, so rewriting a row cannot upset the rank order.
void TVLSManagerForm::WriteRow(int ARow, const TmvVesselData& AVessel, bool AWithGrant) {
  TVLSManagerRow& row = FRows->Rows[size_t(ARow)];
  if (AWithGrant) {
    TtmrViewSet& grant = row.Cells[colGrant];
    // Cleared first, because rank 0 writes no text and an earlier "Read" or "Write" would remain.
    grant.SetNull();
    row.Rank = RightRank(AVessel);
    if (row.Rank == 1) grant.SetString(QStringLiteral("Read"));
    if (row.Rank == 2) grant.SetString(QStringLiteral("Write"));
  }
  row.Cells[colID].SetInteger(AVessel.ID);
  row.Cells[colVesselName].SetString(AVessel.MV);
  // The cast drops the decimals: 52000.7 is stored as 52000.
  row.Cells[colDWT].SetInteger(std::int32_t(AVessel.DWT));
  row.Cells[colBuilt].SetInteger(std::int32_t(AVessel.Built));
  row.Cells[colFlag].SetString(AVessel.Flag);
  row.Cells[colGearDesc].SetString(AVessel.GearDesc);
  row.Cells[colLOA].SetFloat(AVessel.LOA);
  row.Cells[colBeam].SetFloat(AVessel.Beam);
  row.Cells[colDraft].SetFloat(AVessel.Draft);
  row.Cells[colGRT].SetFloat(AVessel.GRT);
  row.Cells[colCreator].SetString(AVessel.UserName);
}

void TVLSManagerForm::AddVessel(TmvVesselData* AVessel) {
  if (!AVessel) return;
  auto& rows = FRows->Rows;
  if (FUpdateDepth > 0) {
    // In a batch the row is appended and the batch's end orders the rows once.
    rows.emplace_back();
    WriteRow(int(rows.size()) - 1, *AVessel, true);
    // Comparing each new row with the one before it is enough, as rows are in order when every
    // neighbouring pair is. Ranks 0, 1, 0 set the flag at the third row.
    if (rows.size() > 1 && rows[rows.size() - 2].Rank > rows.back().Rank) FRowsUnordered = true;
    return;
  }
  // The rows are ordered by Right; a new row goes after every row of its rank.
  OrderRows();
  // The binary search needs rows in rank order, which OrderRows has just ensured. With ranks 0, 0,
  // 1, 2 a new row of rank 0 goes to index 2 and one of rank 1 to index 3.
  const auto at = std::upper_bound(rows.begin(), rows.end(), RightRank(*AVessel),
                                   [](int ARank, const TVLSManagerRow& ARow) { return ARank < ARow.Rank; });
  // Taken before the insert, which invalidates the iterator.
  const int index = int(at - rows.begin());
  rows.insert(at, TVLSManagerRow());
  WriteRow(index, *AVessel, true);
  ReloadModel();
}

// Const, with a mutable flag, so that readers such as CellText and RowIDs can order the rows on
// demand. Every method that reads rows by position calls it first, even in the middle of a batch.
void TVLSManagerForm::OrderRows() const {
  if (!FRowsUnordered) return;
  // Stable: list order stays within each rank, as if each row had been put in place.
  std::stable_sort(FRows->Rows.begin(), FRows->Rows.end(),
                   [](const TVLSManagerRow& A, const TVLSManagerRow& B) { return A.Rank < B.Rank; });
  FRowsUnordered = false;
}

void TVLSManagerForm::UpdateFocusedVessel(TmvVesselData* AVessel) {
  OrderRows();
  const int row = FGrid->currentIndex().row();
  if (!AVessel || row < 0 || row >= RowCount()) return;
  // The vessel's ID is not compared with the row's, so the caller must pass the vessel that
  // belongs to the focused row.
  WriteRow(row, *AVessel, false);
  if (FUpdateDepth == 0) ReloadModel();
}

void TVLSManagerForm::FocusFirstVessel() {
  // During a batch the final order is not known yet, so the wish is only noted and EndUpdate
  // carries it out.
  if (FUpdateDepth > 0) {
    FFocusFirstPending = true;
    return;
  }
  FGrid->clearSelection();
  if (RowCount() == 0) return;
  FGrid->setCurrentIndex(FModel->index(0, colVesselName));
  FGrid->selectRow(0);
}

void TVLSManagerForm::AdjustSize() {
  // With the minimum of 950 by 530 set in the constructor, both widths and the height 523 give
  // way, and the result is 950 by 530.
  const int width = RowCount() >= 25 ? 930 : 913;
  // The minimum size raises both.
  resize(std::max(width, minimumWidth()), std::max(523, minimumHeight()));
}

void TVLSManagerForm::ShowTotal() {
  TtmViewData count;
  count.SetInteger(RowCount());
  FStatus[0]->setText(QStringLiteral("Total : ") + TtmViewUtils::FormatFloat(QStringLiteral("#,##0"), count));
}

void TVLSManagerForm::ShowVesselOwner(TmvVesselData* AVessel) {
  if (AVessel && AVessel->Linked) {
    // The arg call with several strings fills all places in one pass, so a "%2" inside a user id
    // is not taken for a place.
    FStatus[1]->setText(QStringLiteral("%1 (%2, %3)").arg(AVessel->UserID, AVessel->UserName, AVessel->UserEmail));
  } else {
    FStatus[1]->clear();
  }
}

int TVLSManagerForm::GetFocusedVesselID() {
  OrderRows();
  const int row = FGrid->currentIndex().row();
  // -1 stands for no focused row as well as for a row without an ID; callers test for a negative
  // value.
  if (row < 0 || row >= RowCount()) return -1;
  const TtmrViewSet& id = FRows->Rows[size_t(row)].Cells[colID];
  return id.IsEmpty() ? -1 : id.GetInteger();
}

int TVLSManagerForm::RowCount() const { return FRows->RowCount(); }

QString TVLSManagerForm::CellText(int ARow, int AColumn) const {
  if (ARow < 0 || ARow >= RowCount()) return {};
  OrderRows();
  // This column has no stored cell, so its text is worked out here just as the delegate paints it.
  if (AColumn == colSEQ) return QString::number(ARow + 1);
  return FModel->data(FModel->index(ARow, AColumn), Qt::DisplayRole).toString();
}

QList<int> TVLSManagerForm::RowIDs() const {
  OrderRows();
  QList<int> ids;
  for (const TVLSManagerRow& row : FRows->Rows) ids << row.Cells[colID].GetInteger();
  return ids;
}

TmvVesselData* TVLSManagerForm::FocusedVessel() const {
  // The interface declares the method non-const, but all it may change is the row order, through
  // OrderRows, which is const itself.
  const int id = const_cast<TVLSManagerForm*>(this)->GetFocusedVesselID();
  return id < 0 ? nullptr : FPresenter->GetVessel(id);
}

void TVLSManagerForm::SelectedRowsChanged() {
  const int id = GetFocusedVesselID();
  if (id >= 0) FPresenter->ShowVesselOwner(id);
}

// --- Opening and closing ------------------------------------------------------------

void TVLSManagerForm::showEvent(QShowEvent* event) {
  TtmSubForm::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. The flag keeps a later show from opening twice; done() clears it, so the form can be
  // opened again.
  if (event->spontaneous() || FIsOpened) return;
  FIsOpened = true;
  OpenWindow();
}

void TVLSManagerForm::CreateTreeFolder() {
  const QString folder = TmvSystemInfo::GetApplicationDataDir();
  // The name is appended without a separator, so the folder must already end in one. mkpath also
  // succeeds if the folder exists.
  if (!folder.isEmpty()) QDir().mkpath(folder + QStringLiteral("Mavrel"));
}

void TVLSManagerForm::LoadTreeFile() {
  const QString file = TreeFileName(FPresenter->GetUserID());
  // No file is the normal case at a user's first opening; SearchVesselList then makes the tree.
  if (file.isEmpty() || !QFile::exists(file)) return;
  // Only a regular file is read: the tree is then made from the vessels' folders.
  QByteArray bytes;
  QString why;
  if (!tmplatform::ReadRegularFile(file, bytes, &why)) {
    TtmLog::Warn(QStringLiteral("The folder tree file cannot be read: ") + why, QStringLiteral("TVLSManagerForm"));
    return;
  }
  TTreeLines lines;
  QString error;
  if (ParseTreeFile(bytes, lines, error)) {
    SetTreeLines(lines);
    return;
  }
  // A damaged file does not keep the user out: the tree is made from the
  // vessels' folders and the file is written anew at close.
  FTree->clear();
  // A zero timer holds the box back until control returns to the event loop, so the opening steps
  // are not stopped halfway by it. The text is copied because the local is gone by then, and the
  // call is dropped if the window is destroyed first.
  QTimer::singleShot(0, this, [this, error] { mvUtilsForUI::ShowMessageBox(error, 1, this); });
}

void TVLSManagerForm::OpenWindow() {
  // The order matters: the saved tree is loaded before SearchVesselList completes it, a node must
  // be current before its folder is shown, and the size is restored before centring, which depends
  // on it.
  CreateTreeFolder();
  LoadTreeFile();
  SearchVesselList();
  if (isVisible()) FTree->setFocus();
  if (FTree->topLevelItemCount() > 0) FTree->setCurrentItem(FTree->topLevelItem(0));
  FPages->setCurrentIndex(0);
  ShowSelectedFolder();
  RestoreSize();
  if (parentWidget()) mvUtilsForUI::CenterFormOnControl(this, parentWidget()->window());
  mvUtilsForUI::EnsureFormOnScreen(this);
}

void TVLSManagerForm::RestoreSize() {
  // A missing value keeps the current width or height, each on its own. A failing registry only
  // costs the remembered size, and a stored width below the minimum, say 800, is raised to 950 by
  // resize.
  try {
    int width = this->width();
    int height = this->height();
    if (mvRegUtils::RegValueExists(kRegistryKey, QStringLiteral("VesselManagerWidth")))
      width = mvRegUtils::RegReadInteger(kRegistryKey, QStringLiteral("VesselManagerWidth"), kMinWidth);
    if (mvRegUtils::RegValueExists(kRegistryKey, QStringLiteral("VesselManagerHeight")))
      height = mvRegUtils::RegReadInteger(kRegistryKey, QStringLiteral("VesselManagerHeight"), kMinHeight);
    resize(width, height);
  } catch (const std::exception& e) {
    TtmLog::Warn(QStringLiteral("The vessel manager's size is not restored: ") + QString::fromLocal8Bit(e.what()),
                 QStringLiteral("TVLSManagerForm"));
  }
}

void TVLSManagerForm::done(int r) {
  // Saves only after a real opening, so closing a form that was never shown does not overwrite the
  // tree file with an empty tree.
  if (FIsOpened) SaveOnClose();
  FIsOpened = false;
  FHint->HideToolTips();
  TtmSubForm::done(r);
}

void TVLSManagerForm::SaveOnClose() {
  // The size has its own try block, so a registry failure does not keep the tree from being saved.
  try {
    mvRegUtils::RegWriteInteger(kRegistryKey, QStringLiteral("VesselManagerWidth"), width());
    mvRegUtils::RegWriteInteger(kRegistryKey, QStringLiteral("VesselManagerHeight"), height());
  } catch (const std::exception& e) {
    TtmLog::Warn(QStringLiteral("The vessel manager's size is not kept: ") + QString::fromLocal8Bit(e.what()),
                 QStringLiteral("TVLSManagerForm"));
  }
  CreateTreeFolder();
  const QString file = TreeFileName(FPresenter->GetUserID());
  if (file.isEmpty()) return;
  // QSaveFile writes to a temporary file and replaces the target only in commit(). If opening or
  // writing fails, commit() is not reached and the previous tree file stays whole.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(FormatTreeFile(TreeLines())) < 0 || !out.commit()) {
    TtmLog::Warn(QStringLiteral("The folder tree file is not written: ") + out.errorString(),
                 QStringLiteral("TVLSManagerForm"));
  }
}

// --- Tree file ----------------------------------------------------------------------------

QString TVLSManagerForm::TreeFileName(const QString& AUserID) {
  // The vessel cache's name with the tree's extension: the same plain-name rule.
  QString name = TmvVLS::VesselFileName(AUserID.trimmed());
  if (name.isEmpty()) return {};
  // Relies on the name ending in a dot and a three-letter extension. The empty name is returned
  // before this, or the result would be a bare ".vt1".
  name.chop(4);
  return name + QStringLiteral(".vt1");
}

bool TVLSManagerForm::ParseTreeFile(const QByteArray& ABytes, TTreeLines& ALines, QString& AError) {
  ALines.clear();
  QString text;
  if (ABytes.startsWith("\xEF\xBB\xBF")) {
    text = QString::fromUtf8(ABytes.mid(3));
  } else if (ABytes.startsWith("\xFF\xFE") || ABytes.startsWith("\xFE\xFF")) {
    QStringDecoder decoder(ABytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    text = decoder.decode(ABytes.mid(2));
  } else {
    text = tmplatform::AnsiToString(ABytes);
  }
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // previousLevel is the raw indent of the last line, depth the node level that is stored. Indents
  // 2, 3, 1 give depths 0, 1 and 0: the first line always starts at 0, the second adds 3 - 2, and
  // the third would be -1 and is raised to 0.
  int previousLevel = 0;
  int depth = -1;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    int level = 0;
    while (level < line.size() && (line[level] == QLatin1Char('\t') || line[level] == QLatin1Char(' '))) ++level;
    const QString caption = line.mid(level).trimmed();
    // Blank lines are skipped before the level check, so their indent does not count as a previous
    // level.
    if (caption.isEmpty()) continue;
    if (depth < 0) {
      depth = 0;  // the first line is a top-level node
    } else if (level > previousLevel + 1) {
      // An indent of 3 after one of 1 has no parent at 2. The nodes read so far are dropped, so
      // the caller never gets half a tree.
      AError = QStringLiteral("Invalid level (%1) for item \"%2\"").arg(level).arg(caption);
      ALines.clear();
      return false;
    } else {
      depth = std::max(0, depth + level - previousLevel);
    }
    previousLevel = level;
    ALines << qMakePair(depth, caption);
  }
  // A file with no captions is valid and gives no nodes.
  return true;
}

QByteArray TVLSManagerForm::FormatTreeFile(const TTreeLines& ALines) {
  QByteArray bytes("\xEF\xBB\xBF");
  for (const auto& [level, caption] : ALines) {
    // Captions are trimmed because ParseTreeFile would count a leading blank or tab as a further
    // level.
    bytes += QString(level, QLatin1Char('\t')).toUtf8() + caption.trimmed().toUtf8() + "\r\n";
  }
  return bytes;
}

TVLSManagerForm::TTreeLines TVLSManagerForm::TreeLines() const {
  TTreeLines lines;
  // A parent is listed before its children, the order in which indents alone are enough to rebuild
  // the tree. std::function is used because the walk has to call itself by name.
  std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* AItem, int ALevel) {
    lines << qMakePair(ALevel, AItem->text(0));
    for (int i = 0; i < AItem->childCount(); ++i) walk(AItem->child(i), ALevel + 1);
  };
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) walk(FTree->topLevelItem(i), 0);
  return lines;
}
