// The slider panel above the sheet tabs: it slides open (a track bar to reach
// any tab) while the tabs do not all fit, and closed again once they do, a step
// of round(r x 0.6) px (at least 3) of the rest r at a time.

#include "sheetview/tabs/tmSheetTabView.h"

#include <QScopedValueRollback>
#include <QSlider>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

bool TtmSheetTabFrame::IsTabsFullyShown() const {
  int width = 0;
  for (int i = 0; i < FTabs->count(); ++i) width += FTabs->tabRect(i).width();
  return width <= FTabs->width();
}

void TtmSheetTabFrame::UpdateSliderPanel() {
  if (FTabs->count() == 0 || FIsSizingPanel) return;
  const bool isShown = IsTabsFullyShown();
  if (!isShown) {
    FTrackBar->setRange(0, std::max(0, FTabs->count() - 1));
    FTrackBar->setValue(std::max(0, FTabs->currentIndex()));
  }
  FPanelTarget = isShown ? kPanelMinimum : kPanelMaximum;
  if (FTopPanel->height() == FPanelTarget || FPanelTimer->isActive()) return;
  PanelStep();
}

void TtmSheetTabFrame::PanelStep() {
  const int height = FTopPanel->height();
  const int rest = std::abs(FPanelTarget - height);
  if (rest == 0) {
    FPanelTimer->stop();
    return;
  }
  // round(r x 0.6), at least 3; below 3 the whole rest at once.
  int step = int(std::lround(rest * 0.6));
  if (step < 3) step = rest;
  SetPanelHeight(FPanelTarget > height ? height + std::min(step, rest)
                                       : height - std::min(step, rest));
  if (FTopPanel->height() == FPanelTarget) {
    FPanelTimer->stop();
  } else if (!FPanelTimer->isActive()) {
    FPanelTimer->start(Interval());
  }
}

void TtmSheetTabFrame::SetPanelHeight(int AHeight) {
  // The resize that follows must not run the next step at once.
  const QScopedValueRollback<bool> sizing(FIsSizingPanel, true);
  FTopPanel->setFixedHeight(AHeight);
  FTopPanel->resize(FTopPanel->width(), AHeight);
  FView->setFixedHeight(AHeight + TtmSheetTabView::kTabHeight);
  emit PanelHeightChanged(AHeight);
}
