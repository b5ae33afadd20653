#pragma once

// The view and frame of the laytime calculator (LaytimeCalculator.h holds the
// window). The view keeps the laytime view set and raises its events; the
// frame shows the set and turns each edit into one changed cell.
//
// The frame: a body of two panels. On the left the group "Charter Party
// Details" (cargo quantity with its unit, the L/D rate in the charter party,
// demurrage and despatch rates, "DHD", the laytime "Terms"), the "Remark"
// memo and OK and Cancel. On the right the group "Laytime Calculator": the
// interval ("Days" / "Hours"), the rate and duration of the L/D rate in the
// charter party and of the actual one, the holiday and term block, the
// laytime saved or lost with the despatch money or demurrage, and the port
// work, idle and stay days; calculated figures are disabled pale yellow
// editors. The term decides which holiday and UU rows show and which editor
// Enter and the arrow keys lead to. The figures follow the workbook's formats;
// the UU rate shows the format followed by " %".
//
// Editors send their figure when it is confirmed (Enter, or the focus leaving
// after the user changed it); check boxes, radio buttons and the term list
// when clicked or chosen; the remark as it is typed. "DHD" then hands the
// focus to "Terms"; "Holiday Constant" swaps the factor and "during port
// stay" editors at once. Entering "to be worked" or "Working time not
// counted" selects its text on the next turn, once the editor's own focus
// handling is done. Tab walks the left editors, the right group and the
// remark, then OK and Cancel, through three focus traps that keep it inside
// the window. The "Holidays" labels are links (hand cursor) that raise
// OnHolidayClick.

#include "tools/frame/tmToolFrame.h"
#include "ui/tmView.h"
#include "ui/viewitems/tools/tmLaytimeCalculatorViewType.h"

#include <QList>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class TmvcxComboBox;
class TmvcxCustomEdit;
class TmvcxMemo;
class TtmLaytimeCalculatorFrame;
class TtmToolTips;
class TtmcxLabel;

class TtmLaytimeCalculatorCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmLaytimeCalculatorCustomView(QWidget* AParent = nullptr);

  TtmrLaytimeViewSet ViewSet;
  TtmViewChangeEvent<TtmrLaytimeViewSet> OnChangeViewSet;
  // DecimalPlace and CurrencyFormat of the workbook (and its edit format).
  TtmrToolFormats Formats;
};

class TtmLaytimeCalculatorView : public TtmLaytimeCalculatorCustomView {
  Q_OBJECT
 public:
  explicit TtmLaytimeCalculatorView(QWidget* AParent = nullptr);

  std::function<void()> OnOkClick;
  std::function<void()> OnCancelClick;
  std::function<void()> OnHolidayClick;

  // Hands the tool tips to the "Holiday Constant" check box.
  void SetToolTips(TtmToolTips* AToolTips);
  // The inherited refresh, its debug line, then the frame is filled.
  void Refresh() override;
  TtmLaytimeCalculatorFrame* Frame() const { return FFrame; }

 private:
  TtmLaytimeCalculatorFrame* FFrame;
};

class TtmLaytimeCalculatorFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TtmLaytimeCalculatorFrame(TtmLaytimeCalculatorView* AView);

  void UpdateFrame();
  // The body, its panels and group boxes: a press on them moves the window.
  QList<QWidget*> DragSurfaces() const { return FDragSurfaces; }

  // Charter Party Details.
  TtmToolCurrencyEdit* mvcxCargoQuantity;
  QLabel* mvcxlCargoType;
  TtmToolCurrencyEdit* mvcxLDRatieInCP;
  TtmToolCurrencyEdit* mvcxDemurrage;
  TtmToolCurrencyEdit* mvcxDespatch;
  TtmcxCheckbox* cxcDHD;
  TmvcxComboBox* mvcxcbTerms;
  TmvcxMemo* cxmRemark;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  // Laytime Calculator.
  TtmcxRadioButton* cxrDays;
  TtmcxRadioButton* cxrHours;
  TtmToolCurrencyEdit* mvcxLDRateInCPTotal;
  QLabel* mvcxlCPCargoType1;
  TtmToolCurrencyEdit* mvcxLDRateInCPPerDay;
  TtmToolCurrencyEdit* mvcxLDRateActualTotal;
  QLabel* mvcxlCPCargoType2;
  TtmToolCurrencyEdit* mvcxLDRateActualPerDay;
  TtmcxCheckbox* cxcConstant;
  TtmToolCurrencyEdit* mvcxConstant;
  TtmcxLabel* mvcxlHolidays1;
  TtmcxLabel* mvcxlHolidays2;
  QLabel* lblDuringPortStay;
  QLabel* lblToBeWorked;
  TtmToolCurrencyEdit* mvcxHolidaysDuringPortStay;
  TtmToolCurrencyEdit* mvcxHolidaysTobeWorked;
  QLabel* lblUUOtherTerm;
  TtmToolCurrencyEdit* mvcxUUOtherTerm;
  QLabel* lblUUTerm;
  TtmToolCurrencyEdit* mvcxUUTerm;
  TtmToolCurrencyEdit* mvcxWorkingTimeNotCounted;
  TtmToolCurrencyEdit* mvcxExceptedTime;
  TtmToolCurrencyEdit* mvcxAdditionalPortIdelMargin;
  QLabel* lblSaveLossLaytime;
  TtmToolCurrencyEdit* mvcxSaveLossLaytime;
  QLabel* lblDemDes;
  TtmToolCurrencyEdit* mvcxDemDes;
  TtmcxCheckbox* cxcApply1;
  TtmToolCurrencyEdit* mvcxPortWorkDay;
  TtmcxCheckbox* cxcApply2;
  TtmToolCurrencyEdit* mvcxPortIdlekDay;
  TtmcxCheckbox* cxcApply3;
  TtmToolCurrencyEdit* mvcxPortStayTotal;

  // Tab order: after "Terms" (to the right group), after the last editor of
  // the right group (to the remark) and after Cancel (to the first editor).
  TtmFocusTrap* FTrapToRight;
  TtmFocusTrap* FTrapToRemark;
  TtmFocusTrap* FTrapToFirst;

 private:
  // Construction, by panel (tmLaytimeCalculatorView.cpp).
  void BuildLeft(QWidget* APanel);
  // AFigureW: the width of the right group's editor columns.
  void BuildRight(QWidget* APanel, int AFigureW);
  void ConnectEdits();
  void SetDesignFocus();
  // Filling and layout (tmLaytimeCalculatorFrameFill.cpp).
  void FillControls();
  void ApplyTermLayout();
  void ApplyFormats();
  void ApplyHolidayConstant(bool AIsConstant);
  // One edit: the value into the cell ACellOf names, flagged, raised.
  void Send(const std::function<TtmrViewSet&(TtmrLaytimeViewSet&)>& ACellOf, const TtmViewData& AValue);
  void SendEditor(TtmToolCurrencyEdit* AEdit);
  void SelectAllLater(QWidget* AEdit);
  // Enter and Down from AUpper lead to ALower, whose Up leads back.
  static void LeadTo(TmvcxCustomEdit* AUpper, QWidget* ALower);

  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

  TtmLaytimeCalculatorView* FView;
  TtmFrameGuard FGuard;
  QList<QWidget*> FDragSurfaces;
  // The editors and the cell each one edits.
  QList<std::pair<TtmToolCurrencyEdit*, std::function<TtmrViewSet&(TtmrLaytimeViewSet&)>>> FEditorCells;
};
