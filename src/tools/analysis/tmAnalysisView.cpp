// The estimation analyzer's view and the building of its frame.
#include "tools/analysis/tmAnalysisView.h"

#include "common/runtime/tmLog.h"
#include "common/widgets/tmTextCap.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewUtils.h"

#include "tools/frame/tmToolGrid.h"
#include "tools/frame/tmToolIcons.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

const QString kAnalysisViewSource = QStringLiteral("TtmAnalysisView");

constexpr int kAnalysisColumnWidth = 95;
constexpr int kAnalysisRowHeight = 19;
constexpr int kBottomBarHeight = 34;

// Gives the place of a table's rows in FItems. A type without a table gives -1, which ListOf turns
// into a null pointer, so adding and clearing do nothing and counting gives 0.
int ListIndex(TtmeAnalysisType AType) {
  switch (AType) {
    case TtmeAnalysisType::tmeAtFreight: return 0;
    case TtmeAnalysisType::tmeAtHire: return 1;
    case TtmeAnalysisType::tmeAtQuantity: return 2;
    default: return -1;
  }
}

TtmGridColumn AnalysisColumn(const char* ACaption) {
  TtmGridColumn column =
      TtmToolGrid::Column(QString::fromLatin1(ACaption), TtmeGridEditorKind::tmeGekLabel, kAnalysisColumnWidth,
                          Qt::AlignRight);
  // Only the format until the first UpdateFrame, which gives every column the workbook's currency
  // format.
  column.DisplayFormat = QStringLiteral(",0.00");
  return column;
}

}  // namespace

// --- The views --------------------------------------------------------------------

TtmAnalysisCustomView::TtmAnalysisCustomView(QWidget* AParent) : TtmView(AParent) {
  // Both sets start initialised, since the frame may read them before the first load.
  ViewSet.Init();
  InteractiveCalculatorViewSet.Init();
}

const std::vector<TtmrAnalysisViewItem>* TtmAnalysisCustomView::ListOf(TtmeAnalysisType AType) const {
  const int index = ListIndex(AType);
  return index < 0 ? nullptr : &FItems.at(std::size_t(index));
}

// The rows are numbered by the order in which they are added, and that number is the grid row they
// appear in.
void TtmAnalysisCustomView::AddItem(TtmeAnalysisType AType, const TtmrAnalysisViewItem& AItem) {
  if (ListOf(AType)) FItems.at(std::size_t(ListIndex(AType))).push_back(AItem);
}

void TtmAnalysisCustomView::ClearItems(TtmeAnalysisType AType) {
  if (ListOf(AType)) FItems.at(std::size_t(ListIndex(AType))).clear();
}

// On false AItem is left unchanged, so the caller has to look at the result before using it.
bool TtmAnalysisCustomView::GetItem(TtmeAnalysisType AType, int AIndex, TtmrAnalysisViewItem& AItem) const {
  const std::vector<TtmrAnalysisViewItem>* list = ListOf(AType);
  if (!list || AIndex < 0 || AIndex >= int(list->size())) return false;
  AItem = (*list)[std::size_t(AIndex)];
  return true;
}

int TtmAnalysisCustomView::ItemCount(TtmeAnalysisType AType) const {
  const std::vector<TtmrAnalysisViewItem>* list = ListOf(AType);
  return list ? int(list->size()) : 0;
}

TtmAnalysisView::TtmAnalysisView(QWidget* AParent) : TtmAnalysisCustomView(AParent) {
  setObjectName(QStringLiteral("tmAnalysisView"));
  FFrame = new TtmAnalysisFrame(this);
}

void TtmAnalysisView::SetPage(int APageIndex) {
  // The page is noted first; SelectPage then leads to UpdateFrame, which writes the same number
  // again from the tab that is really open.
  PageIndex = APageIndex;
  FFrame->SelectPage(APageIndex);
}

void TtmAnalysisView::InitFocus() { TtmViewUtils::SetFocus(FFrame->cxcbInterval); }

void TtmAnalysisView::Refresh() {
  // The base class goes first, so that its part of the refresh is done before the sequence number
  // is logged and the frame reads the view.
  TtmAnalysisCustomView::Refresh();
  TtmLog::Debug("Refresh AnalysisView (%d)", {RefreshSequence()}, kAnalysisViewSource);
  FFrame->UpdateFrame();
}

// --- The grid's rows --------------------------------------------------------------

const TtmrViewSet* TtmAnalysisGridRows::Cell(int ARecordIndex, int AItemIndex) const {
  // Both indexes are checked because the at calls below would throw on one out of range; null
  // tells the caller that there is no such cell.
  if (ARecordIndex < 0 || ARecordIndex >= kRowCount || AItemIndex < 0 || AItemIndex >= kColumnCount) return nullptr;
  return &Cells.at(std::size_t(ARecordIndex)).at(std::size_t(AItemIndex));
}

