/*
 * Paints the product pictures, lays out the splash window and keeps it out of the way of modal
 * windows during start-up. TmvSplash stores title, range and position itself and passes them to
 * the form while one exists. From Show to Hide an application-wide event filter watches windows
 * come and go. FSteppedAside marks a form held back for a modal window, and only such a form is
 * brought back by the filter.
 */
#include "shell/mvSplash.h"

#include "common/widgets/mvUtilsForUIWidgets.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Shared by the painting, the picture label and the form's fixed size.
const QSize kPictureSize(480, 220);

struct TPictureStyle {
  QColor Top;
  QColor Bottom;
  QColor Sea;
  const char* Caption;
  const char* Line;
};

// Drawn here rather than shipped as files: a sky, the sea with a hull on it,
// and the product's name.
const std::array<TPictureStyle, 3> kPictures{{
    {QColor(0x2b, 0x4a, 0x6f), QColor(0x8f, 0xb3, 0xd9), QColor(0x1d, 0x3a, 0x5c), "OV",
     "Vessel operation"},
    {QColor(0x12, 0x3c, 0x69), QColor(0x9c, 0xc9, 0xe8), QColor(0x0d, 0x2f, 0x52), "Tallymar",
     "Voyage estimation"},
    {QColor(0x3d, 0x3a, 0x6b), QColor(0xb5, 0xb0, 0xd9), QColor(0x28, 0x25, 0x4d), "VQ",
     "Vessel query"},
}};

// Paints afresh on each call. A QPixmap needs the application object, so this must not run before
// that exists.
QPixmap Paint(const TPictureStyle& style) {
  QPixmap picture(kPictureSize);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const int w = kPictureSize.width();
  const int h = kPictureSize.height();
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, style.Top);
  sky.setColorAt(1, style.Bottom);
  painter.fillRect(picture.rect(), sky);

  // The sea: a band of gentle waves across the lower third.
  QPainterPath sea;
  sea.moveTo(0, h * 0.72);
  // Each step of 40 draws one crest and one trough around h * 0.72, which is 158.4 for a height of
  // 220. The last step starts at x = 480 and ends at 520, beyond the right edge, so the slanted
  // line back to the corner is not seen.
  for (int x = 0; x <= w; x += 40) {
    sea.quadTo(x + 10, h * 0.70, x + 20, h * 0.72);
    sea.quadTo(x + 30, h * 0.74, x + 40, h * 0.72);
  }
  sea.lineTo(w, h);
  sea.lineTo(0, h);
  sea.closeSubpath();
  painter.fillPath(sea, style.Sea);

  // A bulk carrier on the horizon.
  QPainterPath hull;
  // The hull sits on the wave line: with base 158.4 the deck is at 140.4 and the keel at 162.4. It
  // is painted after the sea and so covers the waves.
  const double base = h * 0.72;
  hull.moveTo(w * 0.58, base - 18);
  hull.lineTo(w * 0.92, base - 18);
  hull.lineTo(w * 0.89, base + 4);
  hull.lineTo(w * 0.61, base + 4);
  hull.closeSubpath();
  painter.fillPath(hull, QColor(0x1a, 0x1a, 0x22));
  // Ends exactly on the deck: it starts at base - 38 and is 20 high, which gives base - 18. The
  // red block above ends on its top in the same way.
  painter.fillRect(QRectF(w * 0.84, base - 38, w * 0.05, 20), QColor(0xf2, 0xf2, 0xf2));
  painter.fillRect(QRectF(w * 0.855, base - 48, w * 0.012, 10), QColor(0xc0, 0x30, 0x30));

  painter.setPen(Qt::white);
  QFont caption = painter.font();
  caption.setPointSize(28);
  caption.setBold(true);
  painter.setFont(caption);
  painter.drawText(QRect(24, 24, w - 48, 50), Qt::AlignLeft | Qt::AlignVCenter, style.Caption);
  // Starts from the caption's font, which the painter now holds, so both size and bold have to be
  // set again.
  QFont line = painter.font();
  line.setPointSize(12);
  line.setBold(false);
  painter.setFont(line);
  painter.drawText(QRect(26, 76, w - 52, 24), Qt::AlignLeft | Qt::AlignVCenter, style.Line);
  return picture;
}

}  // namespace

