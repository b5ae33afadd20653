#pragma once

// The vessel section of a sheet ("Vessel Particular"): the info, speed, FO and
// DO grid views side by side under the title. The composite routes the keys
// that leave a sub-view to the next one in reading order (info, speed, FO row,
// DO row, LSFO row, LSDO row) and raises its own bound key only when the whole
// section is left; it remembers the sub-view focused last. The presenter fills
// it through ItmVesselParticularView. The bunker simulator window places a
// second one and wires only the bound key, speed-mode, speed and consumption
// events, so nothing here knows the workbook window.

#include "sheetview/vessel/tmVesselParticularViewIntf.h"
#include "sheetview/vessel/tmVesselSectionViews.h"
#include "ui/tmView.h"

class TtmcxLabel;
class TtmToolTips;

class TtmVesselParticularCustomView : public TtmGridView, public ItmVesselParticularView {
  Q_OBJECT
 public:
  using TtmGridView::TtmGridView;
  virtual TtmVesselInfoView* VesselInfoView() const = 0;
  virtual TtmVesselSpeedView* VesselSpeedView() const = 0;
  virtual TtmVesselFoConsView* VesselFoConsView() const = 0;
  virtual TtmVesselDoConsView* VesselDoConsView() const = 0;
};

class TtmVesselParticularView : public TtmVesselParticularCustomView {
  Q_OBJECT
 public:
  static constexpr int kMinimumWidth = 1086;
  static constexpr int kMinimumHeight = 96;

  explicit TtmVesselParticularView(QWidget* parent = nullptr);
  ~TtmVesselParticularView() override;

  TtmVesselInfoView* VesselInfoView() const override { return FInfo; }
  TtmVesselSpeedView* VesselSpeedView() const override { return FSpeed; }
  TtmVesselFoConsView* VesselFoConsView() const override { return FFo; }
  TtmVesselDoConsView* VesselDoConsView() const override { return FDo; }
  TtmVesselGridView* LastFocusedView() const { return FLastFocusedView; }
  TtmcxLabel* Title() const { return FTitle; }

  // The events live in the sub-views; these set them there.
  void SetOnChangeInfoViewSet(const TtmViewChangeEvent<TtmrVesselInfoViewSet>& AEvent);
  void SetOnInputVesselName(const TtmViewChangeEvent<TtmrViewSet>& AEvent);
  void SetOnChangeSpeedMode(const TtmViewChangeEvent<TtmViewData>& AEvent);
  void SetOnChangeSpeedViewSet(const TtmViewChangeEvent<TtmrVesselSpeedViewSet>& AEvent);
  void SetOnChangeFoViewSet(const TtmViewChangeEvent<TtmrVesselFoConsViewSet>& AEvent);
  void SetOnChangeDoViewSet(const TtmViewChangeEvent<TtmrVesselDoConsViewSet>& AEvent);
  void SetToolTips(TtmToolTips* AToolTips);
  void SetVLS(ItmVLS* AVLS) { FInfo->SetVLS(AVLS); }
  bool GetIsLockingVesselInfo() const { return FInfo->IsLocking(); }
  void SetIsLockingVesselInfo(bool AValue);

  // ItmVesselParticularView
  void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) override;
  void SetInfoDataSet(const TtmrVesselInfoViewSet& ASet) override { FInfo->DataSet = ASet; }
  void SetSpeedViewSet(const TtmrVesselSpeedViewSet& ASet) override { FSpeed->ViewSet = ASet; }
  void SetSpeedMode(const TtmViewData& ASpeedMode) override { FSpeed->SpeedMode = ASpeedMode; }
  void SetFoDataSet(const TtmrVesselFoConsViewSet& ASet) override { FFo->DataSet = ASet; }
  void SetDoDataSet(const TtmrVesselDoConsViewSet& ASet) override { FDo->DataSet = ASet; }
  void Refresh() override;

  void InitFocus() override;
  void FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) override;
  TtmrGridCellPoint GetGridPoint() override;
  void ScrollChanged(bool& AUseWheelEvent);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BoundKey(TtmVesselGridView* AFrom, int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex,
                int AItemIndex);
  void Leave(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex);
  // The sub-view that the section's focus goes to.
  void SetLastFocusedView(TtmVesselGridView* AView);
  static void Focus(TtmVesselGridView* ATo, int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex,
                    int AItemIndex);

  QWidget* FTitlePanel;
  TtmcxLabel* FTitle = nullptr;
  TtmVesselInfoView* FInfo;
  TtmVesselSpeedView* FSpeed;
  TtmVesselFoConsView* FFo;
  TtmVesselDoConsView* FDo;
  TtmVesselGridView* FLastFocusedView;
};
