/*
 * Stores the rows and value sets of one analysis print, with one row list per analysis type,
 * picked by the type's numeric value. Rows are read back by counting the index up until GetItem
 * answers False.
 */
#include "print/template/tmAnalysisPrintCustomView.h"

TtmAnalysisPrintCustomView::TtmAnalysisPrintCustomView(QWidget* AParent) : TtmView(AParent) { Clear(); }

void TtmAnalysisPrintCustomView::AddItem(TtmeAnalysisType AType, const TtmrAnalysisViewItem& AItem) {
  if (AType == TtmeAnalysisType::tmeAtDefaultAnalysis) return;
  FItems.at(std::size_t(AType)).push_back(AItem);
}

void TtmAnalysisPrintCustomView::ClearItems(TtmeAnalysisType AType) { FItems.at(std::size_t(AType)).clear(); }

// AItem is written only on True. With three rows, indexes 0 to 2 answer True, while 3 and -1
// answer False and leave AItem as it was.
bool TtmAnalysisPrintCustomView::GetItem(TtmeAnalysisType AType, int ARecordIndex, TtmrAnalysisViewItem& AItem) const {
  if (AType == TtmeAnalysisType::tmeAtDefaultAnalysis) return false;
  const std::vector<TtmrAnalysisViewItem>& items = FItems.at(std::size_t(AType));
  if (ARecordIndex < 0 || ARecordIndex >= int(items.size())) return false;
  AItem = items[std::size_t(ARecordIndex)];
  return true;
}

int TtmAnalysisPrintCustomView::ItemCount(TtmeAnalysisType AType) const {
  return int(FItems.at(std::size_t(AType)).size());
}

void TtmAnalysisPrintCustomView::Clear() {
  ViewSet.Init();
  ApprovalInfoSet.Init();
  VesselInfoSet.Init();
  SheetSet.Init();
  AuthorSet.Init();
  DecimalPlace = 0;
  CurrencyFormat.clear();
  for (std::vector<TtmrAnalysisViewItem>& items : FItems) items.clear();
}
