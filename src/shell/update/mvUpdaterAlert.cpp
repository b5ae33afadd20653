/*
 * Shows a short notice and takes it away again. ShowText fills in the text through SetText, brings
 * the window up and starts the single-shot timer; the timer or a mouse press hides it. SetText
 * also fits the window to the text and puts it back in its corner.
 */
#include "shell/update/mvUpdaterAlert.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TmvUpdaterAlert::TmvUpdaterAlert(QWidget* AParent)
    : QFrame(AParent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("UpdaterAlert"));
  setWindowTitle(QStringLiteral("Mavrel Updater"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 10, 14, 12);
  layout->setSpacing(6);
  FCaption = new QLabel(QStringLiteral("Mavrel Updater"));
  FCaption->setObjectName(QStringLiteral("AlertCaption"));
  QFont bold = FCaption->font();
  bold.setBold(true);
  FCaption->setFont(bold);
  layout->addWidget(FCaption);
  FText = new QLabel;
  FText->setObjectName(QStringLiteral("AlertText"));
  layout->addWidget(FText);
  FHideTimer.setSingleShot(true);
  FHideTimer.setInterval(kShowTime);
  connect(&FHideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void TmvUpdaterAlert::ShowText(const QString& AText) {
  SetText(AText);
  show();
  raise();
  // Starting a timer that already runs begins its interval anew, so a second text gets the full
  // time.
  FHideTimer.start();
}

void TmvUpdaterAlert::SetText(const QString& AText) {
  FText->setText(AText);
  // Without this the size hint could still be the one for the old text.
  layout()->activate();
  const QSize hint = sizeHint();
  setFixedSize(qMax(kMinimumWidth, hint.width()), hint.height());
  PlaceAtBottomRight();
}

QString TmvUpdaterAlert::Text() const { return FText->text(); }

void TmvUpdaterAlert::mousePressEvent(QMouseEvent*) {
  FHideTimer.stop();
  hide();
}

void TmvUpdaterAlert::PlaceAtBottomRight() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // QRect::right() is the last pixel inside, hence the + 1. In a work area 1920 pixels wide from
  // 0, a 300-pixel alert goes to 1919 + 1 - 300 - 8 = 1612.
  move(area.right() + 1 - width() - 8, area.bottom() + 1 - height() - 8);
}
