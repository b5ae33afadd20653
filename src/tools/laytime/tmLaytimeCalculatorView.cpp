// The laytime calculator's view and the construction of its frame: the
// controls, their places, the design's focus links and the edit handlers.
#include "tools/laytime/tmLaytimeCalculatorView.h"

#include "common/runtime/tmLog.h"
#include "ui/controls/mvSkins.h"
#include "ui/controls/mvcxMemo.h"
#include "ui/controls/tmcxControls.h"
#include "ui/tips/tmToolTips.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// The frame's building blocks, in a namespace of their own (the target is
// built in unity batches).
namespace tmlaytimelayout {

// Places of the right group: captions, the first editor column, the unit and
// "Apply" column and the second editor column (durations and holidays). The
// two editor columns are as wide as the ordinary voyage's longest figure
// needs in the window's font, 70 pixels at least; the columns right of them
// and the window move over by what they need more.
constexpr int kLayCaptionX = 8;
// Measured inside the group box. Captions in the interval and rate rows stop two pixels short of
// it: 110 - 8 - 2 leaves them 100 pixels.
constexpr int kLayEditX = 110;
constexpr int kLayEditW = 70;
constexpr int kLayUnitW = 55;
constexpr int kLayRowH = 21;
// Rows are 21 high and step by 25, so four pixels stay free between them. With the extra gaps at
// the separators, the right group's last row starts at 414 and ends at 435 in a group 473 high,
// which leaves room for one more row.
constexpr int kLayRowStep = 25;
// The designed client area and panels, with editor columns of 70.
constexpr int kLayWidth = 638;
constexpr int kLayHeight = 493;
// The panels stand side by side behind a two-pixel margin: 2 + 310 + 325 = 637, one less than the
// client width of 638. A change to one width has to be carried into the others.
constexpr int kLayLeftW = 310;
constexpr int kLayRightW = 325;

// The right group's columns for editor columns AFigureW wide.
struct TLayColumns {
  // C++ initialises members in the order they are declared, and DayX is computed from UnitX, so
  // UnitX must stay declared before DayX.
  int EditW;
  int UnitX;
  int DayX;
  int DayW;
  // With the designed 70 the unit column starts at 110 + 70 + 3 = 183 and the durations at 183 +
  // 55 + 2 = 240, ending at 310. With 80 they start at 193 and 250, and Growth() gives 2 * (80 -
  // 70) = 20 pixels.
  explicit TLayColumns(int AFigureW)
      : EditW(AFigureW), UnitX(kLayEditX + AFigureW + 3), DayX(UnitX + kLayUnitW + 2), DayW(AFigureW) {}
  // What the group, its panel and the window take more than designed.
  int Growth() const { return 2 * (EditW - kLayEditW); }
};

// The term list's items; item i stands for the term code i + 1.
const char* const kLaytimeTerms[] = {"SHEX EIU",     "SHEX UU Half day", "SHEX UU Full day",
                                     "SHEX UU Other", "SHINC(FHINC)",    "Other"};

QLabel* Caption(QWidget* AParent, const QString& AText, int AX, int AY, int AWidth) {
  return TtmToolLayout::Caption(AParent, AText, QRect(AX, AY, AWidth, kLayRowH));
}

TtmToolCurrencyEdit* Editor(QWidget* AParent, const char* AName, int ACap, int AX, int AY, int AWidth) {
  auto* edit = new TtmToolCurrencyEdit(AParent, ACap);
  edit->setObjectName(QString::fromLatin1(AName));
  edit->setGeometry(AX, AY, AWidth, kLayRowH);
  return edit;
}

// A calculated figure in the duration column.
TtmToolCurrencyEdit* Result(QWidget* AParent, const char* AName, int AY, const TLayColumns& AColumns) {
  // Built like an ordinary editor, then turned into a calculated one. It comes out disabled, and
  // ConnectEdits goes by that state to leave it without a handler.
  return TtmToolLayout::Calculated(Editor(AParent, AName, 10, AColumns.DayX, AY, AColumns.DayW));
}

// A one-pixel line in the button-shadow colour across the group.
void Separator(QWidget* AParent, int AY) {
  // The length comes from the parent's current width, so the group must have its final geometry
  // first. In the designed group, 317 wide, the line runs from 4 for 309 pixels.
  auto* line = new QFrame(AParent);
  line->setGeometry(4, AY, AParent->width() - 8, 1);
  // A child widget does not fill its own background by default. The fill uses the Window role,
  // which is why that role is given the Dark colour below.
  line->setAutoFillBackground(true);
  QPalette colours = line->palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Dark));
  line->setPalette(colours);
}

