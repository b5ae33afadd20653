// The workbook window's components: the scroll box with the sheet panel and
// its four section panels, the cargo and port control strips, the result-area
// buttons, the read-only banner, the status bar, the smooth resizers, the
// delayed first-show processor and the F10 short-cut.

#include "sheetview/workbook/tmWorkbookForm.h"
#include "sheetview/tmSectionViewIntf.h"
#include "ui/grid/tmGridColumnFit.h"
#include "sheetview/workbook/tmWorkbookFormTexts.h"

#include "ui/controls/tmcxControls.h"
#include "ui/helpers/tmDelayedProcessor.h"
#include "ui/helpers/tmSmoothResizer.h"
#include "ui/panels/mvGradationPanel.h"
#include "ui/panels/tmPanels.h"
#include "ui/controls/mvToolTips.h"
#include "ui/tips/tmToolTips.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Floor for the height of the sheet panel, used twice: as its minimum size when it is built, and
// in FitSheetPanel when the stacked sections come out shorter.
constexpr int kSheetPanelMinHeight = 445;

// A width of 0 sets no minimum, so the label is as wide as its text asks; panel 6 is made that
// way.
QLabel* StatusLabel(int AWidth, QWidget* AParent) {
  auto* label = new QLabel(AParent);
  label->setAlignment(Qt::AlignCenter);
  if (AWidth > 0) label->setMinimumWidth(AWidth);
  return label;
}

}  // namespace

// --- Components ----------------------------------------------------------------

