// The loadable quantity calculator's view and the construction of its frame:
// the controls, their places, the design's focus links and the edit handlers.
#include "tools/loadable/tmLoadableQuantityCalculatorView.h"

#include "common/runtime/tmLog.h"
#include "ui/controls/mvSkins.h"
#include "ui/controls/tmcxControls.h"
#include "ui/tips/tmToolTips.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <tuple>

// The frame's building blocks, in a namespace of their own (the target is
// built in unity batches).
namespace tmloadablelayout {

// A row is 21 high and the next starts 24 further down, which leaves 3 pixels between two editors.
constexpr int kLqRowH = 21;
constexpr int kLqRowStep = 24;
// Columns inside a section: caption, editor, unit.
constexpr int kLqCaptionX = 8;
// The left edge of the editors in both panels. Captions start at 8 and are 166 - 8 - 2 = 156 wide,
// so they end 2 pixels before it.
constexpr int kLqEditX = 166;
// The designed editor width and the unit column; the editors are as wide as
// the ordinary voyage's longest figure needs in the window's font, and the
// units, the sections, the panels and the window move over or widen by what
// they need more.
constexpr int kLqEditW = 84;
// Holds for the designed editor width: 166 + 84 = 250, and the unit stands 4 pixels after that.
// TLqColumns keeps this gap when the editors get wider.
constexpr int kLqUnitX = 254;
// The designed sizes, before any growth. The left panel takes 365 of the 731 and the right one the
// remaining 366; a section of 357 leaves a margin of 4 on either side of the left panel.
constexpr int kLqWidth = 731;
constexpr int kLqHeight = 480;
constexpr int kLqPanelW = 365;
constexpr int kLqSectionW = 357;

// The columns for editors AFigureW wide.
struct TLqColumns {
  int EditW;
  int UnitX;
  // The unit column moves by as much as the editors widen. A figure width of 100 gives UnitX = 254
  // + 100 - 84 = 270 and a Growth of 16; the designed 84 gives 254 and 0.
  explicit TLqColumns(int AFigureW) : EditW(AFigureW), UnitX(kLqUnitX + AFigureW - kLqEditW) {}
  // Added once to a panel or section and twice to the window, because the two panels stand side by
  // side and each has one column of editors.
  int Growth() const { return EditW - kLqEditW; }
};

QLabel* LqCaption(QWidget* AParent, const QString& AText, int AX, int AY, int AWidth) {
  return TtmToolLayout::Caption(AParent, AText, QRect(AX, AY, AWidth, kLqRowH));
}

TtmToolCurrencyEdit* LqEditor(QWidget* AParent, const char* AName, int AY, bool AIsResult, const TLqColumns& AColumns) {
  auto* edit = new TtmToolCurrencyEdit(AParent, AIsResult ? 10 : 15);
  edit->setObjectName(QString::fromLatin1(AName));
  edit->setGeometry(kLqEditX, AY, AColumns.EditW, kLqRowH);
  // A result leaves here, before the enabling below. ApplyEnabling does not open it either; it
  // only changes the colour of a result.
  if (AIsResult) return TtmToolLayout::Calculated(edit);
  // Every editor but the grain / bale ones starts disabled.
  edit->setEnabled(false);
  return edit;
}

// One row of a section: its caption (none when the row's caption is a unit
// choice), the editor and its fixed unit (none when it has a unit choice).
TtmToolCurrencyEdit* LqRow(QWidget* AParent, const char* ACaption, const char* AName, int AY, bool AIsResult,
                           const char* AUnit, const TLqColumns& AColumns) {
  // The test reads the first character, so the caption, and likewise the unit below, must be a
  // valid pointer and not null.
  if (*ACaption) LqCaption(AParent, QString::fromLatin1(ACaption), kLqCaptionX, AY, kLqEditX - kLqCaptionX - 2);
  TtmToolCurrencyEdit* edit = LqEditor(AParent, AName, AY, AIsResult, AColumns);
  if (*AUnit) LqCaption(AParent, QString::fromLatin1(AUnit), AColumns.UnitX, AY, 100);
  return edit;
}

QGroupBox* LqSection(QWidget* AParent, const QString& ACaption, const QRect& AGeometry) {
  auto* group = new QGroupBox(ACaption, AParent);
  group->setGeometry(AGeometry);
  TmvSkinManager::ApplySkin(group, TmvSkinManager::kSilverSkin);
  return group;
}

// The vessel button's picture: a small hull with a bridge.
QIcon VesselGlyph() {
  // Drawn in the coordinates of a 24 x 24 picture, the icon size BuildLeft sets on the button. The
  // transparent fill is needed because a new QPixmap has undefined contents.
  QPixmap picture(24, 24);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(30, 70, 130), 1.5));
  painter.setBrush(QColor(70, 120, 190));
  painter.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(22, 13), QPointF(18, 20), QPointF(5, 20)}));
  painter.setBrush(QColor(230, 235, 245));
  // Reaches from y 6 to y 13, so it stands on the upper edge of the hull; the line drawn next
  // rises from its top.
  painter.drawRect(QRectF(12, 6, 6, 7));
  painter.drawLine(QPointF(15, 2), QPointF(15, 6));
  return QIcon(picture);
}

}  // namespace tmloadablelayout

