#include "vessellist/widgets/mvVLSShare.h"

#include "common/text/mvURL.h"
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "platform/mvMapi.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QUrl>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

constexpr int kSharePageWidth = 475;
constexpr int kShareButtonTop = 292;
// One pixel a step, as the box grows or shrinks.
constexpr int kSlideMillisecondsPerPixel = 2;

QLabel* ShareLabel(QWidget* APage, const QString& AText, int ALeft, int ATop, int AWidth, int AHeight = 17) {
  auto* label = new QLabel(AText, APage);
  label->setGeometry(ALeft, ATop, AWidth, AHeight);
  label->setWordWrap(AHeight > 17);
  return label;
}

QPushButton* MakeShareButton(QWidget* APage, const QString& ACaption, int ALeft, int AWidth) {
  auto* button = new QPushButton(ACaption, APage);
  button->setGeometry(ALeft, kShareButtonTop, AWidth, 24);
  button->setAutoDefault(false);
  return button;
}

// Shows the hourglass while the scope lasts.
auto ShareBusyCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  return qScopeGuard([] { QApplication::restoreOverrideCursor(); });
}

}  // namespace

const QString TVSLShareForm::kMailSubject = QStringLiteral("Mavrel Vessel list Sharing Notice");

TVSLShareForm::TVSLShareForm(QWidget* AParent) : TtmSubForm(AParent) {
  setObjectName(QStringLiteral("VSLShareForm"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(kClientWidth, kClientHeight);
  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("pcShare"));
  FPages->setGeometry(4, 4, kClientWidth - 8, kClientHeight - 8);
  FPages->addTab(BuildSharePage(), QStringLiteral("Share"));
  FPages->addTab(BuildUnsharePage(), QStringLiteral("Unshare"));
  // Pressing the mouse on the pages drags the window.
  FPages->installEventFilter(this);
  for (int i = 0; i < FPages->count(); ++i) FPages->widget(i)->installEventFilter(this);

  FSlide = new QVariantAnimation(this);
  connect(FSlide, &QVariantAnimation::valueChanged, this, [this](const QVariant& AValue) {
    const int height = AValue.toInt();
    FmemEmailLinkString->setGeometry(8, kMessageCollapsedTop - height, kSharePageWidth - 16, height);
  });
}

TVSLShareForm::~TVSLShareForm() = default;

QWidget* TVSLShareForm::BuildSharePage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tsShare"));
  QLabel* title = ShareLabel(page, QStringLiteral("Share your vessel list with your colleagues safely."), 8, 2, 459);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  ShareLabel(page, QStringLiteral("1. Select Right and click \"Email to Share\""), 16, 20, 451, 16);
  ShareLabel(page, QStringLiteral("2. Send Share link to your colleagues by email."), 16, 35, 451, 16);
  ShareLabel(page, QStringLiteral("3. If they click the link, they can view the vessel list."), 16, 50, 451, 16);

  auto* grant = new QGroupBox(QStringLiteral("   Right   "), page);
  grant->setObjectName(QStringLiteral("rgGrant"));
  grant->setGeometry(8, 67, kSharePageWidth - 16, kMessageTop - 68);
  FrbReadOnly = new QRadioButton(
      QStringLiteral("Read only Right        : Your colleagues only can read and cannot edit."), grant);
  FrbReadWrite = new QRadioButton(
      QStringLiteral("Read / Write Right     : Your colleagues can edit but cannot delete."), grant);
  auto* grantLayout = new QVBoxLayout(grant);
  grantLayout->setContentsMargins(8, 0, 8, 0);
  grantLayout->setSpacing(0);
  grantLayout->addWidget(FrbReadOnly);
  grantLayout->addWidget(FrbReadWrite);
  FrbReadOnly->setChecked(true);

  FmemEmailLinkString = new QPlainTextEdit(page);
  FmemEmailLinkString->setObjectName(QStringLiteral("memEmailLinkString"));
  FmemEmailLinkString->setLineWrapMode(QPlainTextEdit::NoWrap);
  FmemEmailLinkString->setGeometry(8, kMessageCollapsedTop, kSharePageWidth - 16, 0);
  FmemEmailLinkString->hide();

  FbtnCopy = MakeShareButton(page, QStringLiteral("Copy Message"), 8, 110);
  FbtnCopy->setEnabled(false);
  connect(FbtnCopy, &QPushButton::clicked, this, &TVSLShareForm::CopyMessage);
  FbtnShare = MakeShareButton(page, QStringLiteral("Email to Share"), 257, 110);
  connect(FbtnShare, &QPushButton::clicked, this, &TVSLShareForm::EmailToShare);
  QPushButton* close = MakeShareButton(page, QStringLiteral("Close"), 372, 95);
  connect(close, &QPushButton::clicked, this, &TVSLShareForm::reject);
  return page;
}