void TtmWorkbookForm::BuildComponents() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setCentralWidget(central);

  // The scroll area must not resize its content: FitSheetPanel sets the sheet panel's size itself,
  // and scroll bars appear when the window is smaller than that.
  FScrollBox = new QScrollArea(central);
  FScrollBox->setWidgetResizable(false);
  FScrollBox->setFrameShape(QFrame::NoFrame);
  // Made without a parent because setWidget below hands it to the scroll area, which then owns and
  // deletes it.
  FSheetPanel = new TtmBackgroundPanel();
  FSheetPanel->setObjectName(QStringLiteral("SheetPanel"));
  FSheetPanel->setMinimumSize(tmworkbookform::kSheetPanelMinWidth, kSheetPanelMinHeight);
  FScrollBox->setWidget(FSheetPanel);
  // Events of a scroll area's visible region arrive at its viewport, not at the scroll area, so
  // the filter has to sit there.
  FScrollBox->viewport()->installEventFilter(this);
  // The stretch of 1 gives the scroll box the height left over, while the banner added further
  // down keeps its fixed height.
  layout->addWidget(FScrollBox, 1);

  // Makes a section panel as a direct child of the sheet panel, which has no layout of its own.
  // The panels therefore stay where they are until FitSheetPanel stacks them, and a change of a
  // section's height needs that call again. The window also filters the events of each panel.
  const auto makePanel = [this](const QString& AName) {
    auto* panel = new TtmBackgroundPanel(FSheetPanel);
    panel->setObjectName(AName);
    panel->installEventFilter(this);
    return panel;
  };
  FVesselParticularPanel = makePanel(QStringLiteral("VesselParticularPanel"));
  auto* vesselLayout = new QVBoxLayout(FVesselParticularPanel);
  vesselLayout->setContentsMargins(10, 5, 10, 5);

  FCargoPanel = makePanel(QStringLiteral("CargoPanel"));
  auto* cargoLayout = new QVBoxLayout(FCargoPanel);
  cargoLayout->setContentsMargins(10, 0, 10, 5);
  auto* cargoBar = new QHBoxLayout();
  FFreightSimulatorButton = new TtmcxButton(QStringLiteral("Freight Simulator"), FCargoPanel);
  FFreightSimulatorButton->setObjectName(QStringLiteral("cxbFreightSimulator"));
  FLoadableQuantityLabel = new TtmcxLabel(FCargoPanel);
  FLoadableQuantityLabel->setObjectName(QStringLiteral("cxlLoadableQuantity"));
  FSyncBox = new QCheckBox(QStringLiteral("Sync with Port Rotation"), FCargoPanel);
  FSyncBox->setObjectName(QStringLiteral("cxcbSync"));
  FSyncHint = new TtmcxLabel(QStringLiteral("?"), FCargoPanel);
  FSyncHint->setObjectName(QStringLiteral("cxiHintForSync"));
  cargoBar->addWidget(FFreightSimulatorButton);
  cargoBar->addWidget(FLoadableQuantityLabel);
  cargoBar->addStretch(1);
  cargoBar->addWidget(FSyncBox);
  cargoBar->addWidget(FSyncHint);
  cargoLayout->addLayout(cargoBar);
  // clicked comes from the user's click and not from setChecked, so code can set the box to match
  // the workbook without running ClickSync.
  connect(FSyncBox, &QCheckBox::clicked, this, [this] { ClickSync(); });
  // The help on synchronising the cargoes with the port rotation, a page of
  // the maker's in the system browser.
  connect(FSyncHint, &TmvcxLabel::Clicked, this, [this] {
    // The page object lives just for this click: ShowModal has to finish with it before the
    // pointer goes out of scope. Without a tool opener, or when it makes no page, the click does
    // nothing.
    std::unique_ptr<ItmWorkbookToolWindow> page =
        FLinks.ToolOpener ? FLinks.ToolOpener->CreateTool(TtmeWorkbookTool::SyncHelpPage, this) : nullptr;
    if (!page) return;
    TtmrWorkbookToolArgs args;
    args.Workbook = FWorkbook.get();
    args.Window = this;
    args.Fallback = [this] { ExitBySystem(); };
    page->ShowModal(args);
  });

  FPortRotationPanel = makePanel(QStringLiteral("PortRotationPanel"));
  auto* portLayout = new QVBoxLayout(FPortRotationPanel);
  portLayout->setContentsMargins(10, 0, 10, 5);
  auto* portBar = new QHBoxLayout();
  FPortSummaryLabel = new TtmcxLabel(
      QStringLiteral("Total Duration : 0 Days (Ballast: 0, Laden: 0, Seca: 0, Port: 0)"), FPortRotationPanel);
  FPortSummaryLabel->setObjectName(QStringLiteral("cxlPortSummary"));
  portBar->addWidget(FPortSummaryLabel);
  portBar->addStretch(1);
  // The three canal boxes share ClickCanal, which is told by pointer which box was clicked. As
  // with the sync box, setting a box from code does not call it.
  const auto canalBox = [this, portBar](const QString& ACaption, const QString& AName) {
    auto* box = new QCheckBox(ACaption, FPortRotationPanel);
    box->setObjectName(AName);
    box->setToolTip(TtmToolTips::GetToolTipMsgAsKeyWord(QStringLiteral("#MSG76")));
    portBar->addWidget(box);
    connect(box, &QCheckBox::clicked, this, [this, box] { ClickCanal(box); });
    return box;
  };
  FSuezBox = canalBox(QStringLiteral("SUEZ"), QStringLiteral("cxcbSuez"));
  FPanamaBox = canalBox(QStringLiteral("PANAMA"), QStringLiteral("cxcbPanama"));
  FKielBox = canalBox(QStringLiteral("KIEL"), QStringLiteral("cxcbKiel"));
  portLayout->addLayout(portBar);

  FResultParticularPanel = makePanel(QStringLiteral("ResultParticularPanel"));
  auto* resultLayout = new QVBoxLayout(FResultParticularPanel);
  resultLayout->setContentsMargins(tmworkbookform::kResultRowGap, 5, tmworkbookform::kResultRowGap, 5);
  auto* resultRow = new QHBoxLayout();
  resultRow->setSpacing(tmworkbookform::kResultRowGap);
  resultLayout->addLayout(resultRow);
  auto* buttonRow = new QHBoxLayout();
  // The order matters: the buttons go into FResultButtons in this order and are picked by position
  // below, 3 being cxbMemo, 4 cxbAnalysis and 5 cxbResultPlus. Inserting an entry before those
  // means changing the indexes as well.
  const QList<std::pair<QString, QString>> buttons = {
      {QStringLiteral("cxbBunkerPrice"), QStringLiteral("Bunker Index")},
      {QStringLiteral("cxbRecent"), QStringLiteral("Recent")},
      {QStringLiteral("cxbBunkerSimulator"), QStringLiteral("Bunker Simulator")},
      {QStringLiteral("cxbMemo"), QStringLiteral("Remark")},
      {QStringLiteral("cxbAnalysis"), QStringLiteral("Analysis")},
      {QStringLiteral("cxbResultPlus"), QStringLiteral("Result Plus")}};
  for (const auto& [name, caption] : buttons) {
    auto* button = new TtmcxButton(caption, FResultParticularPanel);
    button->setObjectName(name);
    buttonRow->addWidget(button);
    FResultButtons << button;
  }
  FRemarkButton = FResultButtons.at(3);
  FResultButtons.at(4)->setToolTip(QStringLiteral("Estimation Analyzer"));
  FResultButtons.at(5)->setToolTip(QStringLiteral("Result Plus"));
  buttonRow->addStretch(1);
  resultLayout->addLayout(buttonRow);

  // Takes its place in the layout below the scroll box at once, but a hidden widget uses no room
  // there, so the sheet area gets the 24 pixels until the banner is shown.
  FReadOnlyBanner = new TGradationPanel(central);
  FReadOnlyBanner->setObjectName(QStringLiteral("gpReadOnly"));
  FReadOnlyBanner->SetCaption(
      QStringLiteral("This is Read -Only file.  You can edit but cannot save it.  Use \"Save As\" to save it. "));
  FReadOnlyBanner->setFixedHeight(24);
  FReadOnlyBanner->hide();
  layout->addWidget(FReadOnlyBanner);

  BuildStatusBar();

  FCargoPanelResizer = new TtmPanelSmoothResizer(this);
  FCargoPanelResizer->Panel = FCargoPanel;
  FCargoPanelResizer->Interval = 25;
  FCargoPanelResizer->Rate = 1.0;
  FPortPanelResizer = new TtmPanelSmoothResizer(this);
  FPortPanelResizer->Panel = FPortRotationPanel;
  FPortPanelResizer->Interval = 25;
  FPortPanelResizer->Rate = 1.0;
  // This only hooks up the callback; the delayed message is not sent here, so DoFirstShow does not
  // run while the components are still being built.
  FDelayedProcessorForSignIn = new TtmDelayedProcessor(this);
  FDelayedProcessorForSignIn->DelayedMessageInterval = 50;
  FDelayedProcessorForSignIn->OnSendDelayedMessage = [this](QObject* ASender) { DoFirstShow(ASender); };
  FToolTips = new TtmToolTips(this);
  // The tip window every view's tips show in, over the window.
  FToolTips->ToolTips = new TmvToolTips(this);
  // The tips object has to exist before the lines below, which give its pointer to the label and
  // the button. It starts switched off, so tips need a later SetEnabled(true).
  FToolTips->SetEnabled(false);
  FLoadableQuantityLabel->AlternateCaption = QStringLiteral("#MSG74");
  FLoadableQuantityLabel->ToolTips = FToolTips;
  FFreightSimulatorButton->AlternateCaption = QStringLiteral("#MSG75");
  FFreightSimulatorButton->ToolTips = FToolTips;

  // F10 runs To Distance instead of reaching the menu bar.
  auto* f10 = new QAction(this);
  f10->setShortcut(QKeySequence(Qt::Key_F10));
  f10->setShortcutContext(Qt::WindowShortcut);
  connect(f10, &QAction::triggered, this, [this] {
    // The callback is looked up when the key is pressed, so it may be set after the window is
    // built. While it is empty, F10 does nothing but still does not reach the menu bar.
    if (ToDistanceAction) ToDistanceAction();
  });
  // A shortcut works only once its action belongs to a widget; with the window context it then
  // also fires while a child such as a grid has the focus.
  addAction(f10);
}

