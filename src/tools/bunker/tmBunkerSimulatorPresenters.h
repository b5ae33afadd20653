#pragma once

// The bunker simulator window's four presenters: each fills one view from the
// bunker simulator view model and hands the view's edits back to it. The views
// are reached through the small interfaces below, so the presenters run on the
// real view model without widgets (the window adapts its views to them). The
// speed shown is the view model's VesselSpeedMode ("Full" or "Eco"); the
// display format and decimals come from the workbook view model behind the
// sheet view model, figures are typed with up to four decimals.
// Every setter of the view model commits and notifies: an edit comes back to
// the window as one refresh on a later turn.

#include "ui/viewitems/tools/tmBunkerViewType.h"

#include <QString>

class ItmVesselParticularView;
class TtmBunkersimulatorCustomViewModel;
class TtmViewData;
struct TtmrVesselSpeedViewSet;
struct TtmrVesselFoConsViewSet;
struct TtmrVesselDoConsViewSet;

class ItmBunkerSupplyPresenterView {
 public:
  virtual ~ItmBunkerSupplyPresenterView() = default;
  virtual void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) = 0;
  virtual void ClearItems() = 0;
  virtual void AddItem(const TtmrBunkerSimulatorBunkerSupplyViewItem& AItem) = 0;
  virtual void SetTotalSet(const TtmrBunkerSimulatorBunkerSupplyTotalViewSet& ASet) = 0;
  virtual void SetFilterTypes(const TtmeBunkerSimulatorBunkerViewTypes& ATypes) = 0;
  // AIsExceptPort: the port column keeps the texts it shows.
  virtual void Refresh(bool AIsExceptPort) = 0;
};

class ItmBunkerPricePresenterView {
 public:
  virtual ~ItmBunkerPricePresenterView() = default;
  virtual void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) = 0;
  virtual void SetItemSet(const TtmrBunkerSimulatorBunkerPriceViewItemSet& ASet) = 0;
  virtual void SetFilterTypes(const TtmeBunkerSimulatorBunkerViewTypes& ATypes) = 0;
  virtual void Refresh() = 0;
};

class ItmBunkerTotalPresenterView {
 public:
  virtual ~ItmBunkerTotalPresenterView() = default;
  virtual void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) = 0;
  virtual void SetItemSet(const TtmrBunkerSimulatorTotalViewItemSet& ASet) = 0;
  virtual void Refresh() = 0;
};

// The edit format of every figure typed in the simulator, whatever the
// workbook's decimals: what is typed is kept to four decimals.
inline const QString kBunkerSimulatorEditFormat = QStringLiteral("0.0000");

// What the four presenters share: the view model, its speed and its formats.
class TtmBunkerSimulatorPresenterBase {
 public:
  explicit TtmBunkerSimulatorPresenterBase(TtmBunkersimulatorCustomViewModel* AViewModel)
      : FViewModel(AViewModel) {}

 protected:
  TtmeSpeedType SpeedType() const;
  // Calls ASet with the workbook's currency format and decimals and the
  // simulator's edit format.
  template <typename TView>
  void SetFormats(TView* AView) const {
    QString currency;
    QString edit;
    int decimals = 2;
    if (ReadFormats(currency, edit, decimals)) AView->SetFormats(currency, edit, decimals);
  }
  bool ReadFormats(QString& ACurrency, QString& AEdit, int& ADecimals) const;

  TtmBunkersimulatorCustomViewModel* FViewModel;
};

class TtmBunkerSimulatorVesselParticularPresenter : public TtmBunkerSimulatorPresenterBase {
 public:
  TtmBunkerSimulatorVesselParticularPresenter(ItmVesselParticularView* AView,
                                              TtmBunkersimulatorCustomViewModel* AViewModel)
      : TtmBunkerSimulatorPresenterBase(AViewModel), FView(AView) {}

  void Refresh();
  void ChangeSpeedMode(const TtmViewData& ACell);
  void ChangeSpeedViewSet(const TtmrVesselSpeedViewSet& ASet);
  void ChangeFoViewSet(const TtmrVesselFoConsViewSet& ASet);
  void ChangeDoViewSet(const TtmrVesselDoConsViewSet& ASet);

 private:
  ItmVesselParticularView* FView;
};

class TtmBunkerSimulatorBunkerSupplyPresenter : public TtmBunkerSimulatorPresenterBase {
 public:
  TtmBunkerSimulatorBunkerSupplyPresenter(ItmBunkerSupplyPresenterView* AView,
                                          TtmBunkersimulatorCustomViewModel* AViewModel)
      : TtmBunkerSimulatorPresenterBase(AViewModel), FView(AView) {}

  void Refresh(bool AIsExceptPort);
  void ChangeItem(const TtmrBunkerSimulatorBunkerSupplyViewItem& ARow);
  void ChangeFilter(const TtmeBunkerSimulatorBunkerViewTypes& AFuels);

 private:
  ItmBunkerSupplyPresenterView* FView;
};

class TtmBunkerSimulatorBunkerPricePresenter : public TtmBunkerSimulatorPresenterBase {
 public:
  TtmBunkerSimulatorBunkerPricePresenter(ItmBunkerPricePresenterView* AView,
                                         TtmBunkersimulatorCustomViewModel* AViewModel)
      : TtmBunkerSimulatorPresenterBase(AViewModel), FView(AView) {}

  void Refresh();
  void ChangeItemSet(const TtmrBunkerSimulatorBunkerPriceViewItemSet& ASet);
  bool ImportBunkerUnitPrice();

 private:
  ItmBunkerPricePresenterView* FView;
};

class TtmBunkerSimulatorTotalPresenter : public TtmBunkerSimulatorPresenterBase {
 public:
  TtmBunkerSimulatorTotalPresenter(ItmBunkerTotalPresenterView* AView,
                                   TtmBunkersimulatorCustomViewModel* AViewModel)
      : TtmBunkerSimulatorPresenterBase(AViewModel), FView(AView) {}

  void Refresh();
  void ChangeItemSet(const TtmrBunkerSimulatorTotalViewItemSet& ASet);

 private:
  ItmBunkerTotalPresenterView* FView;
};
