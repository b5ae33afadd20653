/*
 * Builds the update window as a stack of six pages and passes button and link presses to handlers
 * that its owner sets. The constructor assembles each page with MakePage from the parts that
 * MakeText, MakeButton and MakeLink return. The owner then drives the window: ShowPage picks the
 * page, while SetProductName, SetTitle and SetProgress refresh labels on several pages, whether or
 * not these are showing. Closing the window hides it, so its contents stay for the next time.
 */
#include "shell/update/mvUpdaterForm.h"

#include "shell/update/mvUpdaterTexts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 16;
// MakePage puts the margin on both sides, so wrapped text gets the window's width less 32 pixels.
constexpr int kTextWidth = TUpdaterForm::kWidth - 2 * kMargin;
constexpr int kUpdateTitlePointSize = 16;
constexpr int kSmallUpdateTitlePointSize = 10;

// A label that wraps its text at a fixed width and asks for exactly the height the
// wrapped text needs there.
class TWrapLabel : public QLabel {
 public:
  // The fixed vertical policy makes the layout keep to the hinted height instead of stretching the
  // label.
  explicit TWrapLabel(int AWidth) : FWrapWidth(AWidth) {
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override { return {FWrapWidth, heightForWidth(FWrapWidth)}; }
  // The minimum equals the hint, so a crowded page cannot squeeze the label and cut off its last
  // lines.
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  int FWrapWidth;
};

// The font comes in by value, so the caller's font stays as it is.
QFont WithPointSize(QFont AFont, int APointSize, bool ABold) {
  AFont.setPointSize(APointSize);
  AFont.setBold(ABold);
  return AFont;
}

}  // namespace

TUpdaterForm::TUpdaterForm(QWidget* AParent) : QWidget(AParent, Qt::Window) {
  setObjectName(QStringLiteral("UpdaterForm"));
  setWindowTitle(QStringLiteral("Software Update"));
  setFixedSize(kWidth, kHeight);
  FPages = new QStackedWidget(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FPages);

  // Checking for updates.
  {
    auto* content = new QWidget;
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(MakeText(QStringLiteral("$PRODUCT_NAME is now checking for updates..."), false));
    auto* waiting = new QProgressBar;
    waiting->setObjectName(QStringLiteral("WaitingBar"));
    // A range of 0 to 0 turns the bar into a busy indicator, as the length of a check is not
    // known.
    waiting->setRange(0, 0);
    waiting->setTextVisible(false);
    box->addWidget(waiting);
    auto* back = MakeButton(QStringLiteral("< &Back"), "CheckingBack", nullptr);
    auto* next = MakeButton(QStringLiteral("&Next >"), "CheckingNext", nullptr);
    FPages->addWidget(MakePage(QStringLiteral("Checking for Updates"), content,
                               {back, next, MakeButton(QStringLiteral("&Cancel"), "CheckingCancel", &OnCancel)}));
  }
  // No updates found.
  FPages->addWidget(MakePage(
      QStringLiteral("No Updates Found"),
      MakeText(QStringLiteral("There are no new updates avaliable. $PRODUCT_NAME may check periodically for new "
                              "updates."),
               true),
      {MakeButton(QStringLiteral("< &Back"), "NoUpdatesBack", nullptr),
       MakeButton(QStringLiteral("&Finish"), "NoUpdatesFinish", &OnFinish)}));
  // Update available.
  {
    auto* content = new QWidget;
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(MakeText(QStringLiteral("An update for $PRODUCT_NAME is avaliable:"), false));
    // This box has no layout: PlaceDate positions the two labels in it and sets its height, so it
    // must run after each change of their text or font.
    FTitleBox = new QWidget;
    FUpdateTitle = new QLabel(FTitleBox);
    FUpdateTitle->setObjectName(QStringLiteral("UpdateTitleLabel"));
    FDate = new QLabel(FTitleBox);
    FDate->setObjectName(QStringLiteral("UpdateDateLabel"));
    box->addWidget(FTitleBox);
    box->addWidget(MakeText(QStringLiteral("Update and enjoy better service.\nShould updating fail, select "
                                           "\"Full Version\" to install the whole program."),
                            false));
    box->addWidget(MakeLink(QStringLiteral("Update details."), "UpdateDetailsLink", &OnDetails));
    FAvailableButtons = {MakeButton(QStringLiteral("Later"), "AvailableLater", &OnLater),
                         MakeButton(QStringLiteral("&Update"), "AvailableUpdate", &OnUpdate),
                         MakeButton(QStringLiteral("&Full Version"), "AvailableFullVersion", &OnFullVersion)};
    // The filter lets eventFilter see the key presses of these buttons. It acts only on buttons in
    // FAvailableButtons, so a button added to the page must be in that list too.
    for (QPushButton* button : FAvailableButtons) button->installEventFilter(this);
    FPages->addWidget(MakePage(QStringLiteral("Update Avaliable"), content, FAvailableButtons));
  }
  // Downloading update.
  {
    auto* content = new QWidget;
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    FDownloadTitle = new QLabel;
    FDownloadTitle->setObjectName(QStringLiteral("DownloadTitleLabel"));
    box->addWidget(FDownloadTitle);
    FProgress = new QProgressBar;
    FProgress->setObjectName(QStringLiteral("DownloadProgress"));
    // Thousandths move the bar more smoothly than whole percents; SetProgress scales to this
    // range.
    FProgress->setRange(0, 1000);
    FProgress->setTextVisible(false);
    box->addWidget(FProgress);
    FStatus = new QLabel;
    FStatus->setObjectName(QStringLiteral("DownloadStatus"));
    box->addWidget(FStatus);
    // This needs both FProgress and FStatus, so it comes after they are made.
    SetProgress(0, 0);
    FPages->addWidget(MakePage(QStringLiteral("Downloading Update"), content,
                               {MakeButton(QStringLiteral("&Hide"), "DownloadingHide", &OnHide),
                                MakeButton(QStringLiteral("< &Back"), "DownloadingBack", nullptr),
                                MakeButton(QStringLiteral("&Next >"), "DownloadingNext", nullptr)}));
  }
  // Update download finished.
  {
    auto* content = new QWidget;
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    FInstallTitle = new QLabel;
    FInstallTitle->setObjectName(QStringLiteral("InstallTitleLabel"));
    FInstallTitle->setFont(WithPointSize(font(), 11, true));
    box->addWidget(FInstallTitle);
    box->addWidget(MakeText(QStringLiteral("The update was successfully downloaded and verified. Install will take "
                                           "about 10 seconds."),
                            true));
    FInstallNow = MakeButton(QStringLiteral(" Install Now"), "InstallNow", &OnInstallNow);
    FPages->addWidget(MakePage(QStringLiteral("Update Download Finished"), content,
                               {FInstallNow, MakeButton(QStringLiteral("L&ater"), "DownloadedLater", &OnLater)}));
  }
  // Update failed.
  {
    auto* content = new QWidget;
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(MakeText(QStringLiteral("The update has been failed.         Please install a full version with "
                                           "this link."),
                            true));
    box->addWidget(MakeLink(QStringLiteral("Download Full Version"), "DownloadFullVersionLink", &OnFullVersion));
    box->addWidget(MakeText(QStringLiteral("Please close current software during installing."), false));
    FPages->addWidget(MakePage(QStringLiteral("Update Failed"), content,
                               {MakeButton(QStringLiteral("< &Back"), "FailedBack", nullptr),
                                MakeButton(QStringLiteral("&Close"), "FailedClose", &OnCancel)}));
  }
  // The labels from MakeText are still empty here, and SetTitle writes to labels on three pages.
  // Both calls must therefore follow the building of all pages.
  SetProductName(QString());
  SetTitle(QString());
}

