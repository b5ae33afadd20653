#include "vessellist/widgets/LoadProgressDig.h"

#include "common/widgets/mvUtilsForUIWidgets.h"
#include "ui/controls/mvSkins.h"
#include "ui/panels/mvProgressBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QThread>

#include <cmath>

namespace {

// A hull on the water: the picture the user drags the window by.
QPixmap LoadingPicture() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 90, 120));
  QPainterPath hull;
  hull.moveTo(3, 17);
  hull.lineTo(29, 17);
  hull.lineTo(25, 24);
  hull.lineTo(7, 24);
  hull.closeSubpath();
  p.drawPath(hull);
  p.drawRect(QRectF(11, 10, 10, 7));
  p.drawRect(QRectF(17, 5, 3, 5));
  p.setPen(QPen(QColor(60, 130, 200), 2));
  p.drawLine(QPointF(2, 28), QPointF(30, 28));
  return picture;
}

// A cross in a circle: the close picture.
QPixmap ClosePicture() {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(110, 110, 110), 1.5));
  p.drawEllipse(QRectF(1, 1, 14, 14));
  p.drawLine(QPointF(5, 5), QPointF(11, 11));
  p.drawLine(QPointF(11, 5), QPointF(5, 11));
  return picture;
}

}  // namespace

TLoadProgressForm::TLoadProgressForm(QWidget* AParent)
    : QWidget(AParent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("LoadProgressForm"));
  setWindowTitle(QStringLiteral("Loading..."));
  // Shown over the user's window without taking the keys from it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(kWidth, kHeight);

  cximgLoading1 = new QLabel(this);
  cximgLoading1->setObjectName(QStringLiteral("cximgLoading1"));
  cximgLoading1->setPixmap(LoadingPicture());
  cximgLoading1->setGeometry(14, 12, 32, 32);
  cximgLoading1->installEventFilter(this);

  lblTitle = new QLabel(QStringLiteral("Loading Vessels"), this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  lblTitle->setGeometry(56, 16, 270, 24);

  cximgClose = new QLabel(this);
  cximgClose->setObjectName(QStringLiteral("cximgClose"));
  cximgClose->setPixmap(ClosePicture());
  cximgClose->setGeometry(kWidth - 26, 10, 16, 16);
  cximgClose->setCursor(Qt::PointingHandCursor);
  cximgClose->installEventFilter(this);

  cxProgressBar = new QProgressBar(this);
  cxProgressBar->setObjectName(QStringLiteral("cxProgressBar"));
  cxProgressBar->setGeometry(14, 56, kWidth - 28, 22);
  cxProgressBar->setRange(FProcessMinValue, FProcessMaxValue);
  cxProgressBar->setValue(0);
  cxProgressBar->setTextVisible(true);

  TmvSkinManager::ApplySkin(cxProgressBar, TmvSkinManager::kSilverSkin);
  TmvSkinManager::ApplySkin(cximgLoading1, TmvSkinManager::kSilverSkin);
}

void TLoadProgressForm::SetProcessTitle(const QString& ATitle) {
  FProcessTitle = ATitle;
  lblTitle->setText(ATitle);
  lblTitle->repaint();
}

void TLoadProgressForm::SetProcessMinValue(int AValue) {
  FProcessMinValue = AValue;
  cxProgressBar->setMinimum(AValue);
}

void TLoadProgressForm::SetProcessMaxValue(int AValue) {
  FProcessMaxValue = AValue;
  cxProgressBar->setMaximum(AValue);
}

void TLoadProgressForm::SetProcessPosition(int AValue) {
  FProcessPosition = AValue;
  // The bar would repaint itself at every visible change: it is held back here and
  // repainted by the rule below.
  cxProgressBar->setUpdatesEnabled(false);
  cxProgressBar->setValue(AValue);
  cxProgressBar->setUpdatesEnabled(true);
  FModCount = int(std::nearbyint(FProcessMaxValue / 150.0));
  if ((FModCount != 0 && AValue % FModCount == 0) || AValue == FProcessMaxValue) cxProgressBar->repaint();
}

void TLoadProgressForm::SetProcessLoading(bool AValue) {
  FProcessLoading = AValue;
  if (AValue) {
    cxProgressBar->setRange(0, 0);
    return;
  }
  cxProgressBar->setRange(FProcessMinValue, FProcessMaxValue);
  cxProgressBar->setValue(FProcessPosition);
  cxProgressBar->setTextVisible(true);
  cxProgressBar->repaint();
}

void TLoadProgressForm::ShowOverMainWindow() {
  QWidget* over = mvUtilsForUI::MainForm();
  if (!over || !over->isVisible()) over = QApplication::activeWindow();
  if (over && over != this && over->isVisible()) {
    const QRect frame = over->frameGeometry();
    move(frame.left() + TmvRoundHalf(frame.width()) - TmvRoundHalf(width()),
         frame.top() + TmvRoundHalf(frame.height()) - TmvRoundHalf(height()));
  } else {
    mvUtilsForUI::CenterFormOnPrimaryMonitor(this);
  }
  QWidget* const keys = QApplication::activeWindow();
  show();
  raise();
  // A window is drawn only once the window system has exposed it, which the event
  // loop learns: a caller that keeps the thread busy next (reading a large cache)
  // would show nothing until it ends. The user's input waits meanwhile.
  WaitFor([this] { return testAttribute(Qt::WA_Mapped); });
  // Where the platform activates every window it shows, the keys go back to the
  // window that had them.
  if (keys && keys != this && isActiveWindow()) {
    keys->activateWindow();
    WaitFor([this] { return !isActiveWindow(); });
  }
  repaint();
}

void TLoadProgressForm::WaitFor(const std::function<bool()>& ADone) {
  QElapsedTimer waited;
  waited.start();
  while (!ADone() && waited.elapsed() < kShowWaitMs) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(2);
  }
}

void TLoadProgressForm::PutAway() {
  // Hidden rather than moved off screen: a window manager may pull a window that
  // lies off screen back into sight.
  hide();
}

bool TLoadProgressForm::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
    if (AWatched == cximgLoading1) {
      mvUtilsForUI::StartFormDrag(this);
      return true;
    }
  }
  if (AEvent->type() == QEvent::MouseButtonRelease && AWatched == cximgClose &&
      static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
    close();
    return true;
  }
  return QWidget::eventFilter(AWatched, AEvent);
}

void TLoadProgressForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(QColor(150, 150, 150));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}
