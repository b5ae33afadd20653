/*
 * Turns a small spinner by swapping three prepared pictures on a timer. Each tick advances FIndex,
 * and ShowPicture puts the matching pixmap of the current size into the image label. The settings
 * object works directly on its owner's frame and timer, so its setters may run only once both
 * exist; the constructor therefore calls them in its body. Mouse events of the image label pass
 * through an event filter that drives the tip window link.
 */
#include "ui/panels/mvRotateImage.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace {

// Eight grey spokes turned by AAngle degrees: the pattern repeats every 45
// degrees, so 0, 15 and 30 make an endless turn.
QPixmap SpinnerPicture(int ASize, int AAngle) {
  QPixmap picture(ASize, ASize);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // At 16 pixels the spokes run from 3.52 to 7.36 pixels away from the centre at 8 and are 2
  // pixels thick.
  const double centre = ASize / 2.0;
  const double inner = ASize * 0.22;
  const double outer = ASize * 0.46;
  p.setPen(QPen(QColor(90, 90, 90), ASize / 8.0, Qt::SolidLine, Qt::RoundCap));
  for (int spoke = 0; spoke < 8; ++spoke) {
    const double a = qDegreesToRadians(double(AAngle + spoke * 45));
    p.drawLine(QPointF(centre + inner * std::cos(a), centre + inner * std::sin(a)),
               QPointF(centre + outer * std::cos(a), centre + outer * std::sin(a)));
  }
  return picture;
}

}  // namespace

TRotateImageFrame::TRotateImageFrame(QWidget* parent) : QWidget(parent) {
  panBody = new QWidget(this);
  panBody->setAutoFillBackground(true);
  imgRotation = new QLabel(panBody);
  imgRotation->setAlignment(Qt::AlignCenter);
  imgRotation->setAttribute(Qt::WA_TranslucentBackground);
  // Without tracking, moves arrive only while a button is held, and the event filter would miss
  // plain hovering.
  imgRotation->setMouseTracking(true);
  // Tick counts modulo 3, so the number of angles here must agree with it.
  for (int angle : {0, 15, 30}) {
    ic16.append(SpinnerPicture(16, angle));
    ic32.append(SpinnerPicture(32, angle));
  }
}

void TmvPropertiesForRotateImage::SetColor(const QColor& AColor) {
  FColor = AColor;
  QPalette palette = FOwner->FFrame->panBody->palette();
  palette.setColor(QPalette::Window, AColor);
  FOwner->FFrame->panBody->setPalette(palette);
}

void TmvPropertiesForRotateImage::SetEnabled(bool AEnabled) {
  FEnabled = AEnabled;
  if (AEnabled) {
    FOwner->FTimer->start(FRotateInterval);
    return;
  }
  FOwner->FTimer->stop();
  // The next start then begins from picture 0, and its first tick shows picture 1.
  FOwner->FIndex = 0;
  FOwner->ShowPicture(0);
}

void TmvPropertiesForRotateImage::SetRotateInterval(int AMs) {
  FRotateInterval = AMs;
  FOwner->FTimer->setInterval(AMs);
}

void TmvPropertiesForRotateImage::SetRotationImgType(TRotationImgType AType) {
  FRotationImgType = AType;
  const int size = AType == TRotationImgType::rit32 ? 32 : 16;
  // The type is stored and the size set before ShowPicture, which reads both.
  FOwner->resize(size, size);
  FOwner->ShowPicture(0);
}

void TmvPropertiesForRotateImage::SetHint(const QString& AHint) {
  FHint = AHint;
  FOwner->FFrame->imgRotation->setToolTip(AHint);
}

TmvRotateImage::TmvRotateImage(QWidget* parent)
    : QWidget(parent), FFrame(new TRotateImageFrame(this)), FTimer(new QTimer(this)) {
  FTimer->setInterval(FProperties.RotateInterval());
  connect(FTimer, &QTimer::timeout, this, &TmvRotateImage::Tick);
  FFrame->imgRotation->installEventFilter(this);
  FProperties.SetColor(Qt::white);
  FProperties.SetRotationImgType(TRotationImgType::rit16);
}

const QList<QPixmap>& TmvRotateImage::CurrentPictures() const {
  return FProperties.RotationImgType() == TRotationImgType::rit32 ? FFrame->ic32 : FFrame->ic16;
}

void TmvRotateImage::ShowPicture(int AIndex) {
  // The sizes go from the outside in, since each step reads the rectangle set by the one before.
  FFrame->setGeometry(rect());
  FFrame->panBody->setGeometry(FFrame->rect());
  FFrame->imgRotation->setGeometry(FFrame->panBody->rect());
  const QList<QPixmap>& pictures = CurrentPictures();
  if (AIndex >= 0 && AIndex < pictures.size()) FFrame->imgRotation->setPixmap(pictures[AIndex]);
}

void TmvRotateImage::Tick() {
  FIndex = (FIndex + 1) % 3;
  ShowPicture(FIndex);
}

bool TmvRotateImage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FFrame->imgRotation) {
    if (event->type() == QEvent::MouseMove && !FProperties.ToolTip.ToolTipsText.isEmpty()) {
      FProperties.ToolTip.MouseMoved();
    } else if (event->type() == QEvent::Leave) {
      // Leaving is reported even when the text is empty, so the link also hears of it if the text
      // was cleared during hovering.
      FProperties.ToolTip.MouseLeft();
    }
  }
  return QWidget::eventFilter(watched, event);
}
