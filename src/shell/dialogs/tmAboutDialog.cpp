#include "shell/dialogs/tmAboutDialog.h"

#include "common/runtime/tmLog.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/system/tmFileUtils.h"
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "online/network/mvCommunicator.h"
#include "online/network/tmOnlineCall.h"
#include "ui/controls/mvSkins.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmPopup.h"
#include "ui/tmViewUtils.h"
#include "vessellist/tmSessionCommunication.h"

#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

constexpr int kAboutWidth = 470;
constexpr int kAboutHeight = 310;

// The picture of the box, drawn here: a compass rose on a sea-blue disc.
QPixmap AboutPicture() {
  // The rose is drawn around (48, 48), the centre of a pixmap as large as the label that shows it.
  // The disc spans 6 to 90 and its pen, 3 wide, adds 1.5 on each side, so the rim reaches from 4.5
  // to 91.5 and is not cut off.
  QPixmap picture(96, 96);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x1F, 0x4E, 0x79), 3));
  painter.setBrush(QColor(0x4A, 0x7F, 0xB5));
  painter.drawEllipse(QRectF(6, 6, 84, 84));
  const QPointF centre(48, 48);
  QPainterPath north;
  north.moveTo(48, 12);
  north.lineTo(56, 48);
  north.lineTo(40, 48);
  north.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.fillPath(north, QColor(0xF2, 0xF2, 0xF2));
  QPainterPath south;
  south.moveTo(48, 84);
  south.lineTo(56, 48);
  south.lineTo(40, 48);
  south.closeSubpath();
  painter.fillPath(south, QColor(0xC0, 0x30, 0x30));
  // Drawn last, so the hub covers the line where the two needles meet.
  painter.setBrush(QColor(0xF2, 0xF2, 0xF2));
  painter.drawEllipse(centre, 4, 4);
  return picture;
}

}  // namespace

TtmAboutDialogForm::TtmAboutDialogForm(QWidget* AOwner) : TtmForm(AOwner), FOwner(AOwner) {
  setObjectName(QStringLiteral("AboutDialogForm"));
  // A small window border with its close box, as a tool window has.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(kAboutWidth, kAboutHeight);
  // The form filters its own events too, so a press on the bare background is handled like one on
  // a label. btnOk gets no filter, because its left presses would be swallowed.
  installEventFilter(this);

  imgLogo = new QLabel(this);
  imgLogo->setObjectName(QStringLiteral("imgLogo"));
  imgLogo->setPixmap(AboutPicture());
  imgLogo->setGeometry(20, 20, 96, 96);

  lblProduct = new QLabel(this);
  lblProduct->setObjectName(QStringLiteral("lblProduct"));
  QFont large = lblProduct->font();
  large.setBold(true);
  large.setPointSizeF(large.pointSizeF() * 1.5);
  lblProduct->setFont(large);
  lblProduct->setGeometry(136, 28, kAboutWidth - 136 - 16, 30);

  lblCopyright = new QLabel(this);
  lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
  lblCopyright->setWordWrap(true);
  lblCopyright->setGeometry(136, 64, kAboutWidth - 136 - 16, 40);

  lblWarning = new QLabel(QStringLiteral("Warning: this program is protected by copyright law and international "
                                         "treaties. Copying or distributing it, or any part of it, without the "
                                         "maker's permission may lead to civil and criminal penalties."),
                          this);
  lblWarning->setObjectName(QStringLiteral("lblWarning"));
  lblWarning->setWordWrap(true);
  lblWarning->setFrameShape(QFrame::StyledPanel);
  lblWarning->setMargin(8);
  lblWarning->setGeometry(20, 132, kAboutWidth - 40, 90);

  lblLicense = new QLabel(QStringLiteral("View the End User License Agreement"), this);
  lblLicense->setObjectName(QStringLiteral("lblLicense"));
  QFont underlined = lblLicense->font();
  underlined.setUnderline(true);
  lblLicense->setFont(underlined);
  QPalette link = lblLicense->palette();
  link.setColor(QPalette::WindowText, QColor(0x00, 0x33, 0x99));
  lblLicense->setPalette(link);
  lblLicense->setCursor(Qt::PointingHandCursor);
  lblLicense->setGeometry(20, 236, 280, 22);

  btnOk = new QPushButton(QStringLiteral("OK"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  TmvSkinManager::ApplySkin(btnOk, TmvSkinManager::kSilverSkin);
  // Keeps 16 pixels to the right and bottom edges: x is 470 - 16 - 88 = 366 and y is 310 - 16 - 30
  // = 264.
  btnOk->setGeometry(kAboutWidth - 16 - 88, kAboutHeight - 16 - 30, 88, 30);
  btnOk->setDefault(true);
  connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });

  // The body drags the window; the link opens the agreement.
  for (QLabel* label : {imgLogo, lblProduct, lblCopyright, lblWarning, lblLicense}) label->installEventFilter(this);
}

