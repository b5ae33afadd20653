/*
 * Prints the bunker simulation by filling a portrait template from the view's data. ShowPreview
 * counts the refresh and hands over to the frame, whose WriteValues first settles which fuels and
 * how many ports are shown, then writes the single values, the speeds, the tables and the totals.
 * The fuel list and port count stay in the frame, because the table code and the later row
 * deletion derive their row positions from them.
 */
#include "print/template/tmBunkerSimulatorPrintView.h"

#include "common/runtime/tmLog.h"

#include <QVBoxLayout>

#include <utility>

namespace {

const QString kBunkerPrintViewSource = QStringLiteral("TtmBunkerSimulatorPrintView");
constexpr int kBunkerPrintMarginSide = 10000;

}  // namespace

// Anything but the economic speed gets "_F", the default type included; unlike the view's
// per-speed accessors, this does not refuse it.
QString BunkerPrintSuffix(TtmeSpeedType ASpeedType) {
  return ASpeedType == TtmeSpeedType::tmeStEconomic ? QStringLiteral("_E") : QStringLiteral("_F");
}

// --- The view ----------------------------------------------------------------------

TtmBunkerSimulatorPrintView::TtmBunkerSimulatorPrintView(QWidget* AParent)
    : TtmBunkerSimulatorPrintCustomView(AParent), FFrame(new TtmBunkerSimulatorPrintFrame(*this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFrame);
  // The handler is looked up when the preview fires, not here, so it can be set or replaced after
  // construction, and an unset one is skipped. It receives the frame instead of the object the
  // facade passes.
  FFrame->SpreadSheet().SetOnBeforePreview([this](QObject*) {
    if (OnBeforePreview) OnBeforePreview(FFrame);
  });
  FFrame->SpreadSheet().SetOnAfterPreview([this](QObject*) {
    if (OnAfterPreview) OnAfterPreview(FFrame);
  });
}

TtmBunkerSimulatorPrintView::~TtmBunkerSimulatorPrintView() = default;

bool TtmBunkerSimulatorPrintView::ShowPreview() {
  // The qualified call avoids endless recursion, as this class's Refresh leads back to
  // ShowPreview.
  TtmBunkerSimulatorPrintCustomView::Refresh();
  TtmLog::Debug(QStringLiteral("Refresh [%1]").arg(RefreshSequence()), kBunkerPrintViewSource);
  return FFrame->ShowPreview();
}

void TtmBunkerSimulatorPrintView::Refresh() { ShowPreview(); }

// --- The frame: the single values and the totals ---------------------------------------

TtmBunkerSimulatorPrintFrame::TtmBunkerSimulatorPrintFrame(TtmBunkerSimulatorPrintView& AView)
    : TtmTemplatePrintFrame(&AView, QStringLiteral("Template_BunkerSimulator_Portrait.json"),
                            QStringLiteral("BunkerSimulationReport"), QStringLiteral("TtmBunkerSimulatorPrintFrame")),
      FView(AView) {}

// Only the sides are changed; top and bottom keep the defaults of TtmrTemplatePrintMargins.
TtmrTemplatePrintMargins TtmBunkerSimulatorPrintFrame::Margins() const {
  TtmrTemplatePrintMargins margins;
  margins.Left = kBunkerPrintMarginSide;
  margins.Right = kBunkerPrintMarginSide;
  return margins;
}

void TtmBunkerSimulatorPrintFrame::WriteValues() {
  // The frame serves many previews, so the list is rebuilt each time; without the clear the fuels
  // of the last print would appear again. The order of the loop below is the order of the fuel
  // rows in every table.
  FFuels.clear();
  for (const TtmeBunkerSimulatorBunkerViewType fuel :
       {TtmeBunkerSimulatorBunkerViewType::tmeBsbvtFO, TtmeBunkerSimulatorBunkerViewType::tmeBsbvtDO,
        TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSFO, TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSDO}) {
    // A filter without any fuel shows them all.
    if (FView.BunkerFilterTypes.IsEmpty() || FView.BunkerFilterTypes.Contains(fuel)) FFuels.push_back(fuel);
  }
  // Must be set before the tables are written: it limits the supply rows of both speeds.
  FPortCount = FView.GetBunkerSupplyItemCount(TtmeSpeedType::tmeStFull);

  const TtmrApprovalInfoViewSet& approval = FView.ApprovalInfoSet;
  Write(QStringLiteral("$Approval1"), approval.Approval1.GetString());
  Write(QStringLiteral("$Approval2"), approval.Approval2.GetString());
  Write(QStringLiteral("$Approval3"), approval.Approval3.GetString());
  Write(QStringLiteral("$Approval4"), approval.Approval4.GetString());
  const TtmrVesselInfoViewSet& vessel = FView.VesselInfoSet;
  Write(QStringLiteral("$VesselName"), vessel.VesselName.GetString());
  Write(QStringLiteral("$Info_VesselName"), vessel.VesselName.GetString());
  Write(QStringLiteral("$VoyageName"), FView.SheetSet.VoyageName.GetString());
  Write(QStringLiteral("$Department"), FView.AuthorSet.Department.GetString());
  Write(QStringLiteral("$Name"), FView.AuthorSet.Name.GetString());
  Write(QStringLiteral("$V_Type"), vessel.VesselType.GetString());
  Write(QStringLiteral("$V_DWT"), Number(vessel.VesselDWT, 0));
  Write(QStringLiteral("$V_Draft"), Number(vessel.VesselDraft, 2));
  WriteSpeed(TtmeSpeedType::tmeStFull);
  WriteSpeed(TtmeSpeedType::tmeStEconomic);
  for (const TtmeSpeedType speed : {TtmeSpeedType::tmeStFull, TtmeSpeedType::tmeStEconomic}) {
    WriteSupplyTable(speed);
    WritePriceTable(speed);
  }
  WriteTotals();
}