// --- The views ----------------------------------------------------------------------

TtmLoadableQuantityCalculatorCustomView::TtmLoadableQuantityCalculatorCustomView(QWidget* AParent)
    : TtmView(AParent) {
  // Initialises the set before the derived view creates the frame that reads it.
  ViewSet.Init();
}

TtmLoadableQuantityCalculatorView::TtmLoadableQuantityCalculatorView(QWidget* AParent)
    : TtmLoadableQuantityCalculatorCustomView(AParent), FFrame(nullptr) {
  FFrame = new TtmLoadableQuantityCalculatorFrame(this);
}

void TtmLoadableQuantityCalculatorView::SetToolTips(TtmToolTips* AToolTips) {
  // Reaches into the frame, so it can be called only once the view is constructed; the form does
  // so right after creating it.
  FFrame->mvcxVesselSync->ToolTips = AToolTips;
}

void TtmLoadableQuantityCalculatorView::Refresh() {
  TtmLoadableQuantityCalculatorCustomView::Refresh();
  TtmLog::Debug(QStringLiteral("Refresh LoadableQuantityCalculatorView (%1)").arg(RefreshSequence()),
                QStringLiteral("TtmLoadableQuantityCalculatorView"));
  // Reads ViewSet and Formats as they are now, so the caller stores the new set first, as the
  // form's RefreshView does.
  FFrame->UpdateFrame();
}

void TtmLoadableQuantityCalculatorView::InitFocus() {
  TtmLoadableQuantityCalculatorCustomView::InitFocus();
  // Any type other than grain / bale, an unset one included, puts the focus on the weight method's
  // first editor.
  FFrame->SetMode(ViewSet.LoadableQuantityType.GetQuantityType() == TtmeQuantityType::tmeQtGrainBale);
}

// --- The frame ----------------------------------------------------------------------

TtmLoadableQuantityCalculatorFrame::TtmLoadableQuantityCalculatorFrame(TtmLoadableQuantityCalculatorView* AView)
    : QWidget(AView), FView(AView) {
  using namespace tmloadablelayout;
  setObjectName(QStringLiteral("tmLoadableQuantityCalculatorFrame"));
  auto* left = new QWidget(this);
  left->setObjectName(QStringLiteral("cxpLeft"));
  auto* right = new QWidget(this);
  right->setObjectName(QStringLiteral("cxpRight"));
  for (QWidget* panel : {left, right}) TmvSkinManager::ApplySkin(panel, TmvSkinManager::kSilverSkin);
  // Measured where the editors stand: the skinned panel gives them its font.
  FFigureW = TtmToolLayout::FigureWidth(left, kLqEditW);
  const TLqColumns columns(FFigureW);
  // With a figure width of 100 the growth is 16: the left panel becomes 381 wide, the window 731 +
  // 32 = 763, and the right panel gets the remaining 382.
  const int panel = kLqPanelW + columns.Growth();
  const QSize size(kLqWidth + 2 * columns.Growth(), kLqHeight);
  // The size is fixed here and not by a layout, because the form reads the frame's size as soon as
  // the view exists.
  resize(size);
  left->setGeometry(0, 0, panel, size.height());
  right->setGeometry(panel, 0, size.width() - panel, size.height());
  // The bare areas by which the form lets the user drag the window; the build steps add their
  // sections to the list.
  FDragSurfaces << this << left << right;
  // The order of these four calls matters. BuildRight sets the targets of traps that BuildLeft
  // creates, SetDesignFocus links editors and buttons from both panels, and ConnectEdits walks
  // FChoices, which both build steps fill.
  BuildLeft(left);
  BuildRight(right);
  SetDesignFocus();
  ConnectEdits();
}

TtmcxRadioButton* TtmLoadableQuantityCalculatorFrame::UnitRadio(QWidget* AParent, const QString& ACaption,
                                                                const char* AName) {
  auto* radio = new TtmcxRadioButton(ACaption, AParent);
  radio->setObjectName(QString::fromLatin1(AName));
  // The unit radios take the focus by mouse but not by Tab, so Tab runs through the figures
  // without stopping at each unit.
  radio->setFocusPolicy(Qt::ClickFocus);
  return radio;
}