void TtmAboutDialogForm::Fill(const QString& AProductText, int AYear) {
  setWindowTitle(AProductText);
  lblProduct->setText(AProductText);
  lblCopyright->setText(QStringLiteral("Copyright \u00A9 2003-%1 Mavrel Co., Ltd. All rights reserved.").arg(AYear));
}

void TtmAboutDialogForm::showEvent(QShowEvent* AEvent) {
  TtmForm::showEvent(AEvent);
  // The owner may be a child widget, so its top-level window is the one to centre over.
  if (FOwner) TtmViewUtils::SetCenterPosition(this, FOwner->window());
  btnOk->setFocus();
}

void TtmAboutDialogForm::keyPressEvent(QKeyEvent* AEvent) {
  if (AEvent->key() == Qt::Key_Escape) {
    AEvent->accept();
    done(mrCancel);
    return;
  }
  TtmForm::keyPressEvent(AEvent);
}

// Left presses on the form and its labels are consumed here, and the licence opens on the release,
// so pressing the link does not start a drag. Other events go on to the base class.
bool TtmAboutDialogForm::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
    // A press on the link waits for its release; anywhere else it drags.
    if (AWatched != lblLicense) mvUtilsForUI::StartFormDrag(this);
    return true;
  }
  if (AEvent->type() == QEvent::MouseButtonRelease && AWatched == lblLicense &&
      static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
    if (OnLicenseClick) OnLicenseClick();
    return true;
  }
  return TtmForm::eventFilter(AWatched, AEvent);
}

TtmAboutDialog::TtmAboutDialog(QObject* AOwner) : QObject(AOwner) {}

// The form is also a child of the widget given to ShowModal. If that widget frees it first, the
// QPointer is null and the delete does nothing.
TtmAboutDialog::~TtmAboutDialog() { delete FForm.data(); }

QString TtmAboutDialog::YearURL() {
  return QStringLiteral("https://%1/gmtYear.php")
      .arg(tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maToolsServer));
}

// White space around the number is dropped, so "2031\n" gives 2031, while an empty reply or an
// HTML page gives AFallback.
int TtmAboutDialog::YearOf(const QString& AReply, int AFallback) {
  bool ok = false;
  const int year = AReply.trimmed().toInt(&ok);
  return ok ? year : AFallback;
}

// The computer's year covers three cases: no communicator, a failed request, which leaves reply
// empty, and a reply that is not a number. RunWaiting has to finish the lambda before it returns,
// because reply and url are captured by reference.
int TtmAboutDialog::RequestYear() const {
  const int local = QDate::currentDate().year();
  TmvCommunicator* communicator = Communicator ? Communicator->SessionCommunicator() : nullptr;
  if (!communicator) return local;
  QString reply;
  const QString url = YearURL();
  tmOnlineCall::RunWaiting([&reply, communicator, &url] {
    try {
      reply = communicator->Get(url);
    } catch (const std::exception& e) {
      // Only the year is lost: the computer's is shown.
      TtmLog::Warn(QStringLiteral("The time service did not answer: %1").arg(QString::fromUtf8(e.what())),
                   QStringLiteral("TtmAboutDialog"));
    }
  });
  return YearOf(reply, local);
}

void TtmAboutDialog::OpenLicense() {
  const QString folder = ProgramFolder ? ProgramFolder() : QString();
  const QString path = QDir(folder).filePath(QLatin1String(kLicenseFileName));
  // The desktop would open a missing file without a word: the user is told.
  if (!TtmFileUtils::OpenFile(path)) TtmPopup::Msg(QLatin1String(kNotFoundFile), TMsgDlgType::mtWarning, FForm);
}

int TtmAboutDialog::ShowModal(QWidget* AOwner) {
  delete FForm.data();
  // Created before the year is asked for and owned by AOwner, so an owner destroyed during the
  // request takes the form along and clears FForm, which the check below relies on.
  FForm = new TtmAboutDialogForm(AOwner);
  FForm->OnLicenseClick = [this] { OpenLicense(); };
  QString product;
  if (Communicator) {
    const TmvCommunicator* communicator = Communicator->SessionCommunicator();
    // Without a session communicator the name is empty and the text begins with the separating
    // space; the trim before Fill removes it.
    product = (communicator ? communicator->PRODUCT_NAME : QString()) + u' ' +
              Communicator->GetSystemInfo().VersionInfo.ProductVersion;
  }
  const int year = RequestYear();
  // The owner may have gone while the year was asked.
  if (!FForm) return mrCancel;
  FForm->Fill(product.trimmed(), year);
  return FForm->ShowModal();
}