// The group's caption is a label laid over the group's empty title.
QGroupBox* Group(QWidget* AParent, const QString& ACaption, const QRect& AGeometry) {
  auto* group = new QGroupBox(AParent);
  group->setGeometry(AGeometry);
  TmvSkinManager::ApplySkin(group, TmvSkinManager::kSilverSkin);
  // The title is a child of AParent, not of the group, so it can stand across the group's top
  // edge. Being created after the group, it is stacked above it.
  auto* title = new QLabel(ACaption, AParent);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  // Bold text is larger, so the size is taken after the font is set, and the move below needs the
  // resulting height. For a group at top 12 and a title 16 high, y is 12 - 8 + 1 = 5, about
  // centred on the edge.
  title->adjustSize();
  title->move(AGeometry.left() + 8, AGeometry.top() - title->height() / 2 + 1);
  // The filled background hides the stretch of the group's border that runs behind the text.
  title->setAutoFillBackground(true);
  return group;
}

TtmcxCheckbox* Box(QWidget* AParent, const QString& ACaption, const char* AName) {
  auto* box = new TtmcxCheckbox(ACaption, AParent);
  box->setObjectName(QString::fromLatin1(AName));
  // Reached with the mouse: Tab passes them by.
  box->setFocusPolicy(Qt::ClickFocus);
  return box;
}

}  // namespace tmlaytimelayout

// --- The views ----------------------------------------------------------------------

TtmLaytimeCalculatorCustomView::TtmLaytimeCalculatorCustomView(QWidget* AParent) : TtmView(AParent) { ViewSet.Init(); }

TtmLaytimeCalculatorView::TtmLaytimeCalculatorView(QWidget* AParent)
    : TtmLaytimeCalculatorCustomView(AParent), FFrame(nullptr) {
  // The frame becomes a child of this view, so Qt deletes it together with the view. The base
  // constructor has already initialised ViewSet at this point.
  FFrame = new TtmLaytimeCalculatorFrame(this);
}

void TtmLaytimeCalculatorView::SetToolTips(TtmToolTips* AToolTips) { FFrame->cxcConstant->ToolTips = AToolTips; }

void TtmLaytimeCalculatorView::Refresh() {
  TtmLaytimeCalculatorCustomView::Refresh();
  TtmLog::Debug(QStringLiteral("Refresh LaytimeCalculatorView (%1)").arg(RefreshSequence()),
                QStringLiteral("TtmLaytimeCalculatorView"));
  FFrame->UpdateFrame();
}

// --- The frame ----------------------------------------------------------------------

TtmLaytimeCalculatorFrame::TtmLaytimeCalculatorFrame(TtmLaytimeCalculatorView* AView)
    : QWidget(AView), FView(AView) {
  using namespace tmlaytimelayout;
  setObjectName(QStringLiteral("tmLaytimeCalculatorFrame"));
  auto* body = new QGroupBox(this);
  body->setObjectName(QStringLiteral("cxgBody"));
  TmvSkinManager::ApplySkin(body, TmvSkinManager::kSilverSkin);
  auto* left = new QWidget(body);
  left->setObjectName(QStringLiteral("cxpLeft"));
  auto* right = new QWidget(body);
  right->setObjectName(QStringLiteral("cxpRight"));
  for (QWidget* panel : {left, right}) TmvSkinManager::ApplySkin(panel, TmvSkinManager::kSilverSkin);
  // Measured where the editors stand: the skinned panel gives them its font.
  const TLayColumns columns(TtmToolLayout::FigureWidth(right, kLayEditW));
  // Only the width grows with the figures. A figure width of 80 gives a frame of 658 x 493; the
  // left panel keeps its size and place, and the right panel takes the 20 extra pixels.
  const QSize size(kLayWidth + columns.Growth(), kLayHeight);
  resize(size);
  body->setGeometry(0, 0, size.width(), size.height());
  left->setGeometry(2, 2, kLayLeftW, size.height() - 4);
  right->setGeometry(2 + kLayLeftW, 2, kLayRightW + columns.Growth(), size.height() - 4);
  FDragSurfaces << this << body << left << right;
  // The order of these four calls matters. BuildRight uses the remark memo and the focus trap made
  // by BuildLeft, and SetDesignFocus needs the controls of both panels. ConnectEdits comes last,
  // so the starting states set while building, such as the first term and the checked boxes, are
  // not sent as edits.
  BuildLeft(left);
  BuildRight(right, columns.EditW);
  SetDesignFocus();
  ConnectEdits();
}

