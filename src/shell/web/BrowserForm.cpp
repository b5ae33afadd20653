/*
 * Shows a web page in a fixed-size window and swaps it for a failure notice when the page does not
 * come. The constructor builds the view, the panels and the tick box and ties the view's callbacks
 * to the private handlers. After LoadURL the view drives the rest: Navigate decides whether an
 * address may go on, AddressChanged reports addresses not yet raised, and LoadEnded chooses what
 * is visible. Navigate and AddressChanged share FLastRaised, which relies on the view asking
 * before it reports the new address. The component is held by reference and must outlive the
 * window.
 */
#include "shell/web/BrowserForm.h"

#include "common/text/mvURL.h"
#include "common/widgets/mvURLMessages.h"
#include "shell/web/mvBrowser.h"
#include "ui/pages/tmEmbeddedPageView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QUrl>

namespace {

constexpr int kStripHeight = 64;
constexpr int kBoxStripHeight = 26;

// The failure picture: a cable whose plug has come out of its socket, on a
// pale band as wide as the window.
QPixmap FailureStrip(int AWidth) {
  // A width below 1 would give a null pixmap, on which a painter cannot draw.
  QPixmap strip(qMax(AWidth, 1), kStripHeight);
  strip.fill(QColor(0xf2, 0xf4, 0xf7));
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  // The drawing spans 70 pixels to each side of the middle: at a width of 402 the middle is 201
  // and the cable runs from 131 to 271. A strip narrower than 140 cuts its ends off.
  const int middle = AWidth / 2;
  const int y = kStripHeight / 2;
  const QColor ink(0x8a, 0x94, 0xa3);
  p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
  // Cable, plug with its pins, the gap, the socket and its cable.
  p.drawLine(middle - 70, y, middle - 34, y);
  p.setBrush(ink);
  p.drawRoundedRect(QRectF(middle - 34, y - 10, 18, 20), 3, 3);
  p.drawLine(middle - 16, y - 5, middle - 8, y - 5);
  p.drawLine(middle - 16, y + 5, middle - 8, y + 5);
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(middle + 8, y - 12, 22, 24), 3, 3);
  p.drawLine(middle + 30, y, middle + 70, y);
  // The break between them.
  p.setPen(QPen(QColor(0xd0, 0x4a, 0x3a), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(middle - 3, y - 14, middle + 3, y - 6);
  p.drawLine(middle - 3, y + 6, middle + 3, y + 14);
  return strip;
}

}  // namespace

TBrowserForm::TBrowserForm(TmvBrowser& ABrowser, std::unique_ptr<ItmEmbeddedPageView> AView,
                           int AClientWidth, int AClientHeight)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      FBrowser(ABrowser),
      FView(std::move(AView)) {
  // Closing deletes the window, so it must be created with new, and pointers to it must not be
  // used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("BrowserForm"));
  setWindowTitle(QStringLiteral("Notice"));
  if (ABrowser.TopMost) setWindowFlag(Qt::WindowStaysOnTopHint);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // Set before the first LayOut, which works from width() and height().
  setFixedSize(AClientWidth, AClientHeight);

  FFailureImage = new QLabel(this);
  FFailureImage->setObjectName(QStringLiteral("FailureImage"));
  FFailureText = new QLabel(QStringLiteral("Can not connect to Server"), this);
  FFailureText->setObjectName(QStringLiteral("FailureText"));
  FFailureText->setAlignment(Qt::AlignCenter);
  QFont font = FFailureText->font();
  font.setPointSizeF(font.pointSizeF() * 1.4);
  font.setBold(true);
  FFailureText->setFont(font);
  FFailureText->setStyleSheet(QStringLiteral("color: #5a6472; background: white;"));
  FFailureImage->hide();
  FFailureText->hide();

  const TDoNotShowAgainOption& option = ABrowser.DoNotShowAgainOption;
  FDoNotShowAgain = new QCheckBox(option.Caption(), this);
  FDoNotShowAgain->setObjectName(QStringLiteral("cbDoNotShowAgain"));
  FDoNotShowAgain->setChecked(option.Checked);
  // Each window keeps its own tick: one window's box says nothing of another's.
  FDoNotShowAgain->setVisible(option.Enabled);

  FView->Widget()->setParent(this);
  FView->Widget()->hide();
  FView->OnNavigate = [this](const QString& AURL) { return Navigate(AURL); };
  FView->OnAddressChange = [this](const QString& AURL) { AddressChanged(AURL); };
  FView->OnLoadEnd = [this](bool AIsMainFrame, int AStatus) { LoadEnded(AIsMainFrame, AStatus); };
  FView->OnTitleChange = [this](const QString& ATitle) { TitleChanged(ATitle); };
  FView->OnEscape = [this] { close(); };
  LayOut();
}

// The body runs before the members are destroyed, so the callbacks are cleared while FView still
// exists. FView then goes before the QWidget base deletes the remaining child widgets.
TBrowserForm::~TBrowserForm() {
  // The page view's events must not reach a window being taken down.
  if (FView) {
    FView->OnNavigate = nullptr;
    FView->OnAddressChange = nullptr;
    FView->OnLoadEnd = nullptr;
    FView->OnTitleChange = nullptr;
    FView->OnEscape = nullptr;
  }
}

void TBrowserForm::LoadURL(const QString& AURL) {
  // Keeps the address that was asked for. Later navigations do not change it, and it is what
  // OnDoNotShowAgain receives on closing.
  FURL = AURL;
  FView->Load(AURL);
}

// isHidden tells the panel's own state, so the answer is right even while the window itself is not
// on screen; isVisible would be false then.
bool TBrowserForm::IsFailureShown() const { return !FFailureText->isHidden(); }

void TBrowserForm::LayOut() {
  // With the box offered and a height of 300, the view gets 274 pixels and the box sits at 277, 20
  // high. Without it the view takes the full height.
  const int boxHeight = FDoNotShowAgain->isHidden() ? 0 : kBoxStripHeight;
  FView->Widget()->setGeometry(0, 0, width(), height() - boxHeight);
  FDoNotShowAgain->setGeometry(8, height() - boxHeight + 3, width() - 16, boxHeight - 6);
  // Both panels reach one pixel past the window on each side; the text sits
  // a little above the middle with the picture right above it.
  const int textHeight = FFailureText->sizeHint().height() + 8;
  // With a height of 300 and a text height of 40 this gives 130 - 15 = 115, and the picture starts
  // at 115 - 64 = 51.
  const int textTop = (height() - textHeight) / 2 - kFailureGap;
  FFailureText->setGeometry(-1, textTop, width() + 2, textHeight);
  FFailureImage->setPixmap(FailureStrip(width() + 2));
  FFailureImage->setGeometry(-1, textTop - kStripHeight, width() + 2, kStripHeight);
}

void TBrowserForm::showEvent(QShowEvent* AEvent) {
  LayOut();
  QWidget::showEvent(AEvent);
}

void TBrowserForm::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  LayOut();
}