// --- TSplashForm ---

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("SplashForm"));
  setWindowTitle(QStringLiteral("SplashForm"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
  setPalette(palette);

  imgSplash = new QLabel(this);
  imgSplash->setObjectName(QStringLiteral("imgSplash"));
  imgSplash->setFixedSize(kPictureSize);
  lblInitializing = new QLabel(QStringLiteral("Initializing ..."), this);
  lblInitializing->setObjectName(QStringLiteral("lblInitializing"));
  lblTitle = new QLabel(QStringLiteral("Title ..."), this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  lblTitle->setVisible(false);
  cxProgressBar = new QProgressBar(this);
  cxProgressBar->setObjectName(QStringLiteral("cxProgressBar"));
  cxProgressBar->setTextVisible(false);
  cxProgressBar->setFixedHeight(10);
  cxProgressBar->setVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 12);
  layout->setSpacing(4);
  layout->addWidget(imgSplash);
  auto* text = new QVBoxLayout;
  text->setContentsMargins(16, 6, 16, 0);
  text->setSpacing(4);
  text->addWidget(lblInitializing);
  text->addWidget(lblTitle);
  text->addWidget(cxProgressBar);
  layout->addLayout(text);
  // Room for both lines and the bar, so nothing moves when they appear.
  const int lineHeight = lblInitializing->sizeHint().height();
  setFixedSize(kPictureSize.width(), kPictureSize.height() + 4 + 6 + 2 * lineHeight + 10 + 8 + 12);
  // The picture that stays when Show finds a product code it does not know.
  ShowPicture(1);
}

QPixmap TSplashForm::SplashPicture(int AIndex) {
  // Clamping keeps at() from throwing: -3 gives picture 0 and 7 gives picture 2.
  return Paint(kPictures.at(std::size_t(std::clamp(AIndex, 0, 2))));
}

void TSplashForm::ShowPicture(int AIndex) {
  if (AIndex == FPictureIndex) return;
  // Kept as given, before clamping: after ShowPicture(7) picture 2 is shown and PictureIndex()
  // returns 7.
  FPictureIndex = AIndex;
  imgSplash->setPixmap(SplashPicture(AIndex));
}

// --- TmvSplash ---

TmvSplash::TmvSplash(QObject* AOwner) : QObject(AOwner) {}

TmvSplash::~TmvSplash() { Hide(); }

void TmvSplash::Show() {
  // FForm is a QPointer and turns null if the parent window deletes the form, so a later Show
  // makes a new one.
  if (!FForm) {
    FForm = new TSplashForm(mvUtilsForUI::MainForm());
    FForm->setAttribute(Qt::WA_DeleteOnClose, false);
    // The splash only shows; the keyboard stays where the user works.
    FForm->setAttribute(Qt::WA_ShowWithoutActivating);
    // Every window's showing and hiding passes here while the form exists.
    qApp->installEventFilter(this);
  }
  // With a box already up the form is created but not shown; the mark lets FollowModalWindows show
  // it once the box has gone.
  FSteppedAside = IsModalWindowUp(FForm);
  if (!FSteppedAside) {
    FForm->show();
    FForm->raise();
  }
  if (FProductCode == QLatin1String("OV")) {
    FForm->ShowPicture(0);
  } else if (FProductCode == QLatin1String("TY") || FProductCode == QLatin1String("TM")) {
    FForm->ShowPicture(1);
  } else if (FProductCode == QLatin1String("VQ")) {
    FForm->ShowPicture(2);
  }
  ApplyRange();
  if (!FProgressTitle.isEmpty()) {
    FForm->lblTitle->setText(FProgressTitle);
    FForm->lblTitle->setVisible(true);
  }
  Repaint();
}

void TmvSplash::Hide() {
  // qApp is null when this object outlives the application. The filter goes first, so the form's
  // deletion no longer passes through it.
  if (qApp) qApp->removeEventFilter(this);
  FSteppedAside = false;
  // The QPointer clears itself, so a second Hide, or the destructor after Hide, deletes null and
  // does nothing.
  delete FForm.data();
}

bool TmvSplash::IsModalWindowUp(const QWidget* AExcept) {
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window != AExcept && window->isVisible() && window->isModal()) return true;
  }
  return false;
}