void TtmLaytimeCalculatorFrame::BuildLeft(QWidget* APanel) {
  using namespace tmlaytimelayout;
  // The rows below are placed inside this group, from 20 in steps of 28, so "Terms" lands at 160.
  // The remark and the buttons further down are placed in the panel instead, where the group ends
  // at 12 + 196 = 208.
  QGroupBox* group = Group(APanel, QStringLiteral(" Charter Party Details "), QRect(4, 12, 302, 196));
  FDragSurfaces << group;
  constexpr int captionW = 100;
  constexpr int editX = 112;
  constexpr int editW = 110;
  int y = 20;
  Caption(group, QStringLiteral("Cargo Quantity"), 10, y, captionW);
  mvcxCargoQuantity = Editor(group, "mvcxCargoQuantity", 13, editX, y, editW);
  mvcxlCargoType = Caption(group, QStringLiteral("MT"), editX + editW + 6, y, 60);
  mvcxlCargoType->setObjectName(QStringLiteral("mvcxlCargoType"));
  y += 28;
  Caption(group, QStringLiteral("L/D Rate in CP"), 10, y, captionW);
  mvcxLDRatieInCP = Editor(group, "mvcxLDRatieInCP", 13, editX, y, editW);
  y += 28;
  Caption(group, QStringLiteral("Demurrage Rate"), 10, y, captionW);
  mvcxDemurrage = Editor(group, "mvcxDemurrage", 13, editX, y, editW);
  y += 28;
  Caption(group, QStringLiteral("Despatch Rate"), 10, y, captionW);
  mvcxDespatch = Editor(group, "mvcxDespatch", 13, editX, y, editW);
  y += 28;
  cxcDHD = Box(group, QStringLiteral("DHD"), "cxcDHD");
  cxcDHD->setGeometry(editX, y, editW, kLayRowH);
  cxcDHD->setChecked(true);
  y += 28;
  Caption(group, QStringLiteral("Terms"), 10, y, captionW);
  mvcxcbTerms = new TmvcxComboBox(group);
  mvcxcbTerms->setObjectName(QStringLiteral("mvcxcbTerms"));
  // Adding the first item to an empty combo box makes it current and emits currentIndexChanged.
  // Nothing is connected yet, so this raises no edit.
  for (const char* term : kLaytimeTerms) mvcxcbTerms->addItem(QString::fromLatin1(term));
  mvcxcbTerms->setGeometry(editX, y, editW + 40, kLayRowH + 2);

  Caption(APanel, QStringLiteral("Remark"), 8, 216, 100);
  cxmRemark = new TmvcxMemo(APanel);
  cxmRemark->setObjectName(QStringLiteral("cxmRemark"));
  cxmRemark->setGeometry(8, 240, 296, 200);
  OKButton = new QPushButton(QStringLiteral("OK"), APanel);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), APanel);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  // The buttons are 76 wide with a gap of 8. Cancel ends at 228 + 76 = 304, level with the right
  // edge of the memo, 8 + 296.
  OKButton->setGeometry(144, 452, 76, 26);
  CancelButton->setGeometry(228, 452, 76, 26);
  // Enter on a focused button presses it (and only then).
  OKButton->setAutoDefault(true);
  CancelButton->setAutoDefault(true);
  // Made without a target, because the control it leads to belongs to the right group, which does
  // not exist yet. BuildRight fills it in.
  FTrapToRight = new TtmFocusTrap(APanel, nullptr);
  FTrapToRight->move(0, 0);
  FTrapToFirst = new TtmFocusTrap(APanel, mvcxCargoQuantity);
  FTrapToFirst->move(0, 10);
}