// The tables are for reading, so every change is refused whatever the cell.
bool TtmAnalysisGridRows::Change(IGridSurface*, int, int, const QVariant&) { return false; }

// --- The frame --------------------------------------------------------------------

TtmAnalysisFrame::TtmAnalysisFrame(TtmAnalysisView* AView) : QWidget(AView), FView(AView) {
  setObjectName(QStringLiteral("tmAnalysisFrame"));
  cxpcAnalysis = new QTabWidget(this);
  cxpcAnalysis->setObjectName(QStringLiteral("cxpcAnalysis"));
  const char* const captions[] = {" Freight ", " Hire ", " Quantity ", " Interactive "};
  const char* const names[] = {"cxtsFreight", "cxtsHire", "cxtsQuantity", "cxtsInteractive"};
  // The order of the pages is a rule: PageChanged derives the analysis type from the index, and
  // kInteractivePage has to be the last one. The pages are created without a parent because addTab
  // takes them over.
  for (int page = 0; page < 4; ++page) {
    FPages.at(std::size_t(page)) = new QWidget;
    FPages.at(std::size_t(page))->setObjectName(QString::fromLatin1(names[page]));
    cxpcAnalysis->addTab(FPages.at(std::size_t(page)), QString::fromLatin1(captions[page]));
  }
  BuildTables();
  BuildInteractive();
  BuildBottomBar();
  // Connected only now because adding the first tab already sends currentChanged. PageChanged
  // would then run UpdateFrame before the grid, the editors and the bottom bar exist.
  connect(cxpcAnalysis, &QTabWidget::currentChanged, this, &TtmAnalysisFrame::PageChanged);
  // The frame covers the whole view; the view is the form's client area.
  const QSize client(780, 377);
  setGeometry(QRect(QPoint(0, 0), client));
  // The tabs take what the bar leaves: 377 less 34 gives a height of 343.
  cxpcAnalysis->setGeometry(0, 0, client.width(), client.height() - kBottomBarHeight);
  pnlBottom->setGeometry(0, client.height() - kBottomBarHeight, client.width(), kBottomBarHeight);
}

void TtmAnalysisFrame::BuildTables() {
  // The captions stand in the order of TColumn, the order RowCell and CellColour count in.
  FModel = new TtmGridTableModel({AnalysisColumn("Freight"), AnalysisColumn("Quantity"), AnalysisColumn("Revenue"),
                                  AnalysisColumn("Daily Hire"), AnalysisColumn("Total Hire"), AnalysisColumn("C/Base"),
                                  AnalysisColumn("OP. Expense"), AnalysisColumn("Profit/Loss")},
                                 &FRows, this);
  // The single grid starts on the Freight page; UpdateFrame moves it to whichever table tab is
  // opened.
  cxgGrid = new TtmControlledTableView(FPages.at(0));
  TtmToolGrid::Setup(cxgGrid, FModel, &FController, kAnalysisRowHeight);
  cxgGrid->horizontalHeader()->setStretchLastSection(false);
  cxgGrid->horizontalHeader()->setMinimumSectionSize(kAnalysisColumnWidth);
  cxgGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  cxgGrid->horizontalHeader()->setSectionsMovable(false);
  cxgGrid->horizontalHeader()->setSectionsClickable(false);
  for (int item = 0; item < TtmAnalysisGridRows::kColumnCount; ++item) {
    cxgGrid->setColumnWidth(item, kAnalysisColumnWidth);
  }
  cxgGrid->setSortingEnabled(false);
  cxgGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxgGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A table to read: no focus rectangle, no keyboard focus from Tab.
  cxgGrid->setFocusPolicy(Qt::ClickFocus);
  // Without tracking, Qt reports mouse moves only while a button is held. The filter sits on the
  // viewport because that is the widget of an item view that receives them.
  cxgGrid->setMouseTracking(true);
  cxgGrid->viewport()->installEventFilter(this);
  // Every cell shows; none can be edited.
  const auto controlsOf = [](int, int, TtmViewControls& AControls) {
    AControls = TtmViewControls{TtmeViewControl::tmeVcBlockEdit};
  };
  FController.OnGetControls = controlsOf;
  FModel->OnGetControls = controlsOf;
  FModel->Styler = &FStyler;
  FStyler.GridView = cxgGrid;
  // Asked for each cell as it is drawn, so the colours follow the active table without being
  // stored anywhere.
  FStyler.OnGetCellStyleEvent = [this](int r, int i, TtmGridContentStyle& AStyle) {
    const QColor colour = CellColour(r, i);
    if (!colour.isValid()) return;
    AStyle.Color = colour;
    AStyle.ColorAssigned = true;
  };
  // The height is fitted before it is read for setGeometry below.
  cxgGrid->FitHeight();
  // Eight columns of 95 give 760, plus the frame on both sides, so the columns fit without a
  // horizontal scroll bar.
  const int width = TtmAnalysisGridRows::kColumnCount * kAnalysisColumnWidth + 2 * cxgGrid->frameWidth();
  cxgGrid->setGeometry(4, 4, width, cxgGrid->height());
  // Starts with the base row highlighted, before the mouse has been over the grid.
  HoverRow(TtmAnalysisGridRows::kBaseRow);
}