// Speeds and consumptions print with two decimals whatever the workbook's decimal places are. The
// suffix picks the column set, so the full speed's ballast goes to "$Ballast_F" and the economic
// one's to "$Ballast_E".
void TtmBunkerSimulatorPrintFrame::WriteSpeed(TtmeSpeedType ASpeedType) {
  const QString sfx = BunkerPrintSuffix(ASpeedType);
  const TtmrVesselSpeedViewSet& speed = FView.GetVesselSpeedSet(ASpeedType);
  Write("$Ballast" + sfx, Number(speed.Ballast, 2));
  Write("$Laden" + sfx, Number(speed.Laden, 2));
  const TtmrVesselFoConsViewSet& fo = FView.GetVesselFoConsSet(ASpeedType);
  Write("$FOType" + sfx, fo.FoType.GetString());
  Write("$LSFOType" + sfx, fo.LsfoType.GetString());
  const std::pair<const char*, const TtmrViewSet*> foValues[] = {
      {"$FOBallast", &fo.FoBallast},     {"$FOLaden", &fo.FoLaden},     {"$FOIdle", &fo.FoIdle},
      {"$FOWork", &fo.FoWork},           {"$LSFOBallast", &fo.LsfoBallast}, {"$LSFOLaden", &fo.LsfoLaden},
      {"$LSFOIdle", &fo.LsfoIdle},       {"$LSFOWork", &fo.LsfoWork}};
  for (const auto& [tag, cell] : foValues) Write(QLatin1String(tag) + sfx, Number(*cell, 2));
  const TtmrVesselDoConsViewSet& dos = FView.GetVesselDoConsSet(ASpeedType);
  Write("$DOType" + sfx, dos.DoType.GetString());
  Write("$LSDOType" + sfx, dos.LsdoType.GetString());
  const std::pair<const char*, const TtmrViewSet*> doValues[] = {
      {"$DOSea", &dos.DoSea},     {"$DOIdle", &dos.DoIdle},     {"$DOWork", &dos.DoWork},
      {"$LSDOSea", &dos.LsdoSea}, {"$LSDOIdle", &dos.LsdoIdle}, {"$LSDOWork", &dos.LsdoWork}};
  for (const auto& [tag, cell] : doValues) Write(QLatin1String(tag) + sfx, Number(*cell, 2));
}

void TtmBunkerSimulatorPrintFrame::WriteTotals() {
  const int d = FView.DecimalPlace;
  const TtmrBunkerSimulatorTotalViewItemSet& totals = FView.TotalItemSet;
  // The daily hirage is one figure for all three columns, so its tag takes no column suffix.
  const QString hirage = Number(totals.DailyHirage, d);
  Write(QStringLiteral("$B_Hirage/Day"), hirage);
  const std::pair<const char*, const TtmrBunkerSimulatorTotalViewItem*> columns[] = {
      {"_F", &totals.FullSpeedTotal}, {"_E", &totals.EcoSpeedTotal}, {"_B", &totals.BalanceTotal}};
  for (const auto& [column, item] : columns) {
    Write(QStringLiteral("$B_Hirage/Day"), hirage);
    const std::pair<const char*, const TtmrViewSet*> values[] = {
        {"$B_Duration", &item->Duration},
        {"$B_TotalHirage", &item->TotalHirage},
        {"$B_Consumption(MT)", &item->Consumption},
        {"$B_Consumption(USD)", &item->ConsumptionExpense},
        {"$B_TotalExpense", &item->TotalExpense},
        {"$B_DailyC/Base", &item->DailyCbase}};
    // A column without any figure holds no voyage (no economic one was worked
    // out): it prints empty, not as zeros.
    bool isVoyage = false;
    // One filled cell is enough: with only the duration present, all six cells of the column go
    // through Number. Only when all six are empty is the column blanked, and it is still written,
    // so nothing of the template's text remains in it.
    for (const auto& value : values) isVoyage = isVoyage || !value.second->IsEmpty();
    for (const auto& [tag, cell] : values)
      Write(QLatin1String(tag) + QLatin1String(column), isVoyage ? Number(*cell, d) : QString());
  }
}
