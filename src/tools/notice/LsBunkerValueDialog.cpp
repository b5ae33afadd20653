/*
 * Builds a fixed-size question dialog from hand-placed coordinates and returns the answer as a
 * modal result. The constructor paints two sample pictures once, stacks them at one spot and
 * starts a timer that shows and hides the upper one. Both buttons and Escape end in done(), and
 * the ShowModal overload then combines that result with the tick box. The helpers and the
 * constructor share the same pixel layout, so a changed size has to be carried through all of
 * them.
 */
#include "tools/notice/LsBunkerValueDialog.h"

#include "ui/controls/tmcxControls.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/panels/tmPanels.h"
#include "ui/tmViewUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {

// Six columns of 76 from x 20 end at 476, five rows of 36 from y 30 end at 210, and the caption
// ends at 242. One more column or row would no longer fit.
constexpr QSize kSampleSize(500, 250);

// A sample of the sheet's bunker figures: the normal fuel-oil and diesel-oil
// lines, and the low-sulphur lines either empty (marked) or filled with the
// normal values.
QPixmap SamplePicture(bool AIsFilled, const QFont& AFont) {
  QPixmap picture(kSampleSize);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setFont(AFont);
  const QStringList columns = {QString(), QStringLiteral("Ballast"), QStringLiteral("Laden"), QStringLiteral("Idle"),
                               QStringLiteral("Work"), QStringLiteral("Price/MT")};
  const QStringList fuels = {QStringLiteral("F.O"), QStringLiteral("L.S.F.O"), QStringLiteral("D.O"),
                             QStringLiteral("L.S.D.O")};
  const QList<QStringList> normal = {{"25.50", "24.00", "3.00", "4.00", "450.00"},
                                     {"2.00", "2.00", "1.50", "1.50", "650.00"}};
  const int left = 20;
  const int top = 30;
  const int width = 76;
  const int height = 36;
  painter.setPen(QColor(0xA0, 0xA0, 0xA0));
  for (int c = 0; c < columns.size(); ++c) {
    const QRect cell(left + c * width, top, width, height);
    painter.fillRect(cell, QColor(0xEE, 0xEE, 0xEE));
    painter.drawRect(cell);
    painter.setPen(Qt::black);
    painter.drawText(cell, Qt::AlignCenter, columns[c]);
    // The grey pen goes back after the black text, or the next header cell would get a black
    // border.
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
  }
  for (int f = 0; f < fuels.size(); ++f) {
    const bool isLowSulphur = f % 2 == 1;
    const QStringList& figures = normal[f / 2];
    for (int c = 0; c < columns.size(); ++c) {
      const QRect cell(left + c * width, top + (f + 1) * height, width, height);
      const bool isNumber = c > 0;
      QColor fill = isNumber ? QColor(0xFE, 0xFE, 0xCB) : QColor(0xEE, 0xEE, 0xEE);
      if (isLowSulphur && isNumber) fill = AIsFilled ? QColor(0xBB, 0xDC, 0xFD) : QColor(0xF9, 0xCD, 0xAD);
      painter.fillRect(cell, fill);
      painter.setPen(QColor(0xA0, 0xA0, 0xA0));
      painter.drawRect(cell);
      // Column 0 holds the fuel name, so the figures are shifted by one: the price in column 5
      // reads figures[4].
      const QString text = !isNumber ? fuels[f] : (isLowSulphur && !AIsFilled) ? QString() : figures[c - 1];
      painter.setPen(isLowSulphur && isNumber ? QColor(0x00, 0x33, 0x99) : Qt::black);
      painter.drawText(cell.adjusted(4, 0, -6, 0), isNumber ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter,
                       text);
    }
  }
  painter.setPen(AIsFilled ? QColor(0x00, 0x33, 0x99) : QColor(0xC0, 0x30, 0x30));
  const QString caption = AIsFilled ? QStringLiteral("Low sulphur values taken from the normal values")
                                    : QStringLiteral("Low sulphur values missing");
  painter.drawText(QRect(left, top + 5 * height + 12, kSampleSize.width() - 2 * left, 20), Qt::AlignLeft, caption);
  return picture;
}