// Builds four groups, one for each figure that can be solved, each with editors for the other
// three and a display of the result. Inputs is indexed by group and position, not by figure;
// InputFigure translates between them.
void TtmAnalysisFrame::BuildInteractive() {
  QWidget* page = FPages.at(TtmAnalysisView::kInteractivePage);
  const char* const groupCaptions[] = {"    Freight    ", "    Quantity    ", "    Hire    ", "    Profit    "};
  const char* const figureCaptions[] = {"Freight", "Quantity", "Hire", "Profit"};
  const char* const groupNames[] = {"cxgbFreight", "cxgbQuantity", "cxgbHire", "cxgbProfit"};
  constexpr int kGroupHeight = 58;
  constexpr int kEditWidth = 110;
  constexpr int kLabelWidth = 56;
  for (int g = 0; g < 4; ++g) {
    auto* group = new QGroupBox(QString::fromLatin1(groupCaptions[g]), page);
    group->setObjectName(QString::fromLatin1(groupNames[g]));
    // A group takes 58 and a gap of 4, so the tops lie at 4, 66, 128 and 190, and the information
    // line follows at 252.
    group->setGeometry(6, 4 + g * (kGroupHeight + 4), 762, kGroupHeight);
    Groups.at(std::size_t(g)) = group;
    // The three inputs from the left, the solved figure on the right.
    for (int p = 0; p < 4; ++p) {
      const int figure = p < 3 ? InputFigure(g, p) : g;
      // A label, its editor and a gap of 14 make a step of 180: the inputs start at 10, 190 and
      // 370. The result would start at 550 and is set off by 40 more, at 590, so it ends at 756
      // inside the group's width of 762.
      const int left = 10 + p * (kLabelWidth + kEditWidth + 14) + (p == 3 ? 40 : 0);
      QLabel* label = TtmToolLayout::Caption(group, QString::fromLatin1(figureCaptions[figure]),
                                             QRect(left, 24, kLabelWidth, 22));
      // Adding 4 skips the "cxgb" of the group's name, so the Quantity label in the first group
      // becomes "lblFreightQuantity".
      label->setObjectName(QStringLiteral("lbl%1%2").arg(QString::fromLatin1(groupNames[g] + 4), label->text()));
      auto* edit = new TtmToolCurrencyEdit(group, 15);
      edit->setGeometry(left + kLabelWidth, 24, kEditWidth, 22);
      edit->setObjectName(QStringLiteral("mvcxce%1%2")
                              .arg(QString::fromLatin1(groupNames[g] + 4), QString::fromLatin1(figureCaptions[figure])));
      if (p < 3) {
        Inputs.at(std::size_t(g)).at(std::size_t(p)) = edit;
        // Profit may run below zero; the others stay at or above it.
        edit->PlusOnly = figure != kFigureProfit;
        // The group and the position are captured by value, as the loop variables are gone when
        // the signal comes.
        connect(edit, &QLineEdit::editingFinished, this, [this, g, p] { InputConfirmed(g, p); });
      } else {
        Results.at(std::size_t(g)) = TtmToolLayout::Calculated(edit);
      }
    }
  }
  // Enter walks the inputs group by group; Left and Right cycle in a group,
  // Up and Down keep the place in the group above or below.
  for (int g = 0; g < 4; ++g) {
    for (int p = 0; p < 3; ++p) {
      TFocusControl& focus = Inputs[g][p]->FocusControl();
      // Adding 2 and taking the rest by 3 is one step back without going negative: position 0
      // leads to 2. Adding 3 by 4 does the same for the groups, so Up from the first group reaches
      // the last.
      focus.mvLeft = Inputs[g][(p + 2) % 3];
      focus.mvRight = Inputs[g][(p + 1) % 3];
      focus.mvUp = Inputs[(g + 3) % 4][p];
      focus.mvDown = Inputs[(g + 1) % 4][p];
      if (TFocusControlOnEnter* enter = focus.FocusControlOnEnter()) {
        enter->GoToNextEditOnEnter = true;
        // After the third input comes the first of the next group, and after the Profit group the
        // Freight group again.
        enter->mvNextEditor = p < 2 ? Inputs[g][p + 1] : Inputs[(g + 1) % 4][0];
      }
    }
  }
  lblInteractiveInfo =
      new QLabel(QStringLiteral("You can change and simulate all other 3 variables to get the one result."), page);
  lblInteractiveInfo->setObjectName(QStringLiteral("lblInteractiveInfo"));
  lblInteractiveInfo->setGeometry(10, 4 + 4 * (kGroupHeight + 4), 740, 20);
}