void TtmLaytimeCalculatorFrame::BuildRight(QWidget* APanel, int AFigureW) {
  using namespace tmlaytimelayout;
  // The same columns the constructor computed, rebuilt from the width. The panel must already have
  // its geometry, since the group's size is taken from it: 325 x 489 gives 317 x 473.
  const TLayColumns columns(AFigureW);
  QGroupBox* group = Group(APanel, QStringLiteral(" Laytime Calculator "), QRect(4, 12, APanel->width() - 8, APanel->height() - 16));
  FDragSurfaces << group;
  int y = 18;
  Caption(group, QStringLiteral("Interval"), kLayCaptionX, y, kLayEditX - kLayCaptionX - 2);
  cxrDays = new TtmcxRadioButton(QStringLiteral("Days"), group);
  cxrDays->setObjectName(QStringLiteral("cxrDays"));
  cxrDays->setGeometry(kLayEditX, y, 70, kLayRowH);
  cxrHours = new TtmcxRadioButton(QStringLiteral("Hours"), group);
  cxrHours->setObjectName(QStringLiteral("cxrHours"));
  // "Hours" stands over the duration column and moves with it when the figures need more room,
  // while "Days" stays at the first editor column.
  cxrHours->setGeometry(columns.DayX, y, columns.DayW, kLayRowH);
  cxrDays->setChecked(true);
  // Tab stops on the chosen interval only.
  cxrHours->setFocusPolicy(Qt::ClickFocus);
  y += kLayRowStep;
  // A rate row: the rate, its quantity unit and the duration.
  const auto rateRow = [group, &y, &columns](const QString& ACaption, const char* ARate, const char* AUnit,
                                   const char* ADuration, int ADurationCap, TtmToolCurrencyEdit*& ARateEdit,
                                   QLabel*& AUnitLabel, TtmToolCurrencyEdit*& ADurationEdit) {
    // y is captured by reference, so a call moves the layout on by itself: the two rate rows land
    // at 43 and 68 and leave y at 93. The three reference parameters write the new controls
    // straight into the frame's fields.
    Caption(group, ACaption, kLayCaptionX, y, kLayEditX - kLayCaptionX - 2);
    ARateEdit = Editor(group, ARate, 13, kLayEditX, y, columns.EditW);
    AUnitLabel = Caption(group, QStringLiteral("MT"), columns.UnitX, y, kLayUnitW);
    AUnitLabel->setObjectName(QString::fromLatin1(AUnit));
    ADurationEdit = Editor(group, ADuration, ADurationCap, columns.DayX, y, columns.DayW);
    y += kLayRowStep;
  };
  rateRow(QStringLiteral("L/D Rate in CP"), "mvcxLDRateInCPTotal", "mvcxlCPCargoType1", "mvcxLDRateInCPPerDay", 13,
          mvcxLDRateInCPTotal, mvcxlCPCargoType1, mvcxLDRateInCPPerDay);
  rateRow(QStringLiteral("L/D Rate Actual"), "mvcxLDRateActualTotal", "mvcxlCPCargoType2", "mvcxLDRateActualPerDay",
          8, mvcxLDRateActualTotal, mvcxlCPCargoType2, mvcxLDRateActualPerDay);
  y += 2;
  Separator(group, y);
  y += 5;

  // The holiday and term block.
  cxcConstant = Box(group, QStringLiteral("Holiday Constant"), "cxcConstant");
  cxcConstant->setGeometry(kLayCaptionX, y, 200, kLayRowH);
  cxcConstant->AlternateCaption = QStringLiteral(
      "If you check, Port stay holidays are calculated by this factor. #13#10This factor means holidays per 1 week.");
  mvcxConstant = Editor(group, "mvcxConstant", 8, columns.DayX, y, columns.DayW);
  y += kLayRowStep;
  const auto holidayLink = [group](const char* AName, int AY) {
    // Unlike rateRow, this takes its y as a value and leaves the step to the caller, because a
    // caption and an editor still follow on the same row. The link ends at 8 + 60 = 68, just
    // before that caption at 72.
    auto* link = new TtmcxLabel(QStringLiteral("Holidays"), group);
    link->setObjectName(QString::fromLatin1(AName));
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->setCursor(Qt::PointingHandCursor);
    link->setGeometry(kLayCaptionX, AY, 60, kLayRowH);
    return link;
  };
  mvcxlHolidays1 = holidayLink("mvcxlHolidays1", y);
  lblDuringPortStay = Caption(group, QStringLiteral("during port stay"), 72, y, 160);
  mvcxHolidaysDuringPortStay = Editor(group, "mvcxHolidaysDuringPortStay", 8, columns.DayX, y, columns.DayW);
  y += kLayRowStep;
  mvcxlHolidays2 = holidayLink("mvcxlHolidays2", y);
  lblToBeWorked = Caption(group, QStringLiteral("to be worked"), 72, y, 160);
  mvcxHolidaysTobeWorked = Editor(group, "mvcxHolidaysTobeWorked", 8, columns.DayX, y, columns.DayW);
  y += kLayRowStep;
  lblUUOtherTerm = Caption(group, QStringLiteral("UU other term"), kLayCaptionX, y, 220);
  mvcxUUOtherTerm = Editor(group, "mvcxUUOtherTerm", 8, columns.DayX, y, columns.DayW);
  y += kLayRowStep;
  lblUUTerm = Caption(group, QStringLiteral("UU term (holiday counted)"), kLayCaptionX, y, 220);
  mvcxUUTerm = Result(group, "mvcxUUTerm", y, columns);
  y += kLayRowStep;
  // This block has no rate or unit column, so its captions may run across both. At 228 wide this
  // one ends at 236, four pixels before the durations at their designed place of 240.
  Caption(group, QStringLiteral("Working time not counted, if any"), kLayCaptionX, y, 228);
  mvcxWorkingTimeNotCounted = Editor(group, "mvcxWorkingTimeNotCounted", 8, columns.DayX, y, columns.DayW);
  y += kLayRowStep;
  Caption(group, QStringLiteral("Excepted time to be counted"), kLayCaptionX, y, 228);
  mvcxExceptedTime = Editor(group, "mvcxExceptedTime", 10, columns.DayX, y, columns.DayW);
  // Made with Editor rather than Result, so it starts enabled and gets its handler in
  // ConnectEdits. While disabled it takes the colour of the calculated figures.
  mvcxExceptedTime->SetDisabledColour(kToolCalculatedColour);
  y += kLayRowStep;
  Caption(group, QStringLiteral("Additional port idle margin"), kLayCaptionX, y, 228);
  mvcxAdditionalPortIdelMargin = Editor(group, "mvcxAdditionalPortIdelMargin", 8, columns.DayX, y, columns.DayW);
  y += kLayRowStep + 2;
  Separator(group, y);
  y += 5;

  // The laytime result.
  QFont bold = font();
  // Taken from the frame's own font and shared by the two result captions below.
  bold.setBold(true);
  lblSaveLossLaytime = Caption(group, QStringLiteral("Laytime Lost"), kLayCaptionX, y, 160);
  lblSaveLossLaytime->setFont(bold);
  mvcxSaveLossLaytime = Result(group, "mvcxSaveLossLaytime", y, columns);
  y += kLayRowStep;
  lblDemDes = Caption(group, QStringLiteral("Demurrage"), kLayCaptionX, y, 160);
  lblDemDes->setFont(bold);
  cxcApply1 = Box(group, QStringLiteral("Apply"), "cxcApply1");
  // The box takes the place of a unit. The row's caption ends at 8 + 160 = 168, clear of the unit
  // column at 183 or further right.
  cxcApply1->setGeometry(columns.UnitX, y, kLayUnitW, kLayRowH);
  mvcxDemDes = Result(group, "mvcxDemDes", y, columns);
  y += kLayRowStep + 2;
  Separator(group, y);
  y += 5;

  // The day results.
  Caption(group, QStringLiteral("Port work day"), kLayCaptionX, y, 160);
  cxcApply2 = Box(group, QStringLiteral("Apply"), "cxcApply2");
  cxcApply2->setGeometry(columns.UnitX, y, kLayUnitW, kLayRowH);
  mvcxPortWorkDay = Result(group, "mvcxPortWorkDay", y, columns);
  y += kLayRowStep;
  Caption(group, QStringLiteral("Port idle day"), kLayCaptionX, y, 160);
  cxcApply3 = Box(group, QStringLiteral("Apply"), "cxcApply3");
  cxcApply3->setGeometry(columns.UnitX, y, kLayUnitW, kLayRowH);
  mvcxPortIdlekDay = Result(group, "mvcxPortIdlekDay", y, columns);
  y += kLayRowStep;
  Caption(group, QStringLiteral("Port stay total"), kLayCaptionX, y, 160);
  mvcxPortStayTotal = Result(group, "mvcxPortStayTotal", y, columns);

  // Completes the trap BuildLeft made, now that the radio button exists. The trap itself sits in
  // the left panel.
  FTrapToRight->Target = cxrDays;
  // The opposite crossing: the trap sits in the right group and leads back to the memo in the left
  // panel.
  FTrapToRemark = new TtmFocusTrap(group, cxmRemark);
  FTrapToRemark->move(0, 0);
}