// The label is 458 wide, which leaves 16 pixels at the right edge of the dialog. At 32 high, the
// lines at 20, 52 and 84 touch without overlapping.
QLabel* TextLine(const QString& AText, QWidget* AParent, int ATop) {
  auto* label = new QLabel(AText, AParent);
  label->setWordWrap(true);
  label->setGeometry(76, ATop, 550 - 76 - 16, 32);
  return label;
}

}  // namespace

TtmLsBunkerValueDialog::TtmLsBunkerValueDialog(QWidget* AOwner) : TtmForm(AOwner) {
  // CustomizeWindowHint switches off the default title bar parts, so each wanted one is listed;
  // minimise and maximise stay out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Absence of LS Bunker Value Notice"));
  QFont face = font();
  face.setPointSize(8);
  setFont(face);
  setFixedSize(550, 444);
  const QIcon information = style()->standardIcon(QStyle::SP_MessageBoxInformation);
  setWindowIcon(information);

  auto* background = new TtmBackgroundPanel(this);
  background->setGeometry(rect());
  InformationPicture = new QLabel(background);
  InformationPicture->setPixmap(information.pixmap(48, 48));
  InformationPicture->setGeometry(16, 16, 48, 48);
  TextLine(QStringLiteral("Calculation is not completed because of absence of LS bunker values."), background, 20);
  TextLine(QStringLiteral("You should input Low Sulfur bunker consumption and price because your vessel crosses "
                          "(S)ECA."),
           background, 52);
  TextLine(QStringLiteral("If you don\u2019t care (S)ECA,  can we input them with normal bunker values?"), background,
           84);

  EmptySample = new QLabel(background);
  FilledSample = new QLabel(background);
  EmptySample->setPixmap(SamplePicture(false, face));
  FilledSample->setPixmap(SamplePicture(true, face));
  // FilledSample was created later and therefore lies on top. Hiding it is enough to uncover
  // EmptySample, which itself stays shown.
  for (QLabel* sample : {EmptySample, FilledSample}) sample->setGeometry(QRect(QPoint(25, 122), kSampleSize));
  FilledSample->hide();

  DoNotShowAgainBox =
      new TtmcxCheckbox(QStringLiteral("Always input normal bunker values in this case (Do not show again)"), background);
  // The caption is longer than the room beside the buttons in this font: the
  // box stands on its own line above them.
  DoNotShowAgainBox->setGeometry(16, 376, 518, 22);
  YesButton = new QPushButton(QStringLiteral("Yes"), background);
  NoButton = new QPushButton(QStringLiteral("No"), background);
  YesButton->setGeometry(550 - 16 - 75 - 8 - 75, 403, 75, 25);
  NoButton->setGeometry(550 - 16 - 75, 403, 75, 25);
  YesButton->setAutoDefault(true);
  NoButton->setAutoDefault(true);
  connect(YesButton, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(NoButton, &QPushButton::clicked, this, [this] { done(mrCancel); });

  BlinkTimer = new QTimer(this);
  BlinkTimer->setInterval(700);
  // isVisible() is also false while the dialog is off screen, so a tick before showing only marks
  // the picture to appear.
  connect(BlinkTimer, &QTimer::timeout, this, [this] { FilledSample->setVisible(!FilledSample->isVisible()); });
  BlinkTimer->start();
}

int TtmLsBunkerValueDialog::ShowModal(bool& AAlwaysInputNormalValues) {
  const int result = ShowModal();
  // Written on every call, whatever the caller passed in. A ticked box with No gives False, so a
  // refusal never becomes a standing answer.
  AAlwaysInputNormalValues = result == mrOk && DoNotShowAgainBox->isChecked();
  return result;
}

void TtmLsBunkerValueDialog::showEvent(QShowEvent* event) {
  TtmForm::showEvent(event);
  TtmViewUtils::SetCenterPosition(this);
  // With the focus on Yes, the keyboard acts on that answer first.
  YesButton->setFocus();
}

void TtmLsBunkerValueDialog::keyPressEvent(QKeyEvent* event) {
  // Escape returns before the base handler sees it, so it ends with the same mrCancel as No.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    done(mrCancel);
    return;
  }
  TtmForm::keyPressEvent(event);
}