// Lays out one page: title, content, then a row of buttons in the order of the list. The stretch
// above the row pushes it to the bottom and the one inside it pushes it to the right. Content and
// buttons become children of the page through its layouts, and the page becomes the stack's when
// the constructor adds it.
QWidget* TUpdaterForm::MakePage(const QString& ATitle, QWidget* AContent, const QList<QPushButton*>& AButtons) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  auto* title = new QLabel(ATitle);
  title->setObjectName(QStringLiteral("PageTitle"));
  title->setFont(WithPointSize(font(), 13, true));
  layout->addWidget(title);
  layout->addSpacing(8);
  layout->addWidget(AContent);
  layout->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : AButtons) buttons->addWidget(button);
  layout->addLayout(buttons);
  return page;
}

// Takes the address of a handler, not the handler, because the constructor runs before the owner
// has set any. The press looks the handler up, so one set or replaced later works, and an empty
// one does nothing. The address must stay valid as long as the form; the constructor passes its
// own members. A null address gives a button that stays disabled.
QPushButton* TUpdaterForm::MakeButton(const QString& ACaption, const char* AObjectName,
                                      std::function<void()>* AHandler) {
  auto* button = new QPushButton(ACaption);
  button->setObjectName(QLatin1String(AObjectName));
  button->setAutoDefault(false);
  button->setMinimumWidth(button->fontMetrics().horizontalAdvance(ACaption) + 24);
  if (!AHandler) {
    // The flow moves the pages itself.
    button->setEnabled(false);
    return button;
  }
  connect(button, &QPushButton::clicked, this, [AHandler] {
    if (*AHandler) (*AHandler)();
  });
  return button;
}

// The label starts empty. Its template goes into FTexts, from which SetProductName writes the
// visible text.
QLabel* TUpdaterForm::MakeText(const QString& ATemplate, bool AWrap) {
  QLabel* label = AWrap ? new TWrapLabel(kTextWidth) : new QLabel;
  FTexts << TPageText{label, ATemplate};
  return label;
}

QLabel* TUpdaterForm::MakeLink(const QString& ACaption, const char* AObjectName, std::function<void()>* AHandler) {
  // The target "#" is only a placeholder: QLabel reports the activation by signal and opens
  // nothing itself. Escaping keeps characters such as & or < in the caption from being read as
  // markup.
  auto* link = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(ACaption.toHtmlEscaped()));
  link->setObjectName(QLatin1String(AObjectName));
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  link->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(link, &QLabel::linkActivated, this, [AHandler] {
    if (*AHandler) (*AHandler)();
  });
  return link;
}