void TtmLoadableQuantityCalculatorFrame::AddChoice(const TUnitChoice& AChoice) {
  // Each pair chooses on its own, whatever other pairs share its parent.
  auto* pair = new QButtonGroup(this);
  pair->addButton(AChoice.First);
  pair->addButton(AChoice.Second);
  // Only a starting choice. FillValues checks the radio whose code equals the unit in the set, and
  // leaves the pair as it stands when neither code matches.
  AChoice.First->setChecked(true);
  // Filling, enabling and connecting all walk this list, so a pair that is not added here would
  // show but do nothing.
  FChoices << AChoice;
}

void TtmLoadableQuantityCalculatorFrame::BuildLeft(QWidget* APanel) {
  using namespace tmloadablelayout;
  // Built again from FFigureW, which the constructor has measured by now, so both panels use the
  // same columns.
  const TLqColumns columns(FFigureW);
  using S = TSet;
  lblHint = new QLabel(
      QStringLiteral("Select one between Grain / Bale and MT.\nPlease click vessel icon to import the Vessel "
                     "Specification."),
      APanel);
  lblHint->setObjectName(QStringLiteral("lblHint"));
  lblHint->setWordWrap(true);
  lblHint->setGeometry(8, 4, 300, 44);
  mvcxVesselSync = new TtmcxButton(APanel);
  mvcxVesselSync->setObjectName(QStringLiteral("mvcxVesselSync"));
  mvcxVesselSync->setIcon(VesselGlyph());
  mvcxVesselSync->setIconSize(QSize(24, 24));
  // Moves right with the growth and so keeps its distance to the panel's edge: 365 - 318 - 36 = 11
  // pixels.
  mvcxVesselSync->setGeometry(318 + columns.Growth(), 10, 36, 32);
  mvcxVesselSync->AlternateCaption = QStringLiteral("Apply vessel data");

  // The volume method.
  cxrGrainOrBale = new TtmcxRadioButton(QStringLiteral("Grain / Bale Loadable Quantity"), APanel);
  cxrGrainOrBale->setObjectName(QStringLiteral("cxrGrainOrBale"));
  cxrGrainOrBale->setGeometry(8, 52, 300, kLqRowH);
  QGroupBox* bulk = LqSection(APanel, QString(), QRect(4, 74, kLqSectionW + columns.Growth(), 90));
  FDragSurfaces << bulk;
  // Positions count from the section's own top. The rows start at 8, 32 and 56, and the last ends
  // at 77, inside the height of 90.
  int y = 8;
  cxrGrain = UnitRadio(bulk, QStringLiteral("Grain"), "cxrGrain");
  // Grain spans 8 to 72 and Bale 78 to 142, so the two fill the caption column of the first row
  // and end before the editor at 166.
  cxrGrain->setGeometry(kLqCaptionX, y, 64, kLqRowH);
  cxrBale = UnitRadio(bulk, QStringLiteral("Bale"), "cxrBale");
  cxrBale->setGeometry(kLqCaptionX + 70, y, 64, kLqRowH);
  // A group of its own, so that choosing Grain or Bale leaves the unit radios in the same section
  // alone.
  auto* grainOrBale = new QButtonGroup(this);
  grainOrBale->addButton(cxrGrain);
  grainOrBale->addButton(cxrBale);
  cxrGrain->setChecked(true);
  mvcxGrainOrBale = LqEditor(bulk, "mvcxGrainOrBale", y, false, columns);
  // LqEditor hands out input editors disabled. The volume method is the one checked at the start,
  // so its two inputs are opened here.
  mvcxGrainOrBale->setEnabled(true);
  cxrCBM1 = UnitRadio(bulk, QStringLiteral("CBM"), "cxrCBM1");
  cxrCBF1 = UnitRadio(bulk, QStringLiteral("CBF"), "cxrCBF1");
  y += kLqRowStep;
  mvcxStowageFactor = LqRow(bulk, "Stowage Factor", "mvcxStowageFactor", y, false, "", columns);
  mvcxStowageFactor->setEnabled(true);
  cxrCBM2 = UnitRadio(bulk, QStringLiteral("CBM"), "cxrCBM2");
  cxrCBF2 = UnitRadio(bulk, QStringLiteral("CBF"), "cxrCBF2");
  y += kLqRowStep;
  mvcxLoadableQuantity = LqRow(bulk, "Loadable Quantity", "mvcxLoadableQuantity", y, true, "", columns);
  cxrCBM3 = UnitRadio(bulk, QStringLiteral("CBM"), "cxrCBM3");
  cxrCBF3 = UnitRadio(bulk, QStringLiteral("CBF"), "cxrCBF3");
  int row = 0;
  // Repeats the row positions used above, 8 + row * 24, to put each pair beside its editor. The
  // radios are 50 wide each, so a pair ends at 354 in the designed layout, within the section's
  // 357.
  for (auto [cbm, cbf] : {std::pair{cxrCBM1, cxrCBF1}, std::pair{cxrCBM2, cxrCBF2}, std::pair{cxrCBM3, cxrCBF3}}) {
    cbm->setGeometry(columns.UnitX, 8 + row * kLqRowStep, 50, kLqRowH);
    cbf->setGeometry(columns.UnitX + 50, 8 + row * kLqRowStep, 50, kLqRowH);
    ++row;
  }
  // The codes follow the order of the radios: the first sends 50, the second 51. The two accessors
  // are the grain and the bale cell, and CellOf takes the second while Bale is chosen.
  AddChoice({cxrCBM1, cxrCBF1, 50, 51, [](S& s) -> TtmrViewSet& { return s.GrainBaleSet.Grain.Volumn.UnitType; },
             [](S& s) -> TtmrViewSet& { return s.GrainBaleSet.Bale.Volumn.UnitType; }});
  AddChoice({cxrCBM2, cxrCBF2, 50, 51,
             [](S& s) -> TtmrViewSet& { return s.GrainBaleSet.Grain.StowageFactor.UnitType; },
             [](S& s) -> TtmrViewSet& { return s.GrainBaleSet.Bale.StowageFactor.UnitType; }});
  // This row's figure is a result and cannot be typed, but its unit can be chosen, so it has a
  // pair like the two inputs.
  AddChoice({cxrCBM3, cxrCBF3, 50, 51,
             [](S& s) -> TtmrViewSet& { return s.GrainBaleSet.Grain.LoadableQuantity.UnitType; },
             [](S& s) -> TtmrViewSet& { return s.GrainBaleSet.Bale.LoadableQuantity.UnitType; }});

  // The weight method.
  cxrMTLoadableQuantity = new TtmcxRadioButton(QStringLiteral("MT Loadable Quantity"), APanel);
  cxrMTLoadableQuantity->setObjectName(QStringLiteral("cxrMTLoadableQuantity"));
  cxrMTLoadableQuantity->setGeometry(8, 170, 300, kLqRowH);
  // The two methods exclude each other through this group; the unit pairs and the grain / bale
  // pair keep their own.
  auto* method = new QButtonGroup(this);
  method->addButton(cxrGrainOrBale);
  method->addButton(cxrMTLoadableQuantity);
  // Checked before the signals are connected, and by setChecked, which does not emit clicked, so
  // nothing is sent while the frame is built.
  cxrGrainOrBale->setChecked(true);
  QGroupBox* weight = LqSection(APanel, QString(), QRect(4, 192, kLqSectionW + columns.Growth(), 230));
  FDragSurfaces << bulk << weight;
  const struct {
    const char* Caption;
    const char* Name;
    const char* Unit;
    // Points to the frame's member that receives the editor. The loop below stores it there, so
    // none of these members may be used before the loop has run.
    TtmToolCurrencyEdit** Edit;
    bool IsResult;
  } rows[] = {{"DWT", "mvcxDWT", "MT", &mvcxDWT, false},
              {"Remain Bunker Quantity", "mvcxRemainBunkerQuantity", "MT ( FO + DO )", &mvcxRemainBunkerQuantity, false},
              {"Unpumpable Ballast", "mvcxUnpumpableBallast", "MT", &mvcxUnpumpableBallast, false},
              {"Fresh water", "mvcxFreshWater", "MT", &mvcxFreshWater, false},
              {"SAG / HOG", "mvcxSAGAndHOG", "MT", &mvcxSAGAndHOG, false},
              {"Constant", "mvcxConstant", "MT", &mvcxConstant, false},
              {"Others", "mvcxOthers", "MT", &mvcxOthers, false},
              {"Total Loss", "mvcxTotalLoss", "MT", &mvcxTotalLoss, true},
              {"MT Loadable Quantity", "mvcxMTLodableQuantity", "MT", &mvcxMTLodableQuantity, true}};
  // Starts again at 8, because the rows now count from the top of the weight section. Nine rows
  // put the last one at 8 + 8 * 24 = 200, ending at 221 of 230.
  y = 8;
  for (const auto& r : rows) {
    *r.Edit = LqRow(weight, r.Caption, r.Name, y, r.IsResult, r.Unit, columns);
    y += kLqRowStep;
  }

  // This trap and the next start without a target, since the OK button and the draft editors do
  // not exist yet; BuildRight fills both in.
  FTrapAfterStowage = new TtmFocusTrap(bulk, nullptr);
  FTrapAfterStowage->move(0, 0);
  FTrapAfterOthers = new TtmFocusTrap(weight, nullptr);
  FTrapAfterOthers->move(0, 0);
}

