#pragma once

// The view and frame of the loadable quantity calculator
// (LoadableQuantityCalculator.h holds the window). The view keeps the
// calculator's view set and raises its events; the frame shows the set and
// turns each edit into one changed cell.
//
// The frame: on the left the hint, the vessel button ("Apply vessel data")
// and the two methods, "Grain / Bale Loadable Quantity" (the grain or bale
// volume, the stowage factor and the loadable quantity, each with its CBM /
// CBF choice) and "MT Loadable Quantity" (DWT less the remaining bunkers,
// unpumpable ballast, fresh water, sag and hog, constant and others: the total
// loss and the MT loadable quantity); on the right the sections "Loading port
// Draft Considering" and "Discharging port Draft Considering" with their M /
// F and TPC / TPI choices; OK and Cancel at the bottom right.
//
// An input editor is enabled exactly when its cell blocks neither editing nor
// the focus; calculated figures are disabled editors, pale yellow, or in the
// button face colour when their cell is blocked. Every keystroke in an input
// editor sends the whole set with that one value flagged, and the editor with
// the focus keeps its typed text when the observer fills the frame again. The
// loading-port draft's M / F choice is shown in both sections. Enter walks
// each method's editors and the draft sections and ends on OK; three focus
// traps keep Tab inside the window.

#include "tools/frame/tmToolFrame.h"
#include "ui/tmView.h"
#include "ui/viewitems/tools/tmLoadableQuantityViewType.h"

#include <QList>

#include <functional>

class QButtonGroup;
class QLabel;
class QPushButton;
class TtmLoadableQuantityCalculatorFrame;
class TtmToolTips;
class TtmcxButton;

class TtmLoadableQuantityCalculatorCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmLoadableQuantityCalculatorCustomView(QWidget* AParent = nullptr);

  TtmrLoadableQuantityViewItemSet ViewSet;
  TtmViewChangeEvent<TtmrLoadableQuantityViewItemSet> OnChangeViewSet;
  // DecimalPlace and CurrencyFormat of the workbook (and its edit format).
  TtmrToolFormats Formats;
};

class TtmLoadableQuantityCalculatorView : public TtmLoadableQuantityCalculatorCustomView {
  Q_OBJECT
 public:
  explicit TtmLoadableQuantityCalculatorView(QWidget* AParent = nullptr);

  std::function<void()> OnOKClick;
  std::function<void()> OnCancelClick;
  std::function<void()> OnVesselSyncClick;

  // Hands the tool tips to the vessel button.
  void SetToolTips(TtmToolTips* AToolTips);
  // The inherited refresh, its debug line, then the frame is filled.
  void Refresh() override;
  // The first editor of the chosen method takes the focus.
  void InitFocus() override;
  TtmLoadableQuantityCalculatorFrame* Frame() const { return FFrame; }

 private:
  TtmLoadableQuantityCalculatorFrame* FFrame;
};

class TtmLoadableQuantityCalculatorFrame : public QWidget {
  Q_OBJECT
 public:
  using TSet = TtmrLoadableQuantityViewItemSet;
  using TCellOf = std::function<TtmrViewSet&(TSet&)>;

  explicit TtmLoadableQuantityCalculatorFrame(TtmLoadableQuantityCalculatorView* AView);

  void UpdateFrame();
  // Grain / Bale: the volume editor enabled and focused; MT: "DWT".
  void SetMode(bool AIsGrainBale);
  QList<QWidget*> DragSurfaces() const { return FDragSurfaces; }

