/*
 * Shows a borderless progress window that a caller drives from its own code. Showing it runs a
 * fixed chain: the layout picks the picture, hands the range to the gauge, sets the position back
 * to 0 and places picture and title; then the window is centred and painted. From then on a new
 * position goes straight to the gauge. The pictures are drawn once, when the window is created,
 * and are picked by the numeric value of the work type. Range, title and type are plain fields
 * read at layout, so they must be set before showing.
 */
#include "ui/panels/mvProgressBar.h"

#include "ui/controls/mvcxControls.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cmath>

// lrint follows the current rounding mode, by default to nearest with ties to even: 429 gives
// 214.5 and so 214, while 431 gives 215.5 and so 216.
int TmvRoundHalf(int value) { return static_cast<int>(std::lrint(value / 2.0)); }

namespace {

constexpr int kFormWidth = 429;
constexpr int kFormHeight = 96;
constexpr int kPictureWidth = 216;
constexpr int kPictureHeight = 32;

// Tahoma where installed, else the default sans family.
QFont WindowFont(int pointSize, bool bold) {
  QFont font;
  if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
    font.setFamily(QStringLiteral("Tahoma"));
  } else {
    font.setStyleHint(QFont::SansSerif);
    font.setFamily(QFont(QStringLiteral("Sans Serif")).defaultFamily());
  }
  font.setPointSize(pointSize);
  font.setBold(bold);
  return font;
}

// The three pictures: a globe with a route for distances, a cloud for the
// weather (both with their words beside them), and an hourglass alone for
// the caller's own work, whose words are the title.
QPixmap MakePicture(TProgressBarType type) {
  QPixmap picture(kPictureWidth, kPictureHeight);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(Qt::white);
  p.setPen(QPen(ink, 2));
  switch (type) {
    case TProgressBarType::GettingDistance: {
      const QRectF globe(4, 4, 24, 24);
      p.drawEllipse(globe);
      p.drawEllipse(QRectF(10, 4, 12, 24));
      p.drawLine(QPointF(4, 16), QPointF(28, 16));
      p.setPen(QPen(QColor(255, 200, 60), 2, Qt::DashLine));
      p.drawLine(QPointF(7, 22), QPointF(25, 9));
      break;
    }
    case TProgressBarType::GettingWeather: {
      QPainterPath cloud;
      cloud.addEllipse(QRectF(4, 12, 14, 12));
      cloud.addEllipse(QRectF(10, 6, 14, 14));
      cloud.addEllipse(QRectF(17, 12, 12, 12));
      p.fillPath(cloud.simplified(), QColor(230, 230, 230));
      break;
    }
    case TProgressBarType::GettingUserDefine: {
      QPainterPath glass;
      glass.moveTo(8, 4);
      glass.lineTo(24, 4);
      glass.lineTo(16, 16);
      glass.lineTo(24, 28);
      glass.lineTo(8, 28);
      glass.lineTo(16, 16);
      glass.closeSubpath();
      p.drawPath(glass);
      p.setBrush(QColor(255, 200, 60));
      p.setPen(Qt::NoPen);
      p.drawPolygon(QPolygonF({QPointF(11, 27), QPointF(21, 27), QPointF(16, 20)}));
      break;
    }
  }
  // The drawings end near x 29 and the words start at 38. The hourglass leaves that part
  // transparent, and Layout lets the title lie over it.
  if (type != TProgressBarType::GettingUserDefine) {
    p.setPen(ink);
    p.setFont(WindowFont(11, true));
    const QString words = type == TProgressBarType::GettingDistance ? QStringLiteral("Getting distance")
                                                                    : QStringLiteral("Getting weather");
    p.drawText(QRect(38, 0, kPictureWidth - 38, kPictureHeight), Qt::AlignLeft | Qt::AlignVCenter,
               words);
  }
  return picture;
}

// The main window of the program: the first shown main window, else the
// active window.
QWidget* MainWindow() {
  // The order of topLevelWidgets is not fixed, so with several visible main windows the choice
  // among them is open. The result is null when no window is active either, and Show then turns to
  // the screen.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(widget) && widget->isVisible()) return widget;
  }
  return QApplication::activeWindow();
}

}  // namespace

TmvGauge::TmvGauge(QWidget* parent) : QWidget(parent) {}

void TmvGauge::SetRange(int AMin, int AMax) {
  FMin = AMin;
  FMax = AMax;
  update();
}

void TmvGauge::SetProgress(int AProgress) {
  FProgress = AProgress;
  update();
}

int TmvGauge::FilledWidth() const {
  // An empty or reversed range fills nothing; this also keeps the bounds of std::clamp in order
  // and the divisor above zero.
  if (FMax <= FMin) return 0;
  const int clamped = std::clamp(FProgress, FMin, FMax);
  // Multiplying before dividing keeps the fraction, and long long gives the product room. Range 0
  // to 100, progress 50 and width 393 give 19650 / 100, cut to 196.
  return static_cast<int>(static_cast<long long>(clamped - FMin) * width() / (FMax - FMin));
}

void TmvGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  p.fillRect(QRect(0, 0, FilledWidth(), height()), QColor(75, 75, 75));
}