void TtmLoadableQuantityCalculatorFrame::BuildRight(QWidget* APanel) {
  using namespace tmloadablelayout;
  const TLqColumns columns(FFigureW);
  using S = TSet;
  // Taken from the real panel, so the growth is already in it. In the designed layout this is 366
  // - 8 = 358.
  const int width = APanel->width() - 8;
  // Six rows end at 163 of the 170 here, and nine end at 235 of the 244 in the discharging
  // section. That section ends at 178 + 244 = 422, level with the weight section on the left.
  QGroupBox* loading = LqSection(APanel, QStringLiteral("Loading port Draft Considering"), QRect(4, 4, width, 170));
  QGroupBox* discharging =
      LqSection(APanel, QStringLiteral("Discharging port Draft Considering"), QRect(4, 178, width, 244));
  FDragSurfaces << loading << discharging;

  // The two sections, a row each 24 pixels from the top; a row whose caption
  // is a unit choice has no caption, one with a unit choice no fixed unit.
  struct TSectionRow {
    const char* Caption;
    const char* Name;
    const char* Unit;
    TtmToolCurrencyEdit** Edit;
    bool IsResult;
  };
  const auto section = [&columns](QGroupBox* ASection, std::initializer_list<TSectionRow> ARows) {
    // Lower than the 8 used on the left, because these two sections carry a title.
    int top = 22;
    for (const TSectionRow& r : ARows) {
      *r.Edit = LqRow(ASection, r.Caption, r.Name, top, r.IsResult, r.Unit, columns);
      top += kLqRowStep;
    }
  };
  section(loading, {{"MT Loadable Quantity", "mvcxLoadingMTLodableQuantity", "MT", &mvcxLoadingMTLodableQuantity, true},
                    {"Vessel Draft", "mvcxVesselDraft", "", &mvcxVesselDraft, false},
                    {"Loading port Draft", "mvcxLoadingPortDraft", "", &mvcxLoadingPortDraft, false},
                    {"", "mvcxLoadingTonnage", "", &mvcxLoadingTonnage, false},
                    {"Draft Loss Quantity", "mvcxLoadingDraftLossQuantity", "MT", &mvcxLoadingDraftLossQuantity, true},
                    {"Loadable Quantity", "mvcxLoadingLoadableQuantity", "MT", &mvcxLoadingLoadableQuantity, true}});
  // The loading port draft is typed in the section above and is a result here, so it is shown and
  // not sent from this row.
  section(discharging,
          {{"BunkerConsumption", "mvcxBunkerConsumption", "MT / 1 day", &mvcxBunkerConsumption, false},
           {"Fresh Water Consumption", "mvcxFreshWaterConsumption", "MT / 1 day", &mvcxFreshWaterConsumption, false},
           {"Sea Days Total", "mvcxSeaDaysTotal", "days", &mvcxSeaDaysTotal, false},
           {"Consuming Quantity", "mvcxConsumingQuantity", "", &mvcxConsumingQuantity, true},
           {"Loading port Draft", "mvcxDisLoadingPortDraft", "", &mvcxDisLoadingPortDraft, true},
           {"Discharging port Draft", "mvcxDischargingPortDraft", "", &mvcxDischargingPortDraft, false},
           {"", "mvcxDischargingTonnage", "", &mvcxDischargingTonnage, false},
           {"Draft Loss Quantity", "mvcxDischargingDraftLossQuantity", "MT", &mvcxDischargingDraftLossQuantity, true},
           {"Loadable Quantity", "mvcxDischargingLoadableQuantity", "MT", &mvcxDischargingLoadableQuantity, true}});
  cxrM1 = UnitRadio(loading, QStringLiteral("M"), "cxrM1");
  cxrF1 = UnitRadio(loading, QStringLiteral("F"), "cxrF1");
  cxrM2 = UnitRadio(loading, QStringLiteral("M"), "cxrM2");
  cxrF2 = UnitRadio(loading, QStringLiteral("F"), "cxrF2");
  cxrTPC1 = UnitRadio(loading, QStringLiteral("TPC"), "cxrTPC1");
  cxrTPI1 = UnitRadio(loading, QStringLiteral("TPI"), "cxrTPI1");
  cxrM3 = UnitRadio(discharging, QStringLiteral("M"), "cxrM3");
  cxrF3 = UnitRadio(discharging, QStringLiteral("F"), "cxrF3");
  cxrM4 = UnitRadio(discharging, QStringLiteral("M"), "cxrM4");
  cxrF4 = UnitRadio(discharging, QStringLiteral("F"), "cxrF4");
  cxrTPC2 = UnitRadio(discharging, QStringLiteral("TPC"), "cxrTPC2");
  cxrTPI2 = UnitRadio(discharging, QStringLiteral("TPI"), "cxrTPI2");
  // The TPC / TPI choices stand as their rows' captions.
  for (auto [tpc, tpi, row] : {std::tuple{cxrTPC1, cxrTPI1, mvcxLoadingTonnage},
                               std::tuple{cxrTPC2, cxrTPI2, mvcxDischargingTonnage}}) {
    // The height comes from the editor, so the rows must have been created. TPC spans 8 to 64 and
    // TPI 68 to 124, both clear of the editor at 166.
    tpc->setGeometry(kLqCaptionX, row->y(), 56, kLqRowH);
    tpi->setGeometry(kLqCaptionX + 60, row->y(), 56, kLqRowH);
  }
  for (auto [m, f] : {std::pair{cxrM1, cxrF1}, std::pair{cxrM2, cxrF2}, std::pair{cxrM3, cxrF3}, std::pair{cxrM4, cxrF4}}) {
    // Each pair takes the height of the editor it belongs to; the last branch serves cxrM4. A new
    // pair in the loop needs a branch of its own, or it would land on the discharging draft's row.
    const int top = (m == cxrM1 ? mvcxVesselDraft
                     : m == cxrM2 ? mvcxLoadingPortDraft
                     : m == cxrM3 ? mvcxDisLoadingPortDraft
                                  : mvcxDischargingPortDraft)
                        ->y();
    m->setGeometry(columns.UnitX, top, 38, kLqRowH);
    f->setGeometry(columns.UnitX + 40, top, 38, kLqRowH);
  }
  // An empty second accessor means there is no bale cell, so CellOf takes the first whatever Grain
  // / Bale says, and FillValues fills the pair even without a bulk type. The codes again follow
  // the radios: 18 for M, 17 for F.
  AddChoice({cxrM1, cxrF1, 18, 17, [](S& s) -> TtmrViewSet& { return s.LoadingPortDraftSet.VesselDraft.UnitType; }, {}});
  AddChoice({cxrM2, cxrF2, 18, 17,
             [](S& s) -> TtmrViewSet& { return s.LoadingPortDraftSet.LoadingPortDraft.UnitType; }, {}});
  AddChoice({cxrTPC1, cxrTPI1, 257, 258,
             [](S& s) -> TtmrViewSet& { return s.LoadingPortDraftSet.TonnagePerDepth.UnitType; }, {}});
  // A click and the enabling go by this cell, while FillValues takes the shown unit from the
  // loading section's draft.
  AddChoice({cxrM3, cxrF3, 18, 17,
             [](S& s) -> TtmrViewSet& { return s.DischargingPortDraftSet.LoadingPortDraft.UnitType; }, {}});
  AddChoice({cxrM4, cxrF4, 18, 17,
             [](S& s) -> TtmrViewSet& { return s.DischargingPortDraftSet.DischargingPortDraft.UnitType; }, {}});
  AddChoice({cxrTPC2, cxrTPI2, 257, 258,
             [](S& s) -> TtmrViewSet& { return s.DischargingPortDraftSet.TonnagePerDepth.UnitType; }, {}});

  OKButton = new QPushButton(QStringLiteral("OK"), APanel);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), APanel);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  // Placed from the right edge, so both buttons follow the panel's growth: Cancel ends 8 pixels
  // before the edge, and OK ends 4 before Cancel. They start at 436, below the sections, which end
  // at 422.
  OKButton->setGeometry(APanel->width() - 172, 436, 80, 28);
  CancelButton->setGeometry(APanel->width() - 88, 436, 80, 28);
  // Enter on a focused button presses it (and only then).
  OKButton->setAutoDefault(true);
  CancelButton->setAutoDefault(true);
  // Created after the buttons because it takes OK as its target.
  FTrapAfterDischarging = new TtmFocusTrap(discharging, OKButton);
  FTrapAfterDischarging->move(0, 0);
  FTrapAfterStowage->Target = OKButton;
  // A starting target only. ApplyEnabling chooses again at each fill between the vessel draft and
  // OK.
  FTrapAfterOthers->Target = mvcxVesselDraft;
}

