#pragma once

// The view of the liner term calculator: the liner-term charges of one cargo
// line, either a lump sum or a rate per unit at the loading and at the
// discharging port. The frame shows a hint above a line, the account label
// ("Account : <account> , Total Liner Term :  <total>", the account as it is),
// the choice "Use Detail" / "Lumpsum" with the lump-sum editor, a grid of two
// rows ("Loading", "Dischg.": type, port, cargo, rate, quantity, liner terms)
// and OK and Cancel.
//
// The rate and quantity captions follow the cargo's unit ("Rate / 1MT",
// "Quantity (MT)") for the units EA, UNIT, Barrel, CBM, KL, LT, MT, RT and
// TON; any other unit keeps the captions of the fill before. Only the rate
// cells edit. Lump sum: the grid disabled in the disabled colour, the lump-sum
// editor enabled and focused; detail: the grid in its colours with the
// loading rate focused. Enter in a rate moves on to the next rate, and from
// the discharging rate, as from the lump-sum editor, to OK. Each edit raises
// the view set with only its cell flagged; the form's observer fills the view
// again.

#include "tools/frame/tmToolFrame.h"
#include "tools/frame/tmToolLumpsumChoice.h"
#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/tmView.h"
#include "ui/viewitems/tools/tmLinerTermViewType.h"

#include <QString>

class ItmPortViewTable;
class QFrame;
class QPushButton;
class TtmControlledTableView;
class TtmLinerTermFrame;
class TtmLinerTermGridModel;

class TtmLinerTermCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmLinerTermCustomView(QWidget* AParent = nullptr);

  TtmrLinerTermViewSet ViewSet;
  TtmViewChangeEvent<TtmrLinerTermViewSet> OnChangeViewSet;
  // The workbook's decimal places and number formats (replaced on opening).
  TtmrToolFormats Formats{2, QStringLiteral(",0.000"), QStringLiteral("0.000")};
};

class TtmLinerTermView : public TtmLinerTermCustomView {
  Q_OBJECT
 public:
  explicit TtmLinerTermView(QWidget* AParent = nullptr);

  std::function<void()> OnOkClick;
  std::function<void()> OnCancelClick;
  // The port table that gives the ports' display names (none: no names).
  ItmPortViewTable* PTD = nullptr;

  // The inherited refresh, then the frame is filled.
  void Refresh() override;
  // The inherited first focus, then the mode of the set.
  void InitFocus() override;
  TtmLinerTermFrame* Frame() const { return FFrame; }

 private:
  TtmLinerTermFrame* FFrame;
};

// One row of the grid as it shows.
struct TtmrLinerTermGridRow {
  TtmrViewSet Type, PortName, CargoName, Rate, Quantity, LinerTerm;
};

class TtmLinerTermFrame : public QWidget {
  Q_OBJECT
 public:
  enum TColumn { cxgcType, cxgcPortName, cxgcCargoName, cxgcRate, cxgcQuantity, cxgcLinerTerms };

  explicit TtmLinerTermFrame(TtmLinerTermView* AView);

  void UpdateFrame();
  void SetMode(bool AIsLumpsum);

  TtmControlledTableView* Grid() const { return FGrid; }
  TtmGridController& Controller() { return FController; }
  QString ColumnCaption(int AColumn) const;
  TtmcxLabel* HintLabel() const { return mvcxlHint; }
  TtmcxLabel* AccountLabel() const { return mvcxlAccount; }
  TtmcxRadioButton* UseDetailButton() const { return FChoice->cxrUseDetail; }
  TtmcxRadioButton* LumpsumButton() const { return FChoice->cxrLumpsum; }
  TtmToolCurrencyEdit* LumpsumEdit() const { return FChoice->mvcxLumpsum; }
  QPushButton* OKButton() const { return mvcxOKButton; }
  QPushButton* CancelButton() const { return mvcxCancelButton; }

 private:
  void SetCaptions();
  void CellStyle(int ARecordIndex, int AItemIndex, TtmGridContentStyle& AStyle) const;
  void RateChanged(const TtmrLinerTermGridRow& ARow);
  void LumpsumChanged(const TtmViewData& AValue);
  void ChoiceClicked(bool AIsLumpsum);

  TtmLinerTermView* FView;
  // Set while the frame is filled: the controls' own signals raise nothing then.
  TtmFrameGuard FGuard;
  bool FIsLumpsumMode = true;
  TtmGridRows<TtmrLinerTermGridRow> FRows;
  TtmGridController FController;
  TtmGridStyler FStyler;
  TtmLinerTermGridModel* FModel;
  TtmControlledTableView* FGrid;
  TtmcxLabel* mvcxlHint;
  QFrame* FLine;
  TtmcxLabel* mvcxlAccount;
  TtmToolLumpsumChoice* FChoice;
  QPushButton* mvcxOKButton;
  QPushButton* mvcxCancelButton;
};
