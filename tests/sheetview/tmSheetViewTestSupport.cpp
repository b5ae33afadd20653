#include "tmSheetViewTestSupport.h"

#include "ui/viewitems/core/tmPortViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"

#include "tmUIRuntimeEnvironment.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>

namespace tmsheetviewtest {

namespace {

// The common and ui services are started once for the process, as the
// program starts them.
[[maybe_unused]] ::testing::Environment* const g_environment = tmtest::AddUIRuntimeEnvironment();

}  // namespace

void EnterPort(TtmSheetViewModel* AViewModel, int ARow, const _PTD_PORT& APort) {
  TtmrPortViewItem row;
  AViewModel->GetPortItem(ARow, row);
  row.Port.Data.Assign(APort, true);
  row.Port.IsChanged = true;
  AViewModel->SetPortItem(ARow, row);
}

namespace {

void SendMouse(QTabBar* ABar, QEvent::Type AType, const QPoint& AAt, Qt::MouseButton AButton,
               Qt::MouseButtons AButtons) {
  QMouseEvent event(AType, QPointF(AAt), QPointF(ABar->mapToGlobal(AAt)), AButton, AButtons, Qt::NoModifier);
  QApplication::sendEvent(ABar, &event);
}

}  // namespace

void DragTab(QTabBar* ABar, int AFrom, int ATo, const std::function<void()>& ABeforeRelease) {
  // The bar swaps a dragged tab with another once its leading edge passes the
  // other tab's middle: the pointer goes so far that the dragged tab's edge lies
  // just past the target's middle, short of the tab beyond.
  const QRect source = ABar->tabRect(AFrom);
  const QPoint start = source.center();
  const QRect target = ABar->tabRect(ATo);
  const int shift = ATo > AFrom ? target.center().x() + 3 - source.right() : target.center().x() - 3 - source.left();
  const QPoint end(start.x() + shift, start.y());
  SendMouse(ABar, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  constexpr int kSteps = 24;
  for (int step = 1; step <= kSteps; ++step) {
    const QPoint at = start + (end - start) * step / kSteps;
    SendMouse(ABar, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  if (ABeforeRelease) ABeforeRelease();
  SendMouse(ABar, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
  QCoreApplication::processEvents();
}

}  // namespace tmsheetviewtest
