#pragma once

// The four grid views of the vessel section: the vessel info (name, type, DWT,
// draft, with the vessel-list labels under it), the ballast and laden speeds
// with the Full/Eco switch, and the FO/LSFO and DO/LSDO consumptions. Each
// shows the view set its presenter copied in and raises the whole set with the
// one edited cell marked changed; errors the view model records during the
// event are shown right after it.

#include "sheetview/vessel/tmGridVesselFieldController.h"
#include "sheetview/vessel/tmVesselGridView.h"
#include "ui/viewitems/core/tmVesselViewType.h"

#include <QPointer>

#include <array>
#include <functional>

class ItmVLS;
class ItmVesselDropDownList;
class QRadioButton;
class TmvcxLabel;
class TtmGridBoxer;

using TtmVesselNotifyEvent = std::function<void(QObject* ASender)>;

class TtmVesselInfoCustomView : public TtmVesselGridView {
  Q_OBJECT
 public:
  using TtmVesselGridView::TtmVesselGridView;
  TtmrVesselInfoViewSet DataSet;
  TtmViewChangeEvent<TtmrVesselInfoViewSet> OnChangeDataSet;
  TtmViewChangeEvent<TtmrViewSet> OnInputVesselName;
};

class TtmVesselInfoView : public TtmVesselInfoCustomView {
  Q_OBJECT
 public:
  explicit TtmVesselInfoView(QWidget* parent = nullptr);
  ~TtmVesselInfoView() override;

  TtmVesselNotifyEvent OnNewVessel, OnSaveVessel, OnEditVessel, OnListVessel, OnClearVessel, OnHistoryVessel;

  bool IsLocking() const { return FIsLocking; }
  void SetIsLocking(bool AValue) { FIsLocking = AValue; }
  ItmVLS* VLS() const { return FVLS; }
  void SetVLS(ItmVLS* AVLS);
  // The drop-down list of the name cell (not owned; none: no list).
  void SetVesselList(ItmVesselDropDownList* AList);
  void SetParentForListBox(QWidget* AParent);
  TtmGridVesselFieldController& FieldController() { return FFieldController; }

  void Refresh() override;
  void InitFocus() override;
  // The bottom labels: left (New/Edit/Save), read-only, List, Clear, History.
  TmvcxLabel* LeftLabel() const { return FLeftLabel; }
  TmvcxLabel* ReadOnlyLabel() const { return FReadOnlyLabel; }
  TmvcxLabel* ListLabel() const { return FListLabel; }
  TmvcxLabel* ClearLabel() const { return FClearLabel; }
  TmvcxLabel* HistoryLabel() const { return FHistoryLabel; }

 protected:
  TtmrViewSet* CellAt(int ARecordIndex, int AItemIndex) override;
  bool RaiseChange(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) override;
  bool IsAllBlocked() const override { return FIsLocking; }
  void AfterUpdate() override;
  void EditorTextChanged(QLineEdit* AEditor, int AItemIndex) override;
  void EditorKey(QWidget* AEditor, int AItemIndex, int& Key, Qt::KeyboardModifiers Shift) override;
  void GridKey(int& Key, Qt::KeyboardModifiers Shift) override;
  int BottomHeight() const override { return 18; }
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ChangedVessel(TtmeVesselEvent AEvent, const TtmrViewSet& AVesselIDOrName);
  void LeftClick();
  void Click(const TtmVesselNotifyEvent& AEvent, bool AIsFocusFirst);

  bool FIsLocking = false;
  ItmVLS* FVLS = nullptr;
  ItmVesselDropDownList* FVesselList = nullptr;
  // The list as an object, when it is one: gone with it.
  QPointer<QObject> FVesselListObject;
  QPointer<QWidget> FParentForListBox;
  QWidget* FBottomPanel;
  TmvcxLabel* FLeftLabel;
  TmvcxLabel* FReadOnlyLabel;
  TmvcxLabel* FListLabel;
  TmvcxLabel* FClearLabel;
  TmvcxLabel* FHistoryLabel;
  TtmGridVesselFieldController FFieldController;
};

class TtmVesselSpeedCustomView : public TtmVesselGridView {
  Q_OBJECT
 public:
  using TtmVesselGridView::TtmVesselGridView;
  TtmViewData SpeedMode;
  TtmrVesselSpeedViewSet ViewSet;
  TtmViewChangeEvent<TtmViewData> OnChangeSpeedMode;
  TtmViewChangeEvent<TtmrVesselSpeedViewSet> OnChangeViewSet;
};

class TtmVesselSpeedView : public TtmVesselSpeedCustomView {
  Q_OBJECT
 public:
  static constexpr double kMaximumSpeed = 99;
  explicit TtmVesselSpeedView(QWidget* parent = nullptr);

  void Refresh() override;
  void InitFocus() override;
  QRadioButton* FullButton() const { return FFull; }
  QRadioButton* EcoButton() const { return FEco; }

 protected:
  TtmrViewSet* CellAt(int ARecordIndex, int AItemIndex) override;
  bool RaiseChange(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) override;
  void AfterUpdate() override;
  void EditorTextChanged(QLineEdit* AEditor, int AItemIndex) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ModeClicked(bool AIsFull);

  QWidget* FModePanel;
  QRadioButton* FFull;
  QRadioButton* FEco;
  bool FIsCapping = false;
};

// The FO and DO grids: row 0 the normal grade, row 1 the low-sulphur grade; the
// low-sulphur cells flagged invalid are framed.
class TtmVesselFoConsCustomView : public TtmVesselGridView {
  Q_OBJECT
 public:
  using TtmVesselGridView::TtmVesselGridView;
  TtmrVesselFoConsViewSet DataSet;
  TtmViewChangeEvent<TtmrVesselFoConsViewSet> OnChangeDataSet;
};

class TtmVesselFoConsView : public TtmVesselFoConsCustomView {
  Q_OBJECT
 public:
  explicit TtmVesselFoConsView(QWidget* parent = nullptr);
  ~TtmVesselFoConsView() override;
  void Refresh() override;
  // The boxer of figure column AItemIndex (2 ... 5).
  TtmGridBoxer* Boxer(int AItemIndex) const;

 protected:
  TtmrViewSet* CellAt(int ARecordIndex, int AItemIndex) override;
  bool RaiseChange(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) override;
  void AfterUpdate() override;

 private:
  std::array<TtmrViewSet, 2> FRowLabels;
  std::array<std::unique_ptr<TtmGridBoxer>, 4> FBoxers;
};

class TtmVesselDoConsCustomView : public TtmVesselGridView {
  Q_OBJECT
 public:
  using TtmVesselGridView::TtmVesselGridView;
  TtmrVesselDoConsViewSet DataSet;
  TtmViewChangeEvent<TtmrVesselDoConsViewSet> OnChangeDataSet;
};

class TtmVesselDoConsView : public TtmVesselDoConsCustomView {
  Q_OBJECT
 public:
  explicit TtmVesselDoConsView(QWidget* parent = nullptr);
  ~TtmVesselDoConsView() override;
  void Refresh() override;
  // The boxer of figure column AItemIndex (2 ... 4).
  TtmGridBoxer* Boxer(int AItemIndex) const;

 protected:
  TtmrViewSet* CellAt(int ARecordIndex, int AItemIndex) override;
  bool RaiseChange(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) override;
  void AfterUpdate() override;

 private:
  std::array<TtmrViewSet, 2> FRowLabels;
  std::array<std::unique_ptr<TtmGridBoxer>, 3> FBoxers;
};