// A panel's position in FStatusPanels is its number for StatusPanel and for the commands that
// place windows above a panel, so a new panel belongs at the end. The method appends, so it must
// run once per window.
void TtmWorkbookForm::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  FStatusPanels << StatusLabel(16, bar);  // 0 connection state
  FStatusPanels.at(0)->setFixedWidth(16);
  FStatusPanels << StatusLabel(70, bar);   // 1 "Modified"
  FStatusPanels << StatusLabel(90, bar);   // 2 keyboard
  FStatusPanels << StatusLabel(150, bar);  // 3 navigation
  FStatusPanels << StatusLabel(300, bar);  // 4 anti piracy
  FStatusPanels << StatusLabel(260, bar);  // 5 (S)ECA
  FStatusPanels << StatusLabel(0, bar);    // 6 service server (administrator mode)
  FStatusPanels.at(6)->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  FStatusPanels.at(6)->hide();
  // Added in index order from the left, so the left edge of a panel can be worked out from the
  // widths of those before it.
  for (QLabel* panel : FStatusPanels) bar->addWidget(panel);
  // Red until the session says otherwise.
  FIsConnectionGreen = false;
  FStatusPanels.at(0)->setStyleSheet(QStringLiteral("background-color: #d02020; border-radius: 6px;"));
  FStatusPanels.at(2)->setText(tmworkbookform::KeyboardStateText(false));
}

