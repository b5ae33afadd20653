/*
 * Builds a fixed-size notice whose geometry is worked out by hand from the measured texts, and
 * ends it with a result code. The constructor sets the fonts first, then measures the labels,
 * fixes the size and places everything, so a text or font changed later would not be laid out
 * again. Centring is done at each show, against the owner's place at that time.
 */
#include "tools/route/tmProfitChangedDialog.h"

#include "tools/route/tmSECAControls.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/panels/tmPanels.h"
#include "ui/tmViewUtils.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TtmProfitChangedDialog::TtmProfitChangedDialog(QWidget* AOwner, ItmPageOpener* APages) : TtmForm(AOwner) {
  setObjectName(QStringLiteral("tmProfitChangedDialog"));
  // CustomizeWindowHint drops the default title bar hints, leaving those named here.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Notice"));
  QFont face = font();
  face.setPointSize(8);
  setFont(face);
  const QIcon information = style()->standardIcon(QStyle::SP_MessageBoxInformation);
  setWindowIcon(information);

  auto* background = new TtmBackgroundPanel(this);
  Picture = new QLabel(background);
  Picture->setPixmap(information.pixmap(32, 32));
  lblText1 = new QLabel(QStringLiteral("Profit and other figures are changed."), background);
  QFont bold = lblText1->font();
  bold.setBold(true);
  lblText1->setFont(bold);
  lblText2 = new QLabel(QStringLiteral("Low sulfur bunker compulsory areas and ports(ECA) have been increasing."),
                        background);
  lblText3 = new QLabel(QStringLiteral("So old estimation sheets data can be changed with changing ECA."), background);
  lblSECAList = new TtmSECAListLink(APages, background);
  lblSECAList->Over = this;
  OKButton = new QPushButton(QStringLiteral("OK"), background);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setAutoDefault(true);
  connect(OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });

  // The texts from the top beside the picture; a font that needs more room
  // than the design widens the notice.
  constexpr int kLeft = 60;
  constexpr int kLine = 18;
  // A 400 pixel text needs 60 + 400 + 12 = 472 and so widens the 455 pixel design.
  int width = kClientSize.width();
  for (QLabel* label : {lblText1, lblText2, lblText3})
    width = std::max(width, kLeft + label->sizeHint().width() + 12);
  // The rows need 12 + 54 + 8 + 25 + 10 = 109, so the design's 115 stands.
  const int height = std::max(kClientSize.height(), 12 + 3 * kLine + 8 + 25 + 10);
  setFixedSize(width, height);
  background->setGeometry(0, 0, width, height);
  Picture->setGeometry(14, 14, 32, 32);
  int top = 12;
  for (QLabel* label : {lblText1, lblText2, lblText3}) {
    label->setGeometry(kLeft, top, label->sizeHint().width(), kLine);
    top += kLine;
  }
  OKButton->setGeometry(width - 12 - 75, height - 10 - 25, 75, 25);
  // Centres the 18 pixel link on the 25 pixel button: (25 - 18) / 2 gives 3, so at height 115 it
  // starts at 83.
  lblSECAList->setGeometry(kLeft, height - 10 - 25 + (25 - kLine) / 2, lblSECAList->sizeHint().width(), kLine);
}

void TtmProfitChangedDialog::showEvent(QShowEvent* event) {
  TtmForm::showEvent(event);
  if (parentWidget()) TtmViewUtils::SetCenterPosition(this, parentWidget());
  OKButton->setFocus();
}

void TtmProfitChangedDialog::keyPressEvent(QKeyEvent* event) {
  // Escape with a modifier goes to the base form.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    done(mrCancel);
    return;
  }
  TtmForm::keyPressEvent(event);
}