void TBrowserForm::keyPressEvent(QKeyEvent* AEvent) {
  if (AEvent->key() == Qt::Key_Escape) {
    AEvent->accept();
    close();
    return;
  }
  QWidget::keyPressEvent(AEvent);
}

void TBrowserForm::closeEvent(QCloseEvent* AEvent) {
  // The hidden test matters because the box takes its preset tick even when it is not offered;
  // such a tick must not count as the user's choice.
  if (!FDoNotShowAgain->isHidden() && FDoNotShowAgain->isChecked() && FBrowser.OnDoNotShowAgain)
    FBrowser.OnDoNotShowAgain(this, FURL);
  QWidget::closeEvent(AEvent);
}

void TBrowserForm::RaiseChromeEvent(const QString& AURL) {
  if (FBrowser.OnChromeEvent) FBrowser.OnChromeEvent(this, AURL);
}

bool TBrowserForm::Navigate(const QString& AURL) {
  // Raised before the decision, so the component also hears of addresses that are then refused
  // here. Returning true lets the view go on.
  RaiseChromeEvent(AURL);
  FLastRaised = AURL;
  if (mvURL::IsMakerSecureAddress(AURL)) return true;
  // Another site, or plain http: the desktop's browser shows it, without the
  // sign-in query; this window stays where it is.
  const QString scheme = QUrl(AURL).scheme().toLower();
  // Addresses with other schemes are dropped: neither this window nor the desktop opens them.
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
    mvURL::OpenURLInBrowser(AURL);
  return false;
}

void TBrowserForm::AddressChanged(const QString& AURL) {
  // The navigation raised before browsing arrives here once more.
  if (AURL == FLastRaised) {
    FLastRaised.clear();
    return;
  }
  FLastRaised.clear();
  RaiseChromeEvent(AURL);
}

void TBrowserForm::LoadEnded(bool AIsMainFrame, int AHttpStatus) {
  // Frames inside the page may fail without the page being replaced by the failure panels.
  if (!AIsMainFrame) return;
  // Anything but exactly 200 counts as failure, be it 404 or the 0 of a load that got no answer.
  // The view is only hidden, so a later load that ends with 200 brings it back.
  if (AHttpStatus != 200) {
    FView->Widget()->hide();
    FFailureImage->show();
    FFailureText->show();
    return;
  }
  FIsLoaded = true;
  FFailureImage->hide();
  FFailureText->hide();
  LayOut();
  FView->Widget()->show();
  // A load that ends before the window is shown does not ask for the focus.
  if (isVisible()) FView->TakeFocus();
}

void TBrowserForm::TitleChanged(const QString& ATitle) {
  setWindowTitle(ATitle);
  FBrowser.SetTitle(ATitle);
}