void TtmLoadableQuantityCalculatorFrame::SetDesignFocus() {
  // Each method has its own path for Enter: the volume method goes from the stowage factor
  // straight to OK and does not enter the weight rows.
  TtmToolFocus::ChainEnter({mvcxGrainOrBale, mvcxStowageFactor, OKButton});
  // Lists the inputs and leaves the results out. The link after Others is replaced at each fill,
  // and leads to OK while the vessel draft is disabled.
  TtmToolFocus::ChainEnter({mvcxDWT, mvcxRemainBunkerQuantity, mvcxUnpumpableBallast, mvcxFreshWater, mvcxSAGAndHOG,
                            mvcxConstant, mvcxOthers, mvcxVesselDraft, mvcxLoadingPortDraft, mvcxLoadingTonnage,
                            mvcxBunkerConsumption, mvcxFreshWaterConsumption, mvcxSeaDaysTotal,
                            mvcxDischargingPortDraft, mvcxDischargingTonnage, OKButton});
  // The weight rows face the discharging section's rows.
  const std::pair<TtmToolCurrencyEdit*, TtmToolCurrencyEdit*> rows[] = {
      {mvcxDWT, mvcxBunkerConsumption},         {mvcxRemainBunkerQuantity, mvcxFreshWaterConsumption},
      {mvcxUnpumpableBallast, mvcxSeaDaysTotal}, {mvcxConstant, mvcxDischargingPortDraft},
      {mvcxOthers, mvcxDischargingTonnage}};
  // Linked both ways, so going right and then left returns to the same editor. Both columns of
  // rows start at y 200 in the frame (192 + 8 and 178 + 22), so the partners stand level. Fresh
  // water and SAG / HOG have no link, as the rows facing them are results.
  for (const auto& [left, right] : rows) {
    left->FocusControl().mvRight = right;
    right->FocusControl().mvLeft = left;
  }
  // The order for Tab. Each trap stands directly after the last editor of its block, so Tab meets
  // it before the first editor of the next block and can be sent to the trap's target. A new input
  // has to be added here as well as to the Enter chain.
  const QList<QWidget*> order = {mvcxGrainOrBale,        mvcxStowageFactor,     FTrapAfterStowage,
                                 mvcxDWT,                mvcxRemainBunkerQuantity, mvcxUnpumpableBallast,
                                 mvcxFreshWater,         mvcxSAGAndHOG,         mvcxConstant,
                                 mvcxOthers,             FTrapAfterOthers,      mvcxVesselDraft,
                                 mvcxLoadingPortDraft,   mvcxLoadingTonnage,    mvcxBunkerConsumption,
                                 mvcxFreshWaterConsumption, mvcxSeaDaysTotal,   mvcxDischargingPortDraft,
                                 mvcxDischargingTonnage, FTrapAfterDischarging, OKButton,
                                 CancelButton};
  // Qt links two widgets per call, so the order is laid pair by pair from the front; joining the
  // pairs in another sequence could undo links already made.
  for (qsizetype i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

void TtmLoadableQuantityCalculatorFrame::ConnectEdits() {
  using S = TSet;
  // The Value cell of a measure.
  const auto cell = [](auto AOf) { return TCellOf([AOf](S& s) -> TtmrViewSet& { return AOf(s).Value; }); };
  // One entry per figure: the editor, its cell, the bale cell if there is one, and whether it is a
  // result. FillValues and ApplyEnabling work from this table alone, so an editor without an entry
  // stays unfilled. The accessors return a reference into the set they are given, which lets the
  // same function read a cell for showing and pick the cell to be changed when an edit is sent.
  FEditors = {
      {mvcxGrainOrBale, cell([](S& s) -> auto& { return s.GrainBaleSet.Grain.Volumn; }),
       cell([](S& s) -> auto& { return s.GrainBaleSet.Bale.Volumn; }), false},
      {mvcxStowageFactor, cell([](S& s) -> auto& { return s.GrainBaleSet.Grain.StowageFactor; }),
       cell([](S& s) -> auto& { return s.GrainBaleSet.Bale.StowageFactor; }), false},
      {mvcxLoadableQuantity, cell([](S& s) -> auto& { return s.GrainBaleSet.Grain.LoadableQuantity; }),
       cell([](S& s) -> auto& { return s.GrainBaleSet.Bale.LoadableQuantity; }), true},
      {mvcxDWT, cell([](S& s) -> auto& { return s.WeightSet.DWT; }), {}, false},
      {mvcxRemainBunkerQuantity, cell([](S& s) -> auto& { return s.WeightSet.RemainBunkerQuantity; }), {}, false},
      {mvcxUnpumpableBallast, cell([](S& s) -> auto& { return s.WeightSet.UnpumpableBallast; }), {}, false},
      {mvcxFreshWater, cell([](S& s) -> auto& { return s.WeightSet.FreshWater; }), {}, false},
      {mvcxSAGAndHOG, cell([](S& s) -> auto& { return s.WeightSet.SagAndHog; }), {}, false},
      {mvcxConstant, cell([](S& s) -> auto& { return s.WeightSet.Constant; }), {}, false},
      {mvcxOthers, cell([](S& s) -> auto& { return s.WeightSet.Others; }), {}, false},
      {mvcxTotalLoss, cell([](S& s) -> auto& { return s.WeightSet.TotalLoss; }), {}, true},
      {mvcxMTLodableQuantity, cell([](S& s) -> auto& { return s.WeightSet.MTLoadableQuantity; }), {}, true},
      {mvcxLoadingMTLodableQuantity, cell([](S& s) -> auto& { return s.LoadingPortDraftSet.MTLoadableQuantity; }), {},
       true},
      {mvcxVesselDraft, cell([](S& s) -> auto& { return s.LoadingPortDraftSet.VesselDraft; }), {}, false},
      {mvcxLoadingPortDraft, cell([](S& s) -> auto& { return s.LoadingPortDraftSet.LoadingPortDraft; }), {}, false},
      {mvcxLoadingTonnage, cell([](S& s) -> auto& { return s.LoadingPortDraftSet.TonnagePerDepth; }), {}, false},
      {mvcxLoadingDraftLossQuantity, cell([](S& s) -> auto& { return s.LoadingPortDraftSet.DraftLossQuantity; }), {},
       true},
      {mvcxLoadingLoadableQuantity, cell([](S& s) -> auto& { return s.LoadingPortDraftSet.LoadableQuantity; }), {},
       true},
      {mvcxBunkerConsumption, cell([](S& s) -> auto& { return s.DischargingPortDraftSet.BunkerConsumption; }), {},
       false},
      {mvcxFreshWaterConsumption,
       cell([](S& s) -> auto& { return s.DischargingPortDraftSet.FreshWaterConsumption; }), {}, false},
      {mvcxSeaDaysTotal, cell([](S& s) -> auto& { return s.DischargingPortDraftSet.SeaDaysTotal; }), {}, false},
      {mvcxConsumingQuantity, cell([](S& s) -> auto& { return s.DischargingPortDraftSet.ConsumingQuantity; }), {},
       true},
      {mvcxDisLoadingPortDraft, cell([](S& s) -> auto& { return s.DischargingPortDraftSet.LoadingPortDraft; }), {},
       true},
      {mvcxDischargingPortDraft, cell([](S& s) -> auto& { return s.DischargingPortDraftSet.DischargingPortDraft; }),
       {}, false},
      {mvcxDischargingTonnage, cell([](S& s) -> auto& { return s.DischargingPortDraftSet.TonnagePerDepth; }), {},
       false},
      {mvcxDischargingDraftLossQuantity,
       cell([](S& s) -> auto& { return s.DischargingPortDraftSet.LossWithDraftDifference; }), {}, true},
      {mvcxDischargingLoadableQuantity,
       cell([](S& s) -> auto& { return s.DischargingPortDraftSet.LoadableQuantity; }), {}, true},
  };
  for (const TEditorCell& editor : FEditors) {
    // Results are filled from the set and not sent. For the inputs the signal is textEdited, which
    // Qt emits for the user's typing and not for a text set by the program, so a fill does not
    // come back as an edit.
    if (editor.IsResult) continue;
    // Each keystroke sends the figure.
    connect(editor.Edit, &QLineEdit::textEdited, this, [this, editor] { SendEditor(editor); });
  }
  for (const TUnitChoice& choice : FChoices) {
    // Qt emits clicked for the user's click and not when FillValues calls setChecked. The entry is
    // captured by value because the handler outlives the loop's reference.
    connect(choice.First, &QAbstractButton::clicked, this, [this, choice] { SendUnit(choice, false); });
    connect(choice.Second, &QAbstractButton::clicked, this, [this, choice] { SendUnit(choice, true); });
  }
  for (TtmcxRadioButton* radio : {cxrGrain, cxrBale}) {
    connect(radio, &QAbstractButton::clicked, this, [this, radio] {
      TtmViewData type;
      type.SetQuantityType(radio == cxrGrain ? TtmeQuantityType::tmeQtGrain : TtmeQuantityType::tmeQtBale);
      // Sends the type only. Grain and bale figures are separate cells in the set, so the fill
      // that follows switches the block's three editors and their units to the other group.
      Send([](S& s) -> TtmrViewSet& { return s.GrainBaleSet.GrainBaleType; }, type);
    });
  }
  for (TtmcxRadioButton* radio : {cxrGrainOrBale, cxrMTLoadableQuantity}) {
    connect(radio, &QAbstractButton::clicked, this, [this, radio] {
      const bool isGrainBale = radio == cxrGrainOrBale;
      TtmViewData type;
      type.SetQuantityType(isGrainBale ? TtmeQuantityType::tmeQtGrainBale : TtmeQuantityType::tmeQtMT);
      Send([](S& s) -> TtmrViewSet& { return s.LoadableQuantityType; }, type);
      // Follows the Send, because SetMode enables the method's first editor before focusing it,
      // and a fill coming later would apply the cells' blocks again.
      SetMode(isGrainBale);
    });
  }
  connect(mvcxVesselSync, &TtmcxButton::OnClick, this, [this] {
    // The handler may be unset, as in a view used without its form; the click then does nothing.
    // The two buttons below follow the same rule.
    if (FView->OnVesselSyncClick) FView->OnVesselSyncClick();
  });
  connect(OKButton, &QPushButton::clicked, this, [this] {
    if (FView->OnOKClick) FView->OnOKClick();
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    if (FView->OnCancelClick) FView->OnCancelClick();
  });
}