  QLabel* lblHint;
  TtmcxButton* mvcxVesselSync;
  TtmcxRadioButton* cxrGrainOrBale;
  TtmcxRadioButton* cxrMTLoadableQuantity;
  TtmcxRadioButton* cxrGrain;
  TtmcxRadioButton* cxrBale;
  TtmToolCurrencyEdit* mvcxGrainOrBale;
  TtmcxRadioButton* cxrCBM1;
  TtmcxRadioButton* cxrCBF1;
  TtmToolCurrencyEdit* mvcxStowageFactor;
  TtmcxRadioButton* cxrCBM2;
  TtmcxRadioButton* cxrCBF2;
  TtmToolCurrencyEdit* mvcxLoadableQuantity;
  TtmcxRadioButton* cxrCBM3;
  TtmcxRadioButton* cxrCBF3;
  TtmToolCurrencyEdit* mvcxDWT;
  TtmToolCurrencyEdit* mvcxRemainBunkerQuantity;
  TtmToolCurrencyEdit* mvcxUnpumpableBallast;
  TtmToolCurrencyEdit* mvcxFreshWater;
  TtmToolCurrencyEdit* mvcxSAGAndHOG;
  TtmToolCurrencyEdit* mvcxConstant;
  TtmToolCurrencyEdit* mvcxOthers;
  TtmToolCurrencyEdit* mvcxTotalLoss;
  TtmToolCurrencyEdit* mvcxMTLodableQuantity;
  TtmToolCurrencyEdit* mvcxLoadingMTLodableQuantity;
  TtmToolCurrencyEdit* mvcxVesselDraft;
  TtmcxRadioButton* cxrM1;
  TtmcxRadioButton* cxrF1;
  TtmToolCurrencyEdit* mvcxLoadingPortDraft;
  TtmcxRadioButton* cxrM2;
  TtmcxRadioButton* cxrF2;
  TtmcxRadioButton* cxrTPC1;
  TtmcxRadioButton* cxrTPI1;
  TtmToolCurrencyEdit* mvcxLoadingTonnage;
  TtmToolCurrencyEdit* mvcxLoadingDraftLossQuantity;
  TtmToolCurrencyEdit* mvcxLoadingLoadableQuantity;
  TtmToolCurrencyEdit* mvcxBunkerConsumption;
  TtmToolCurrencyEdit* mvcxFreshWaterConsumption;
  TtmToolCurrencyEdit* mvcxSeaDaysTotal;
  TtmToolCurrencyEdit* mvcxConsumingQuantity;
  TtmToolCurrencyEdit* mvcxDisLoadingPortDraft;
  TtmcxRadioButton* cxrM3;
  TtmcxRadioButton* cxrF3;
  TtmToolCurrencyEdit* mvcxDischargingPortDraft;
  TtmcxRadioButton* cxrM4;
  TtmcxRadioButton* cxrF4;
  TtmcxRadioButton* cxrTPC2;
  TtmcxRadioButton* cxrTPI2;
  TtmToolCurrencyEdit* mvcxDischargingTonnage;
  TtmToolCurrencyEdit* mvcxDischargingDraftLossQuantity;
  TtmToolCurrencyEdit* mvcxDischargingLoadableQuantity;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  // Tab: after "Stowage Factor" to OK, after "Others" to "Vessel Draft" (OK
  // while it is disabled), after the discharging TPC / TPI editor to OK.
  TtmFocusTrap* FTrapAfterStowage;
  TtmFocusTrap* FTrapAfterOthers;
  TtmFocusTrap* FTrapAfterDischarging;

 private:
  // An editor and its Value cell; for the grain / bale editors, the cell of
  // the grain and of the bale block.
  struct TEditorCell {
    TtmToolCurrencyEdit* Edit;
    TCellOf Grain;
    TCellOf Bale;
    bool IsResult;
  };
  // A unit choice: its two radio buttons with their unit codes and the
  // UnitType cell (grain and bale block for the CBM / CBF choices).
  struct TUnitChoice {
    TtmcxRadioButton* First;
    TtmcxRadioButton* Second;
    int FirstCode;
    int SecondCode;
    TCellOf Grain;
    TCellOf Bale;
  };

  // Construction (tmLoadableQuantityCalculatorView.cpp).
  void BuildLeft(QWidget* APanel);
  void BuildRight(QWidget* APanel);
  void SetDesignFocus();
  void ConnectEdits();
  TtmcxRadioButton* UnitRadio(QWidget* AParent, const QString& ACaption, const char* AName);
  void AddChoice(const TUnitChoice& AChoice);
  // Filling (tmLoadableQuantityCalculatorFrameFill.cpp).
  void FillValues();
  void ApplyEnabling();
  bool IsGrain() const;
  const TCellOf& CellOf(const TEditorCell& AEditor) const;
  const TCellOf& CellOf(const TUnitChoice& AChoice) const;
  void Send(const TCellOf& ACellOf, const TtmViewData& AValue);
  void SendEditor(const TEditorCell& AEditor);
  void SendUnit(const TUnitChoice& AChoice, bool AIsSecond);

  TtmLoadableQuantityCalculatorView* FView;
  // The editors' width: 84, or what the font needs for 9,999,999.999.
  int FFigureW = 84;
  TtmFrameGuard FGuard;
  QList<QWidget*> FDragSurfaces;
  QList<TEditorCell> FEditors;
  QList<TUnitChoice> FChoices;
};