QWidget* TVSLShareForm::BuildUnsharePage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tsUnshare"));
  ShareLabel(page, QStringLiteral("You can delete sharing when you don\u2019t want to share anymore. "), 8, 6, 459);
  FlblUsersList = ShareLabel(page, QString(), 8, 28, 200);
  FlblUsersList->setObjectName(QStringLiteral("lblUsersList"));
  ShareLabel(page, QStringLiteral("Select:"), 214, 28, 44);
  FlblAll = ShareLabel(page, QStringLiteral("All,"), 260, 28, 24);
  FlblNone = ShareLabel(page, QStringLiteral("None"), 286, 28, 36);
  for (QLabel* label : {FlblAll, FlblNone}) {
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
  }
  FlbUserList = new QListWidget(page);
  FlbUserList->setObjectName(QStringLiteral("lbUserList"));
  FlbUserList->setGeometry(8, 48, 314, 236);
  ShareLabel(page, QStringLiteral("1. Select shared users."), 330, 48, 137, 36);
  ShareLabel(page, QStringLiteral("2. Click \"Unshare\""), 330, 88, 137, 36);
  ShareLabel(page, QStringLiteral("3. \"Unshare All\" will unshare all shared users of all vessel list."), 330, 128, 137,
             72);
  connect(MakeShareButton(page, QStringLiteral("Unshare All"), 8, 110), &QPushButton::clicked, this,
          &TVSLShareForm::UnshareAll);
  connect(MakeShareButton(page, QStringLiteral("Unshare"), 257, 110), &QPushButton::clicked, this,
          &TVSLShareForm::Unshare);
  connect(MakeShareButton(page, QStringLiteral("Close"), 372, 95), &QPushButton::clicked, this, &TVSLShareForm::reject);
  return page;
}

QString TVSLShareForm::ShareLink(const QString& ACode) {
  // The code comes from the service: encoded, it can only ever be the value
  // of the query. The page is the web site's over https, as every other page of
  // the maker (the sign-in on it follows).
  return mvURL::WebSiteSecureBase() +
         QStringLiteral("/myaccount/linkvoyage?code=") + QString::fromLatin1(QUrl::toPercentEncoding(ACode));
}

QString TVSLShareForm::ShareMessage(const QString& ALink) {
  return QStringList{
      QStringLiteral("If you have a problem in sending sharing link by email, please copy the Share link here below "
                     "and send email manually to your colleagues."),
      QString(109, QLatin1Char('-')),
      QStringLiteral("I would like to share my vessel list with you.  Please click the"),
      QStringLiteral("the \"Share link\" and sign in Mavrel website with your Mavrel ID."),
      QStringLiteral("Then, you can view my vessel list in your Mavrel Tallymar."),
      QString(),
      QStringLiteral("Share link : ") + ALink,
      QString(),
      QStringLiteral("This link is valid for 7 days after issued."),
  }.join(QLatin1Char('\n'));
}

QString TVSLShareForm::ShareMailBody(const QString& ALink) {
  return QStringList{
      QString(),
      QString(),
      QStringLiteral("Dear Sir,"),
      QString(),
      QStringLiteral("I would like to share my vessel list with you.  Please click the"),
      QStringLiteral("the link here below and sign in with your Mavrel ID to view my vessel list"),
      QStringLiteral("in your Mavrel Tallymar."),
      QString(),
      QStringLiteral("Share link : ") + ALink,
      QString(),
      QStringLiteral("This link is valid for 7 days after issued."),
  }.join(QStringLiteral("\r\n"));
}

QString TVSLShareForm::UserItemText(const _VESSEL_SHARED_USER& AUser) {
  QString text = AUser.userID + QStringLiteral(" (") + AUser.name + QStringLiteral(", ") + AUser.email +
                 QLatin1Char(')');
  if (AUser.grant == QLatin1String("R")) text += QStringLiteral(" [Read Only]");
  if (AUser.grant == QLatin1String("RW")) text += QStringLiteral(" [Read / Write]");
  return text;
}

void TVSLShareForm::showEvent(QShowEvent* event) {
  TtmSubForm::showEvent(event);
  if (!event->spontaneous()) LoadSharedUsers();
}

void TVSLShareForm::LoadSharedUsers() {
  raise();
  FlblUsersList->setText(QStringLiteral("Shared Users"));
  FPages->setCurrentIndex(0);
  FlbUserList->clear();
  {
    const auto busy = ShareBusyCursor();
    SharedUsers.clear();
    if (VLS) VLS->GetSharedVesselUsers(SharedUsers);
  }
  FlbUserList->clear();
  for (const _VESSEL_SHARED_USER& user : SharedUsers) {
    auto* item = new QListWidgetItem(UserItemText(user), FlbUserList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, user.userID);
  }
}

bool TVSLShareForm::HasOwnVessels() const {
  if (!VLS) return false;
  for (int i = 0; i < VLS->VesselCount(); ++i)
    if (!VLS->GetVesselByIndex(i)->Linked) return true;
  return false;
}