void TtmAnalysisFrame::BuildBottomBar() {
  pnlBottom = new QWidget(this);
  pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  cxbPrint = new QToolButton(pnlBottom);
  cxbPrint->setObjectName(QStringLiteral("cxbPrint"));
  cxbPrint->setIcon(TtmToolIcons::Printer(cxbPrint->palette()));
  cxbPrint->setToolTip(QStringLiteral("Print"));
  cxbPrint->setGeometry(6, 6, 22, 22);
  imgHint = new QLabel(pnlBottom);
  imgHint->setObjectName(QStringLiteral("imgHint"));
  imgHint->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(20, 20));
  imgHint->setCursor(Qt::PointingHandCursor);
  imgHint->setGeometry(34, 7, 20, 20);
  // A QLabel has no clicked signal, so eventFilter catches the press on it.
  imgHint->installEventFilter(this);
  lblInterval = TtmToolLayout::Caption(pnlBottom, QStringLiteral("Interval"), QRect(64, 6, 48, 22));
  lblInterval->setObjectName(QStringLiteral("lblInterval"));
  cxcbInterval = new TmvcxComboBox(pnlBottom);
  cxcbInterval->setObjectName(QStringLiteral("cxcbInterval"));
  cxcbInterval->setEditable(true);
  cxcbInterval->setInsertPolicy(QComboBox::NoInsert);
  // No completion from the presets: "0" typed stays "0" (completed to 0.25,
  // the next keys went behind a figure the user never typed).
  cxcbInterval->setCompleter(nullptr);
  // The cap of 10 characters is the same count the width is measured for further down.
  TtmTextCap::Set(cxcbInterval->lineEdit(), 10);
  cxcbInterval->setGeometry(114, 6, 90, 22);
  // Room for the ten digits the field takes (the Break Even button moves over
  // by what it needs more): the text's room is the combo box's edit field less
  // the line edit's margins.
  cxcbInterval->ensurePolished();
  QStyleOptionComboBox combo;
  combo.initFrom(cxcbInterval);
  combo.rect = cxcbInterval->rect();
  combo.editable = true;
  const int room = cxcbInterval->style()
                       ->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxEditField, cxcbInterval)
                       .width() - 4;
  // One pixel is added to the width of ten nines. If they measure 70 and the room is 60, the box
  // grows by 11 to 101 and the Break Even button starts at 225; with enough room nothing moves.
  const int grow =
      std::max(0, cxcbInterval->fontMetrics().horizontalAdvance(QString(10, QLatin1Char('9'))) + 1 - room);
  cxcbInterval->resize(90 + grow, 22);
  // Every change of the text goes at once, a typed one as a chosen one.
  connect(cxcbInterval, &QComboBox::currentTextChanged, this, [this] { IntervalChanged(); });
  // While the user types, the refreshes those changes bring leave the text
  // and the caret alone; once the typing ends (Enter, the box left) the box
  // shows the stored interval again where the text is none.
  connect(cxcbInterval->lineEdit(), &QLineEdit::textEdited, this, [this] { FIsTypingInterval = true; });
  connect(cxcbInterval->lineEdit(), &QLineEdit::editingFinished, this, [this] { IntervalTypingEnded(); });
  cxbBreakEven = new QPushButton(QStringLiteral("Break Even Point"), pnlBottom);
  cxbBreakEven->setObjectName(QStringLiteral("cxbBreakEven"));
  cxbBreakEven->setGeometry(214 + grow, 5, 120, 24);
  connect(cxbBreakEven, &QPushButton::clicked, this, [this] { BreakEvenClick(); });
  cxbReset = new QPushButton(QStringLiteral("Reset"), pnlBottom);
  cxbReset->setObjectName(QStringLiteral("cxbReset"));
  cxbReset->setGeometry(592, 5, 86, 24);
  // The callback is looked up at the click, not at connection time, because the form sets it only
  // after the frame has been built. One that was never set makes the button do nothing.
  connect(cxbReset, &QPushButton::clicked, this, [this] {
    if (FView->OnResetClick) FView->OnResetClick();
  });
  cxbClose = new QPushButton(QStringLiteral("Close"), pnlBottom);
  cxbClose->setObjectName(QStringLiteral("cxbClose"));
  cxbClose->setGeometry(686, 5, 86, 24);
  connect(cxbClose, &QPushButton::clicked, this, [this] {
    if (FView->OnCloseClick) FView->OnCloseClick();
  });
  connect(cxbPrint, &QToolButton::clicked, this, [this] {
    if (FView->OnPrintClick) FView->OnPrintClick();
  });
}