TProgressbarForm::TProgressbarForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("ProgressbarForm"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFont(WindowFont(8, false));
  setFixedSize(kFormWidth, kFormHeight);

  imgGetData = new QLabel(this);
  imgGetData->setGeometry(104, 25, kPictureWidth, kPictureHeight);
  imgGetData->setAttribute(Qt::WA_TranslucentBackground);

  ProgressBar = new TmvGauge(this);
  ProgressBar->setGeometry(20, 69, 393, 3);

  // Created after the picture label and therefore stacked above it, which matters because the two
  // overlap.
  ProgressTitle = new TmvcxLabel(this);
  ProgressTitle->setFont(WindowFont(11, true));
  QPalette palette = ProgressTitle->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  ProgressTitle->setPalette(palette);
  ProgressTitle->move(144, 21);

  for (TProgressBarType type : {TProgressBarType::GettingDistance, TProgressBarType::GettingWeather,
                                TProgressBarType::GettingUserDefine}) {
    cxImgGetData.append(MakePicture(type));
  }
}

void TProgressbarForm::paintEvent(QPaintEvent*) {
  // The shape: grey fill with a 2 pixel black outline along the edge.
  QPainter p(this);
  p.fillRect(rect(), Qt::gray);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::NoBrush);
  // The pen is centred on the rectangle's lines, so starting 1 pixel inside keeps both pixels of
  // the outline within the widget.
  p.drawRect(QRect(1, 1, width() - 2, height() - 2));
}

// The form gets no parent widget, so the unique_ptr is its sole owner. It builds fonts and
// pixmaps, so a QApplication must exist first.
TmvProgressBar::TmvProgressBar(QObject* parent)
    : QObject(parent), FForm(std::make_unique<TProgressbarForm>()) {}

TmvProgressBar::~TmvProgressBar() = default;

void TmvProgressBar::SetPosition(int APosition) {
  // Only the lower bound is cut here; a position above Max stays in FPosition, and the gauge
  // limits it when drawing.
  FPosition = std::max(0, APosition);
  FForm->ProgressBar->SetProgress(FPosition);
  // SetProgress only schedules a paint. repaint draws now, so the gauge also moves while the
  // caller's work keeps the event loop from running.
  FForm->ProgressBar->repaint();
}

void TmvProgressBar::Layout() {
  TProgressbarForm& form = *FForm;
  // 1. the picture of the kind of work
  form.imgGetData->setPixmap(form.cxImgGetData.value(static_cast<int>(ProgressBarType)));
  // 2. the gauge's range, position 0
  form.ProgressBar->SetRange(Min, Max);
  SetPosition(0);
  // 3. no title, the picture centred
  form.ProgressTitle->hide();
  // With the widths 429 and 216 this is 214 - 108 = 106.
  form.imgGetData->move(TmvRoundHalf(form.width()) - TmvRoundHalf(form.imgGetData->width()),
                        form.imgGetData->y());
  if (ProgressBarType != TProgressBarType::GettingUserDefine) {
    form.ProgressTitle->setText(QString());
    return;
  }
  // 4. the title beside the picture, shortened with "..." when the picture
  // would leave the gauge's left edge
  TmvcxLabel& title = *form.ProgressTitle;
  const int maxWidth = form.ProgressBar->width() - 40;
  // Sets the limit again, which a shortened title of an earlier showing has lifted.
  title.setMaximumWidth(maxWidth);
  title.setText(Title);
  title.resize(std::min(title.sizeHint().width(), maxWidth), title.sizeHint().height());
  title.show();
  // A title 101 pixels wide starts at 214 - 50 + 20 = 184, and the picture goes 40 pixels left of
  // it, to 144.
  const int titleLeft = TmvRoundHalf(form.width()) - TmvRoundHalf(title.width()) + 20;
  title.move(titleLeft, title.y());
  form.imgGetData->move(titleLeft - 40, form.imgGetData->y());
  // The gauge starts at x 20, so this holds from a title width of 350 on: 214 - 175 + 20 = 59 puts
  // the picture at 19. The shortened title keeps its left edge.
  if (form.imgGetData->x() < form.ProgressBar->x()) {
    const QFontMetrics metrics(title.font());
    QString text = Title;
    while (!text.isEmpty() && metrics.horizontalAdvance(text) >= maxWidth - 10) text.chop(1);
    title.setText(text + QStringLiteral("..."));
    // The dots may pass the maximum width by a few pixels; they are shown
    // whole rather than clipped (the window has room to its right edge).
    title.setMaximumWidth(QWIDGETSIZE_MAX);
    title.resize(title.sizeHint());
  }
}

void TmvProgressBar::Show(QWidget* AOwnerControl) {
  Layout();
  // 5. centred over the owner
  QWidget* owner = AOwnerControl ? AOwnerControl : MainWindow();
  QRect area;
  if (owner) {
    // A window counts with its frame and title bar; a child control's position is relative to its
    // parent and has to be mapped to the screen.
    area = owner->isWindow() ? owner->frameGeometry()
                             : QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  TProgressbarForm& form = *FForm;
  // An owner of 1000 x 600 at (100, 50) gives x = 500 + 100 - 214 = 386 and y = 300 + 50 - 48 =
  // 302.
  form.move(TmvRoundHalf(area.width()) + area.left() - TmvRoundHalf(form.width()),
            TmvRoundHalf(area.height()) + area.top() - TmvRoundHalf(form.height()));
  // Qt ignores repaint on a hidden widget, so this call serves a window still open from an earlier
  // Show; the one after show() draws without waiting for the event loop.
  form.repaint();
  form.show();
  form.repaint();
}

void TmvProgressBar::Hide() { FForm->hide(); }