void TtmLaytimeCalculatorFrame::SetDesignFocus() {
  // The Enter order of the left column, into the right group.
  LeadTo(mvcxCargoQuantity, mvcxLDRatieInCP);
  LeadTo(mvcxLDRatieInCP, mvcxDemurrage);
  LeadTo(mvcxDemurrage, mvcxDespatch);
  mvcxDespatch->FocusControl().mvDown = mvcxcbTerms;
  // Enter goes on from "Terms" into the right group, whereas the Down link set above ends at
  // "Terms". That is why this step is not a plain LeadTo like the ones before it.
  TtmToolFocus::ChainEnter({mvcxDespatch, mvcxcbTerms, mvcxLDRateInCPTotal});
  mvcxcbTerms->FocusControl().mvUp = mvcxDespatch;
  for (TtmToolCurrencyEdit* edit : {mvcxCargoQuantity, mvcxLDRatieInCP, mvcxDemurrage, mvcxDespatch}) {
    // Right from any of the four left editors crosses to the actual rate, whichever row it started
    // from.
    edit->FocusControl().mvRight = mvcxLDRateActualTotal;
  }
  for (TtmToolCurrencyEdit* edit :
       {mvcxLDRateInCPTotal, mvcxLDRateInCPPerDay, mvcxLDRateActualTotal, mvcxLDRateActualPerDay, mvcxConstant,
        mvcxHolidaysDuringPortStay, mvcxHolidaysTobeWorked, mvcxUUOtherTerm, mvcxWorkingTimeNotCounted,
        mvcxExceptedTime, mvcxAdditionalPortIdelMargin}) {
    // A general rule for the right group: Left crosses back to the despatch rate. The two duration
    // editors get a nearer target further down.
    edit->FocusControl().mvLeft = mvcxDespatch;
  }
  // The right group's rate rows; the holiday column is wired by the term layout.
  for (TtmToolCurrencyEdit* edit : {mvcxLDRateInCPTotal, mvcxLDRateInCPPerDay}) edit->FocusControl().mvUp = cxrDays;
  LeadTo(mvcxLDRateInCPTotal, mvcxLDRateActualTotal);
  LeadTo(mvcxLDRateInCPPerDay, mvcxLDRateActualPerDay);
  mvcxLDRateInCPTotal->FocusControl().mvRight = mvcxLDRateInCPPerDay;
  mvcxLDRateActualTotal->FocusControl().mvRight = mvcxLDRateActualPerDay;
  // These two must come after the loop that sends Left to the despatch rate, as they replace its
  // links. Otherwise Left from a duration would skip the rate beside it and jump to the left
  // group.
  mvcxLDRateInCPPerDay->FocusControl().mvLeft = mvcxLDRateInCPTotal;
  mvcxLDRateActualPerDay->FocusControl().mvLeft = mvcxLDRateActualTotal;
  // Enter and Down pass over the remark and go straight to OK, while Tab visits the remark first.
  LeadTo(mvcxAdditionalPortIdelMargin, OKButton);

  // The tab order: left editors, trap, the right group, trap, remark, OK,
  // Cancel, trap.
  const QList<QWidget*> order = {mvcxCargoQuantity,
                                 mvcxLDRatieInCP,
                                 mvcxDemurrage,
                                 mvcxDespatch,
                                 mvcxcbTerms,
                                 FTrapToRight,
                                 cxrDays,
                                 cxrHours,
                                 mvcxLDRateInCPTotal,
                                 mvcxLDRateInCPPerDay,
                                 mvcxLDRateActualTotal,
                                 mvcxLDRateActualPerDay,
                                 mvcxConstant,
                                 mvcxHolidaysDuringPortStay,
                                 mvcxHolidaysTobeWorked,
                                 mvcxUUOtherTerm,
                                 mvcxWorkingTimeNotCounted,
                                 mvcxExceptedTime,
                                 mvcxAdditionalPortIdelMargin,
                                 FTrapToRemark,
                                 cxmRemark,
                                 OKButton,
                                 CancelButton,
                                 FTrapToFirst};
  // setTabOrder links two widgets at a time, so the pairs are made from first to last: 24 widgets
  // give 23 calls. The check boxes and calculated figures are not in the list. A new editor has to
  // be added at its place to be reached in order.
  for (qsizetype i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
  // The memo takes Tab as a move, not as a character.
  cxmRemark->setTabChangesFocus(true);
}

void TtmLaytimeCalculatorFrame::ConnectEdits() {
  using namespace tmlaytimelayout;
  using S = TtmrLaytimeViewSet;
  // Pairs an editor with a function that returns a reference into whichever set it is given, so no
  // entry is tied to one copy of the set. Two editors, mvcxLDRatieInCP and mvcxLDRateInCPTotal,
  // share the cell CharterPartySet.LDRate, so an edit in either changes the same rate. Calculated
  // figures are listed too, though they send nothing.
  FEditorCells = {
      {mvcxCargoQuantity, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.CargoQuantity; }},
      {mvcxLDRatieInCP, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.LDRate; }},
      {mvcxDemurrage, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.DemurrageRate; }},
      {mvcxDespatch, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.DespatchRate; }},
      {mvcxLDRateInCPTotal, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.LDRate; }},
      {mvcxLDRateInCPPerDay, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.LDDuration; }},
      {mvcxLDRateActualTotal, [](S& s) -> TtmrViewSet& { return s.ActualSet.LDRate; }},
      {mvcxLDRateActualPerDay, [](S& s) -> TtmrViewSet& { return s.ActualSet.LDDuration; }},
      {mvcxConstant, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.Factor; }},
      {mvcxHolidaysDuringPortStay, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.StayHolidays; }},
      {mvcxHolidaysTobeWorked, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.WorkHolidays; }},
      {mvcxUUOtherTerm, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.UURate; }},
      {mvcxUUTerm, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.UUTime; }},
      {mvcxWorkingTimeNotCounted, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.ExceptedWorkingTime; }},
      // Sent like its neighbours: a figure typed for the term "Other" is kept.
      {mvcxExceptedTime, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.ExceptedTotalTime; }},
      {mvcxAdditionalPortIdelMargin, [](S& s) -> TtmrViewSet& { return s.CharterPartySet.AdditionalIdleMargin; }},
      {mvcxSaveLossLaytime, [](S& s) -> TtmrViewSet& { return s.ResultSet.SaveLossLaytime; }},
      {mvcxDemDes, [](S& s) -> TtmrViewSet& { return s.ResultSet.DemDes; }},
      {mvcxPortWorkDay, [](S& s) -> TtmrViewSet& { return s.ResultSet.PortWorkDay; }},
      {mvcxPortIdlekDay, [](S& s) -> TtmrViewSet& { return s.ResultSet.PortIdleDay; }},
      {mvcxPortStayTotal, [](S& s) -> TtmrViewSet& { return s.ResultSet.PortStayTotal; }},
  };
  for (const auto& [edit, cell] : FEditorCells) {
    // Tested once, during construction: the calculated figures are skipped, and an editor disabled
    // later keeps its handler. isEnabled() is also false under a disabled parent, so the view must
    // be enabled when the frame is built.
    if (!edit->isEnabled()) continue;
    // A plain pointer for the lambda to copy, since C++17 does not let a lambda capture a
    // structured binding directly.
    TtmToolCurrencyEdit* editor = edit;
    connect(editor, &QLineEdit::editingFinished, this, [this, editor] { SendEditor(editor); });
  }
  for (QWidget* edit : {static_cast<QWidget*>(mvcxHolidaysTobeWorked), static_cast<QWidget*>(mvcxWorkingTimeNotCounted)}) {
    edit->installEventFilter(this);
  }
  // clicked comes from the user's action and not from setChecked, so setting the box from code
  // does not send the value back. The same holds for the other check boxes and the radio buttons.
  connect(cxcDHD, &QCheckBox::clicked, this, [this](bool AChecked) {
    TtmViewData value;
    value.SetBoolean(AChecked);
    Send([](S& s) -> TtmrViewSet& { return s.CharterPartySet.IsDHD; }, value);
    TtmViewUtils::SetFocus(mvcxcbTerms);
  });
  connect(mvcxcbTerms, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
    // A combo box reports -1 when nothing is selected. Without this return, -1 + 1 would be sent
    // as term code 0, which no list item stands for.
    if (AIndex < 0) return;
    TtmViewData value;
    // The first item, "SHEX EIU" at index 0, gives code 1 and the last, "Other" at index 5, gives
    // 6. Reordering the list would therefore change what is sent.
    value.SetLayTimeTermType(TtmeLayTimeTermType(AIndex + 1));
    Send([](S& s) -> TtmrViewSet& { return s.CharterPartySet.Terms; }, value);
  });
  for (TtmcxRadioButton* radio : {cxrDays, cxrHours}) {
    // Both buttons share this handler and the captured pointer tells them apart. Clicking the
    // button that is already chosen emits clicked as well and sends the same interval again.
    connect(radio, &QAbstractButton::clicked, this, [this, radio] {
      // The clicked interval is where Up leads from the charter party's rate row.
      mvcxLDRateInCPTotal->FocusControl().mvUp = radio;
      mvcxLDRateInCPPerDay->FocusControl().mvUp = radio;
      TtmViewData value;
      value.SetTimeType(radio == cxrHours ? TtmeTimeType::tmeTtHOURS : TtmeTimeType::tmeTtDAYS);
      Send([](S& s) -> TtmrViewSet& { return s.Interval; }, value);
    });
  }
  connect(cxcConstant, &QCheckBox::clicked, this, [this](bool AChecked) {
    TtmViewData value;
    value.SetHolidayType(AChecked ? TtmeHoliDayType::tmeHtFactor : TtmeHoliDayType::tmeHtManual);
    Send([](S& s) -> TtmrViewSet& { return s.CharterPartySet.HolidayType; }, value);
    // Called with the clicked state itself, so the swap of the editors does not depend on reading
    // the set back.
    ApplyHolidayConstant(AChecked);
  });
  const std::pair<TtmcxCheckbox*, std::function<TtmrViewSet&(S&)>> applies[] = {
      {cxcApply1, [](S& s) -> TtmrViewSet& { return s.ResultSet.IsDemDesApply; }},
      {cxcApply2, [](S& s) -> TtmrViewSet& { return s.ResultSet.IsPortWorkDayApply; }},
      {cxcApply3, [](S& s) -> TtmrViewSet& { return s.ResultSet.IsPortIdleDayApply; }}};
  for (const auto& [box, cell] : applies) {
    // box and cell are copied into the lambda. The array is local to this method, so references to
    // its elements would dangle by the time a box is clicked.
    connect(box, &QCheckBox::clicked, this, [this, box = box, cell = cell] { Send(cell, TtmToolEdit::ValueOf(box)); });
  }
  connect(cxmRemark, &QPlainTextEdit::textChanged, this, [this] {
    TtmViewData value;
    // The whole text is sent with each change, not just the characters typed.
    value.SetString(cxmRemark->toPlainText());
    Send([](S& s) -> TtmrViewSet& { return s.Remark; }, value);
  });
  for (TtmcxLabel* link : {mvcxlHolidays1, mvcxlHolidays2}) {
    connect(link, &TmvcxLabel::Clicked, this, [this] {
      // The callback is looked up at the click, so it can be assigned after the frame is built or
      // left empty. Calling an empty std::function would throw, hence the test here and for OK and
      // Cancel.
      if (FView->OnHolidayClick) FView->OnHolidayClick();
    });
  }
  connect(OKButton, &QPushButton::clicked, this, [this] {
    if (FView->OnOkClick) FView->OnOkClick();
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    if (FView->OnCancelClick) FView->OnCancelClick();
  });
}

bool TtmLaytimeCalculatorFrame::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::FocusIn) SelectAllLater(qobject_cast<QWidget*>(AWatched));
  // The event is passed on rather than consumed. A filter sees it before the editor does, and
  // returning true for FocusIn would keep the editor from handling its own focus change.
  return QWidget::eventFilter(AWatched, AEvent);
}