// Only watches: every path returns the base class's result, so no event is held back. The form's
// own events are left out, as hiding or showing it here would otherwise trigger the filter again.
bool TmvSplash::eventFilter(QObject* AWatched, QEvent* AEvent) {
  const QEvent::Type type = AEvent->type();
  if ((type != QEvent::Show && type != QEvent::Hide) || !AWatched->isWidgetType() || AWatched == FForm.data())
    return QObject::eventFilter(AWatched, AEvent);
  const auto* widget = static_cast<QWidget*>(AWatched);
  if (!widget->isWindow()) return QObject::eventFilter(AWatched, AEvent);
  if (type == QEvent::Show && widget->isModal()) {
    // A box shown now must not appear under the splash, not even for a moment.
    if (FForm && FForm->isVisible()) {
      FSteppedAside = true;
      FForm->hide();
    }
  } else if (type == QEvent::Hide) {
    // The start-up goes on without returning to the event loop: the splash is
    // back at once when the last box has gone.
    FollowModalWindows();
  }
  // And once more when the showing or hiding is complete.
  if (!FFollowQueued) {
    // One queued call serves all events until it runs, so several windows opening together cause a
    // single check.
    FFollowQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          FFollowQueued = false;
          FollowModalWindows();
        },
        Qt::QueuedConnection);
  }
  return QObject::eventFilter(AWatched, AEvent);
}

void TmvSplash::FollowModalWindows() {
  if (!FForm) return;
  // With two boxes open, closing one still finds the other here, and the form stays hidden.
  const bool modal = IsModalWindowUp(FForm);
  if (modal && FForm->isVisible()) {
    FSteppedAside = true;
    FForm->hide();
  } else if (!modal && FSteppedAside) {
    FSteppedAside = false;
    FForm->show();
    FForm->raise();
  }
}

void TmvSplash::SetProgressTitle(const QString& AValue) {
  FProgressTitle = AValue;
  if (!FForm) return;
  FForm->lblTitle->setText(AValue);
  // An empty title also makes the line visible here, while Show leaves it hidden for an empty one.
  FForm->lblTitle->setVisible(true);
  Repaint();
}

void TmvSplash::SetProcessMinValue(int AValue) {
  FProcessMinValue = AValue;
  ApplyRange();
}

void TmvSplash::SetProcessMaxValue(int AValue) {
  FProcessMaxValue = AValue;
  ApplyRange();
}

void TmvSplash::SetProcessPosition(int AValue) {
  FProcessPosition = AValue;
  if (!FForm) return;
  FForm->cxProgressBar->setVisible(true);
  // QProgressBar ignores a value outside its range, so the range has to be set before the
  // position: with 0 to 100, a 150 does not move the bar.
  FForm->cxProgressBar->setValue(AValue);
  Repaint();
}

void TmvSplash::ApplyRange() {
  // The two limits arrive one at a time. Raising the minimum to 200 while the maximum is still 100
  // makes 200 the only valid value until the maximum follows.
  if (FForm) FForm->cxProgressBar->setRange(FProcessMinValue, FProcessMaxValue);
}

void TmvSplash::Repaint() {
  // The start-up steps run on the main thread without returning to the event
  // loop in between: paint now.
  if (FForm && FForm->isVisible()) FForm->repaint();
}