QLabel* TtmWorkbookForm::StatusPanel(int AIndex) const {
  // Gives null for an index outside 0 to 6, and also before the status bar is built, so callers
  // with a computed index must check the result.
  return AIndex >= 0 && AIndex < FStatusPanels.size() ? FStatusPanels.at(AIndex) : nullptr;
}
QLabel* TtmWorkbookForm::LoadableQuantityLabel() const { return FLoadableQuantityLabel; }
QLabel* TtmWorkbookForm::PortSummaryLabel() const { return FPortSummaryLabel; }

// Stacks the four sections from top to bottom without gaps and sizes the sheet panel around them.
// Does nothing until the panels exist. Heights of 100, 150, 200 and 120 give tops of 0, 100, 250
// and 450 and a sheet panel 570 high.
void TtmWorkbookForm::FitSheetPanel() {
  if (!FSheetPanel || !FVesselParticularPanel) return;
  const QList<QWidget*> panels = {FVesselParticularPanel, FCargoPanel, FPortRotationPanel, FResultParticularPanel};
  // The vessel and result sections take the height their contents ask for. The cargo and port
  // sections are left out here because their height is set elsewhere, among others by the smooth
  // resizers, and the loop below keeps it.
  FVesselParticularPanel->resize(tmworkbookform::kSheetPanelMinWidth, FVesselParticularPanel->sizeHint().height());
  FResultParticularPanel->resize(tmworkbookform::kSheetPanelMinWidth, FResultParticularPanel->sizeHint().height());
  int top = 0;
  for (QWidget* panel : panels) {
    panel->setGeometry(0, top, tmworkbookform::kSheetPanelMinWidth, panel->height());
    top += panel->height();
  }
  // Sections adding up to 400 still give a panel 445 high.
  FSheetPanel->resize(tmworkbookform::kSheetPanelMinWidth, std::max(top, kSheetPanelMinHeight));
}

void TtmWorkbookForm::FitResultRow() {
  // Each view as wide as it is designed, at least as wide as its figures need:
  // a view with room to spare gives way to one whose figures would be cut.
  QList<QWidget*> views;
  QList<TtmrGridColumnFit> fit;
  for (ItmSheetSection* section : {FSections.OperationExpense.get(), FSections.BunkerExpense.get(),
                                   FSections.Result.get()}) {
    QWidget* view = section ? section->View() : nullptr;
    const auto* fitting = dynamic_cast<const ItmRowFittingView*>(view);
    // All or nothing: if one of the three sections is missing, or its view cannot state its
    // widths, no width is changed, since the shares only make sense for the full row.
    if (!fitting) return;
    views << view;
    fit << TtmrGridColumnFit{fitting->DesignedWidth(), fitting->NeededWidth(), false};
  }
  // Four gaps are held back from the row: the left and right margins of the result layout and the
  // two spaces between the three views. With a gap of 10, that would be 40 pixels less to share
  // out.
  const QList<int> widths =
      TtmFitColumnWidths(fit, tmworkbookform::kSheetPanelMinWidth - 4 * tmworkbookform::kResultRowGap);
  for (int v = 0; v < views.size(); ++v) {
    // A fixed width is an equal minimum and maximum, so both are compared. Views that already have
    // their width are skipped, which spares the layout a needless new pass when the figures change
    // but the widths do not.
    if (views[v]->minimumWidth() != widths[v] || views[v]->maximumWidth() != widths[v]) views[v]->setFixedWidth(widths[v]);
  }
}