void TVSLShareForm::EmailToShare() {
  if (!HasOwnVessels()) {
    mvUtilsForUI::ShowInfoMessage(
        QStringLiteral("You cannot share vessels because you don't have vessels you created."), this);
    return;
  }
  mvUtilsForUI::ShowInfoMessage(QStringLiteral("You can share only the vessels you created."), this);
  FbtnShare->setEnabled(false);
  const auto restore = qScopeGuard([this] {
    FbtnShare->setEnabled(true);
    raise();
  });
  HideLinkMessage();
  const auto busy = ShareBusyCursor();
  const QString code = VLS->ShareVesselForEMail(FrbReadWrite->isChecked() ? 1 : 0);
  if (code.isEmpty()) return;
  SendShareMail(code);
  FmemEmailLinkString->setPlainText(ShareMessage(ShareLink(code)));
  SlideMessage(kMessageHeight, false);
  FbtnCopy->setEnabled(true);
}

void TVSLShareForm::SendShareMail(const QString& ACode) {
  // Without a mail program the user is told, at once or when the mail helper answers
  // that none took the mail; the link shown below stays to be copied.
  tmplatform::TmvMailHandOff handOff;
  handOff.OnNotTaken = [self = QPointer<TVSLShareForm>(this)] { mvUtilsForUI::ShowNoMailClient(self); };
  if (!mvMapi::MapiSendMail(QString(), kMailSubject, ShareMailBody(ShareLink(ACode)), {}, handOff))
    mvUtilsForUI::ShowNoMailClient(this);
}

void TVSLShareForm::CopyMessage() {
  QApplication::clipboard()->setText(FmemEmailLinkString->toPlainText());
  HideLinkMessage();
}

void TVSLShareForm::HideLinkMessage() {
  FbtnCopy->setEnabled(false);
  SlideMessage(0, true);
}

bool TVSLShareForm::IsSliding() const { return FSlide->state() == QAbstractAnimation::Running; }

void TVSLShareForm::SlideMessage(int AToHeight, bool AClearAfter) {
  FSlide->stop();
  disconnect(FSlide, &QVariantAnimation::finished, this, nullptr);
  const int from = FmemEmailLinkString->height();
  if (AToHeight > 0) FmemEmailLinkString->show();
  if (from == AToHeight) {
    if (AClearAfter) FmemEmailLinkString->clear();
    if (AToHeight == 0) FmemEmailLinkString->hide();
    return;
  }
  connect(FSlide, &QVariantAnimation::finished, this, [this, AToHeight, AClearAfter] {
    if (AClearAfter) FmemEmailLinkString->clear();
    if (AToHeight == 0) FmemEmailLinkString->hide();
  });
  FSlide->setStartValue(from);
  FSlide->setEndValue(AToHeight);
  FSlide->setDuration(qAbs(AToHeight - from) * kSlideMillisecondsPerPixel);
  FSlide->start();
}

void TVSLShareForm::Unshare() {
  const auto busy = ShareBusyCursor();
  if (!mvUtilsForUI::AskYesNoOfKind(QStringLiteral("Do you really want to Unshare?"), 3, TmvFocusType::ftYes, this))
    return;
  QStringList checked;
  for (int i = 0; i < FlbUserList->count(); ++i)
    if (FlbUserList->item(i)->checkState() == Qt::Checked) checked << FlbUserList->item(i)->text();
  if (!VLS || !VLS->ReleaseSharedVesselUsers(checked)) return;
  for (int i = FlbUserList->count() - 1; i >= 0; --i) {
    QListWidgetItem* item = FlbUserList->item(i);
    if (item->checkState() != Qt::Checked) continue;
    const QString id = item->data(Qt::UserRole).toString();
    for (_VESSEL_SHARED_USER& user : SharedUsers) {
      if (user.userID != id) continue;
      user.userID.clear();
      user.name.clear();
      user.email.clear();
    }
    delete item;
  }
}

void TVSLShareForm::UnshareAll() {
  const auto busy = ShareBusyCursor();
  if (SharedUsers.empty()) return;
  if (!mvUtilsForUI::AskYesNoOfKind(QStringLiteral("Are you sure that you want to Delete All?"), 3,
                                    TmvFocusType::ftYes, this))
    return;
  if (!VLS || !VLS->ReleaseAllSharedVesselUsers()) return;
  SharedUsers.clear();
  FlbUserList->clear();
}

void TVSLShareForm::SelectAll(bool AChecked) {
  for (int i = 0; i < FlbUserList->count(); ++i)
    FlbUserList->item(i)->setCheckState(AChecked ? Qt::Checked : Qt::Unchecked);
}

bool TVSLShareForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && (watched == FlblAll || watched == FlblNone)) {
    SelectAll(watched == FlblAll);
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      (watched == FPages || (FPages && watched->parent() && watched->parent()->parent() == FPages))) {
    mvUtilsForUI::StartFormDrag(this);
    return true;
  }
  return TtmSubForm::eventFilter(watched, event);
}