// Each call starts from the stored templates, not from the labels' present text, where the
// placeholder is gone after the first call. The name can therefore be set again at any time.
void TUpdaterForm::SetProductName(const QString& AProductName) {
  FProductName = AProductName;
  for (const TPageText& text : FTexts)
    text.Label->setText(mvUpdaterTexts::WithProductName(text.Template, AProductName));
}

void TUpdaterForm::SetTitle(const QString& ATitle) {
  const mvUpdaterTexts::TTitleParts parts = mvUpdaterTexts::SplitTitle(ATitle);
  FUpdateTitle->setText(parts.UpdateTitle);
  FDate->setText(parts.Date);
  FDate->setVisible(!parts.Date.isEmpty());
  QFont titleFont = WithPointSize(font(), kUpdateTitlePointSize, true);
  // A title wider than the window gets the small size.
  if (QFontMetrics(titleFont).horizontalAdvance(parts.UpdateTitle) + 26 > width())
    titleFont.setPointSize(kSmallUpdateTitlePointSize);
  FUpdateTitle->setFont(titleFont);
  FInstallTitle->setText(parts.UpdateTitle);
  FDownloadTitle->setText(mvUpdaterTexts::DownloadTitle(ATitle));
  // The placing measures the labels, so it comes after their texts, the font and the date's
  // visibility are set.
  PlaceDate();
}

void TUpdaterForm::PlaceDate() {
  FUpdateTitle->adjustSize();
  FUpdateTitle->move(0, 0);
  FDate->adjustSize();
  // The date lies under the update title, its right edge 15 pixels left of the title's.
  const int left = qMax(0, FUpdateTitle->geometry().right() + 1 - 15 - FDate->width());
  // A title 200 pixels wide and a date of 80 give 200 - 15 - 80 = 105. Under a title of 60 pixels
  // the result would be -35, and the date starts at 0 instead.
  FDate->move(left, FUpdateTitle->height() + 2);
  // isVisibleTo tells whether the date would show along with its box; isVisible would be false
  // while the window is hidden or another page is in front. With heights of 26 and 15 the box gets
  // 26 + 15 + 2 = 43 pixels, or 26 without a date.
  const int height = FUpdateTitle->height() + (FDate->isVisibleTo(FTitleBox) ? FDate->height() + 2 : 0);
  FTitleBox->setFixedHeight(height);
}

// The page's enum value is its index in the stack, so the constructor must add the pages in the
// order of TPage.
void TUpdaterForm::ShowPage(TPage APage) { FPages->setCurrentIndex(int(APage)); }

TUpdaterForm::TPage TUpdaterForm::Page() const { return TPage(FPages->currentIndex()); }

void TUpdaterForm::SetProgress(qint64 APosition, qint64 AMaximum) {
  const int percent = mvUpdaterTexts::Percent(APosition, AMaximum);
  // Multiplying before dividing keeps the fraction: 1500 of 6000 bytes gives 250. The bounds hold
  // the bar in its range when the position passes the maximum, and a maximum of 0 skips the
  // division.
  FProgress->setValue(AMaximum > 0 ? int(qBound(qint64(0), APosition * 1000 / AMaximum, qint64(1000))) : 0);
  // Sizes round up to whole KB, so 1 byte reads as 1 KB and 1025 bytes as 2.
  FStatus->setText(QStringLiteral("%1 of %2 KB (%3 %)")
                       .arg(QLocale::c().toString((APosition + 1023) / 1024))
                       .arg(QLocale::c().toString((AMaximum + 1023) / 1024))
                       .arg(percent));
  FStatus->adjustSize();
}

void TUpdaterForm::CenterInWorkArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The area's own left and top count, as a task bar can shift them from 0. With a top of 40 and a
  // height of 1000, a window 400 high goes to 40 + 500 - 200 = 340.
  move(area.left() + area.width() / 2 - width() / 2, area.top() + area.height() / 2 - height() / 2);
}

void TUpdaterForm::ShowAndActivate() {
  show();
  // Showing a window that is already visible does not bring it forward, so it is raised and
  // activated as well.
  raise();
  activateWindow();
}

// Hiding calls no handler, so a running download goes on and the page is still there when the
// window shows again.
void TUpdaterForm::closeEvent(QCloseEvent* AEvent) {
  // Closing only hides the window.
  AEvent->ignore();
  hide();
}

bool TUpdaterForm::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // The type is tested first because the cast to QKeyEvent is valid only for key events. A watched
  // object that is no button casts to null, which is not in the list.
  if (AEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Escape &&
      FAvailableButtons.contains(qobject_cast<QPushButton*>(AWatched))) {
    // This goes through closeEvent and so ends in hiding. Returning true keeps the key from the
    // button.
    close();
    return true;
  }
  return QWidget::eventFilter(AWatched, AEvent);
}
