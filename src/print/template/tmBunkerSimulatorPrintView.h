#pragma once

// The bunker simulator print's view and frame.
// - TtmBunkerSimulatorPrintView keeps the simulator's state to print
//   (TtmBunkerSimulatorPrintCustomView), the print mode (kept; the layout is
//   always the portrait template), whether the approval block shows, the
//   fuels shown (none: all four) and the port table that names the ports, and
//   owns the frame. The facade's before- and after-preview events reach
//   OnBeforePreview and OnAfterPreview (sender: the frame). ShowPreview fills
//   the frame and shows the modal preview; False with the reason in the error
//   record, and no preview, when it could not be filled. Refresh runs it.
// - TtmBunkerSimulatorPrintFrame (a TtmTemplatePrintFrame) holds one print
//   facade (Excel and PDF names "BunkerSimulationReport") with the template
//   "Template_BunkerSimulator_Portrait.json" beside the program. The fill
//   (tmBunkerSimulatorPrintFrameTables.cpp for the tables): the single values,
//   for each speed (suffix "_F" full, "_E" economic) the supply table, n rows
//   per port (n the fuels shown) with the port row's name, (S)ECA mark,
//   weather factor, speed and days, the first port row's weather factor,
//   speed and days emptied, and the day totals; the price table, four items
//   of n rows from the row of "$B_StartROB" on with each item's total in the
//   row of its last fuel; then the speed comparison totals. The reserved rows
//   left empty are deleted (economic price, economic supply, full price,
//   full supply). Margins top 6400, bottom 12700, left and right 10000,
//   header and footer 6350 thousandths of a millimetre.
// UI thread only.

#include "print/template/tmBunkerSimulatorPrintCustomView.h"
#include "print/template/tmTemplatePrintFrame.h"

#include <QStringList>

#include <functional>
#include <vector>

class ItmPortViewTable;
class TtmBunkerSimulatorPrintFrame;

class TtmBunkerSimulatorPrintView : public TtmBunkerSimulatorPrintCustomView {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(QObject* ASender)>;

  explicit TtmBunkerSimulatorPrintView(QWidget* AParent = nullptr);
  ~TtmBunkerSimulatorPrintView() override;

  TtmePrintViewMode PrintMode = TtmePrintViewMode::tmePmPortrait;
  bool ShowSignBlock = false;
  TtmeBunkerSimulatorBunkerViewTypes BunkerFilterTypes;
  TNotifyEvent OnBeforePreview;
  TNotifyEvent OnAfterPreview;
  // None: ports print as their own names.
  ItmPortViewTable* PTD = nullptr;

  TtmBunkerSimulatorPrintFrame& Frame() const { return *FFrame; }

  bool ShowPreview();
  void Refresh() override;

 private:
  TtmBunkerSimulatorPrintFrame* FFrame;
};

class TtmBunkerSimulatorPrintFrame : public TtmTemplatePrintFrame {
  Q_OBJECT
 public:
  explicit TtmBunkerSimulatorPrintFrame(TtmBunkerSimulatorPrintView& AView);

  // The fuels the last fill showed, in their fixed order (all four when the
  // filter holds none).
  const std::vector<TtmeBunkerSimulatorBunkerViewType>& ShownFuels() const { return FFuels; }

 protected:
  void WriteValues() override;
  void DeleteUnusedRows() override;
  bool ShowSignBlock() const override { return FView.ShowSignBlock; }
  TtmrTemplatePrintMargins Margins() const override;

 private:
  void WriteSpeed(TtmeSpeedType ASpeedType);
  void WriteSupplyTable(TtmeSpeedType ASpeedType);
  void WritePriceTable(TtmeSpeedType ASpeedType);
  void WriteTotals();
  // Removes the rows from the row of AFirstTag plus AOffset to the row of
  // AEndTag, both included; nothing unless the first lies above the end
  // tag's row (a block filled to its end keeps the row of its end tag).
  void DeleteRows(const QString& AFirstTag, int AOffset, const QString& AEndTag);
  QString Number(const TtmrViewSet& ACell, int ADigits) const { return ACell.GetFloatText(ADigits, true); }

  TtmBunkerSimulatorPrintView& FView;
  std::vector<TtmeBunkerSimulatorBunkerViewType> FFuels;
  int FPortCount = 0;
};

// The speed type's tag suffix: "_F" (full), "_E" (economic).
QString BunkerPrintSuffix(TtmeSpeedType ASpeedType);
