#pragma once

// The view of the loading and discharging cargo dialog: which cargo is loaded
// or discharged at one port line of the rotation, and where that cargo goes
// to or comes from. It only shows; nothing is edited.
//
// Top band: the port's display name (full form), the link "Port
// Informations", the port's own type ("Loading" 53 pixels left of the
// quantity table, "Discharging" 75 pixels left of it) and the two-row table
// "Quantity" / "Revenue" (grey titles, light yellow figures, no header).
// Below: the other end's type over a one-row table ("Account", "CargoItem",
// "Type", the other end's port captioned "Discharging Port" or "Loading
// Port", "Quantity", "Freight", "Revenue"), none of its cells editable or
// focusable, and "OK". Every figure takes the workbook's currency format.

#include "tools/frame/tmToolFrame.h"
#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/tmView.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"

#include <QString>

#include <functional>

class QPushButton;
class TtmControlledTableView;
class TtmLoadingDischargingCargoFrame;
class TtmGridTableModel;
class TtmLoadingDischargingCargoGridModel;

class TtmLoadingDiscgargingCargoCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmLoadingDiscgargingCargoCustomView(QWidget* AParent = nullptr);

  // The port line that was clicked and the cargo handled there.
  TtmrPortViewItem PortItem;
  TtmrCargoViewItem CargoItem;
  // The workbook's decimal places and number formats (replaced on opening).
  TtmrToolFormats Formats;
  // The port table that gives the ports' display names (none: no names).
  ItmPortViewTable* PTD = nullptr;
};

class TtmLoadingDischargingCargoView : public TtmLoadingDiscgargingCargoCustomView {
  Q_OBJECT
 public:
  explicit TtmLoadingDischargingCargoView(QWidget* AParent = nullptr);

  std::function<void()> OnPortInfoClick;
  std::function<void()> OnOkClick;

  // The inherited refresh, its debug line, then the frame is filled.
  void Refresh() override;
  TtmLoadingDischargingCargoFrame* Frame() const { return FFrame; }

 private:
  TtmLoadingDischargingCargoFrame* FFrame;
};

// One row of the quantity table: its title and its figure.
struct TtmrLoadingDischargingTitleRow {
  TtmrViewSet Title, Value;
};

// The row of the cargo table.
struct TtmrLoadingDischargingCargoRow {
  TtmrViewSet Account, CargoItem, Type, Port, Quantity, Freight, Revenue;
};

class TtmLoadingDischargingCargoFrame : public QWidget {
  Q_OBJECT
 public:
  enum TTitleColumn { cxgcTitle, cxgcValue };
  enum TCargoColumn { cxgcAccount, cxgcCargoItem, cxgcType, cxgcPort, cxgcQuantity, cxgcFreight, cxgcRevenue };
  // Where the quantity table stands; the own-type label keeps its distance to it.
  static constexpr int kTitleGridLeft = 556;
  static constexpr int kLoadingLabelOffset = 53;
  static constexpr int kDischargingLabelOffset = 75;

  explicit TtmLoadingDischargingCargoFrame(TtmLoadingDischargingCargoView* AView);

  // Formats, then values, from the view's port line and cargo.
  void UpdateFrame();

  QLabel* PortNameLabel() const { return mvcxlPortName; }
  TtmcxLabel* PortInfoLink() const { return mvcxlPortInfo; }
  QLabel* OwnTypeLabel() const { return mvcxlOwnType; }
  QLabel* OtherTypeLabel() const { return mvcxlOtherType; }
  TtmControlledTableView* TitleGrid() const { return cxgTitle; }
  TtmControlledTableView* CargoGrid() const { return cxgCargo; }
  QPushButton* OKButton() const { return mvcxOKButton; }
  QString ColumnCaption(int AColumn) const;
  // The panels whose body moves the window.
  QList<QWidget*> DragSurfaces();

 private:
  static void ShowOnly(TtmControlledTableView* AGrid, TtmGridTableModel* AModel, TtmGridController& AController);

  TtmLoadingDischargingCargoView* FView;
  TtmGridRows<TtmrLoadingDischargingTitleRow> FTitleRows;
  TtmGridController FTitleController;
  TtmGridStyler FTitleStyler;
  TtmGridTableModel* FTitleModel;
  TtmGridRows<TtmrLoadingDischargingCargoRow> FCargoRows;
  TtmGridController FCargoController;
  TtmGridStyler FCargoStyler;
  TtmLoadingDischargingCargoGridModel* FCargoModel;
  QWidget* FTopBand;
  QLabel* mvcxlPortName;
  TtmcxLabel* mvcxlPortInfo;
  QLabel* mvcxlOwnType;
  TtmControlledTableView* cxgTitle;
  QLabel* mvcxlOtherType;
  TtmControlledTableView* cxgCargo;
  QPushButton* mvcxOKButton;
};
