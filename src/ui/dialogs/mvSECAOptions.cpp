/*
 * Lets the user pick one of three (S)ECA choices for a port in a short-lived modal dialog.
 * TmvSECAOptions::Execute builds the form, checks the item of the current SECAOption, places the
 * window and writes the choice back only when the result is mrOk. The placement takes its
 * rectangles from a TmvSECAScreens object and leaves the arithmetic to two static functions,
 * BottomReserve and PlacedTop. One index runs through everything: the position in kItemTexts, the
 * button id in the group and the enum value are the same number, so their order must change
 * together.
 */
#include "ui/dialogs/mvSECAOptions.h"

#include "common/widgets/tmModalBackend.h"
#include "ui/controls/mvcxControls.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/dialogs/tmDialogButton.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMainWindow>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kClientWidth = 324;
constexpr int kClientHeight = 104;
// Three items need 12 + 3 * 18 = 66 pixels, which fits the group box height of 68 worked out in
// the constructor; a fourth item would need a taller client.
constexpr int kMargin = 8;
constexpr int kItemTop = 12;
constexpr int kItemHeight = 18;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

struct ItemText {
  const char* Text;
  const char* Hint;
};

constexpr std::array<ItemText, 3> kItemTexts{{
    {"Keep (S)ECA regulation", "Keep IMO and each countrys' (S)ECA regulations."},
    {"Use low sulfur bunker at this port.",
     "Calculate with LS bunker price and consumption even if this port is not regulated by "
     "(S)ECA."},
    {"Use low sulfur bunker at this port and steaming to this port.",
     "Calculate with LS bunker price and consumption even if this port and route are not "
     "regulated by (S)ECA."},
}};

// Takes the first visible main window among the top-level widgets and falls back to the primary
// screen. The answer can still be null when there is no screen at all, so callers check it.
QScreen* MainFormScreen() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(widget) && widget->isVisible() && widget->screen()) {
      return widget->screen();
    }
  }
  return QGuiApplication::primaryScreen();
}

}  // namespace

// TmvSECAScreens -------------------------------------------------------------

TmvSECAScreens::~TmvSECAScreens() = default;

// Without a screen this gives an empty rectangle, which BottomReserve answers with a reserve of 0.
QRect TmvSECAScreens::PrimaryGeometry() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

QRect TmvSECAScreens::PrimaryAvailable() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// An empty rectangle here makes PlacedTop leave the requested top alone.
QRect TmvSECAScreens::MainFormMonitor() const {
  const QScreen* screen = MainFormScreen();
  return screen ? screen->geometry() : QRect();
}

// TSECAOptionsForm -----------------------------------------------------------

QString TSECAOptionsForm::LabelText(int AIndex) {
  return AIndex >= 0 && AIndex < int(kItemTexts.size()) ? QString::fromUtf8(kItemTexts[AIndex].Text)
                                                        : QString();
}

QString TSECAOptionsForm::LabelHint(int AIndex) {
  return AIndex >= 0 && AIndex < int(kItemTexts.size()) ? QString::fromUtf8(kItemTexts[AIndex].Hint)
                                                        : QString();
}

// Lays everything out by hand, since there is no layout manager: the labels are created first,
// because their size hints decide the client width on which the group box and both buttons depend.
TSECAOptionsForm::TSECAOptionsForm(QWidget* parent)
    : QDialog(parent),
      FRadioGroup(new QGroupBox(this)),
      FButtons(new QButtonGroup(this)),
      FOkButton(new TtmDialogButton(QStringLiteral("OK"), this)),
      FCancelButton(new TtmDialogButton(QStringLiteral("Cancel"), this)) {
  setWindowTitle(QStringLiteral("(S)ECA Options"));
  // With CustomizeWindowHint the title bar gets only what is listed here, the title and the close
  // button.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(TmvMsgBox::BoxFont());
  FRadioGroup->setObjectName(QStringLiteral("RadioGroup"));
  FOkButton->setObjectName(QStringLiteral("OkButton"));
  FCancelButton->setObjectName(QStringLiteral("CancelButton"));

  // Radio items without texts; the labels lie where the items' texts would.
  const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this);
  // The items are inset by 10; the label starts 6 after the indicator, so an indicator 13 wide
  // puts it at 29.
  const int labelLeft = 10 + indicator + 6;
  int widest = 0;
  for (int n = 0; n < int(kItemTexts.size()); ++n) {
    auto* item = new QRadioButton(FRadioGroup);
    item->setObjectName(QStringLiteral("Item%1").arg(n));
    // The explicit id makes checkedId() return the item's index.
    FButtons->addButton(item, n);
    FItems << item;
    auto* label = new TmvcxLabel(LabelText(n), FRadioGroup);
    label->setObjectName(QStringLiteral("Label%1").arg(n));
    label->setToolTip(LabelHint(n));
    label->setToolTipDuration(kHintHidePause);
    // The item's own area ends just past the indicator, so a click on the text reaches the label
    // and has to be passed on.
    connect(label, &TmvcxLabel::Clicked, this, [this, n] { SetItemIndex(n); });
    FLabels << label;
    widest = std::max(widest, label->sizeHint().width());
  }
  // The client is 324 by 104; a font whose texts need more widens it.
  const int clientWidth = std::max(kClientWidth, kMargin + labelLeft + widest + 6 + kMargin);
  // 104 - 25 - 5 - 4 - 2 = 68: the box starts at 2 and ends at 70, 4 above the buttons at 74.
  const int groupHeight = kClientHeight - kButtonHeight - 5 - 4 - 2;
  FRadioGroup->setGeometry(kMargin, 2, clientWidth - 2 * kMargin, groupHeight);
  for (int n = 0; n < int(FItems.size()); ++n) {
    const int top = kItemTop + n * kItemHeight;
    FItems[n]->setGeometry(10, top, indicator + 4, kItemHeight);
    const QSize hint = FLabels[n]->sizeHint();
    FLabels[n]->setGeometry(labelLeft, top + (kItemHeight - hint.height()) / 2, hint.width(),
                            hint.height());
  }
  const int buttonTop = kClientHeight - kButtonHeight - 5;
  // The buttons are placed from the right edge, so they move along when the client widens. At 324
  // Cancel starts at 241 and OK at 160.
  FCancelButton->setGeometry(clientWidth - kMargin - kButtonWidth, buttonTop, kButtonWidth,
                             kButtonHeight);
  FOkButton->setGeometry(FCancelButton->x() - 6 - kButtonWidth, buttonTop, kButtonWidth,
                         kButtonHeight);
  setFixedSize(clientWidth, kClientHeight);

  // Enter on a chosen item confirms it: OK is the dialog's default button.
  FOkButton->setDefault(true);
  // The code given to done() is the dialog's result, which TmvSECAOptions::Execute compares with
  // mrOk.
  connect(FOkButton, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(FCancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Gives -1 while no item is checked.
int TSECAOptionsForm::ItemIndex() const { return FButtons->checkedId(); }

// An index without an item changes nothing. Otherwise the group unchecks the previous item, and
// the new one takes the focus so that the arrow keys go on from it.
void TSECAOptionsForm::SetItemIndex(int AIndex) {
  if (QAbstractButton* item = FButtons->button(AIndex)) {
    item->setChecked(true);
    item->setFocus();
  }
}

// QDialog's own reject() would end with 0, which is mrNone here, not mrCancel.
void TSECAOptionsForm::reject() { done(mrCancel); }

// The keypad's Enter carries KeypadModifier, so that flag is masked out before testing for no
// modifiers. Enter with Shift, Ctrl or Alt goes on to QDialog.
void TSECAOptionsForm::keyPressEvent(QKeyEvent* AEvent) {
  // The buttons take Enter themselves; anywhere else it means OK.
  if ((AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) &&
      (AEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    AEvent->accept();
    FOkButton->click();
    return;
  }
  QDialog::keyPressEvent(AEvent);
}

// TmvSECAOptions -------------------------------------------------------------

TmvSECAOptions::TmvSECAOptions(QObject* AOwner) : QObject(AOwner) {}

TmvSECAOptions::~TmvSECAOptions() = default;

// FForm is a QPointer and turns null when the form is destroyed, so this is also valid after
// Execute has returned.
bool TmvSECAOptions::isVisible() const { return FForm && FForm->isVisible(); }

// With a primary screen of 1920 x 1080 and 1920 x 1040 available, the bottom strip is 40 high and
// starts at 1040, below half the height (540), so the reserve is 40.
int TmvSECAOptions::BottomReserve(const QRect& APrimaryGeometry, const QRect& APrimaryAvailable) {
  if (APrimaryGeometry.isEmpty() || APrimaryAvailable.isEmpty()) return 0;
  // The taskbar is the widest strip the available area leaves out.
  const int bottom = APrimaryGeometry.bottom() - APrimaryAvailable.bottom();
  const int top = APrimaryAvailable.top() - APrimaryGeometry.top();
  const int left = APrimaryAvailable.left() - APrimaryGeometry.left();
  const int right = APrimaryGeometry.right() - APrimaryAvailable.right();
  // A taskbar along another edge leaves no bottom strip, or a narrower one, and reserves nothing;
  // on a tie the bottom strip counts.
  if (bottom <= 0 || bottom < std::max({top, left, right})) return 0;
  const QRect taskbar(APrimaryGeometry.left(), APrimaryAvailable.bottom() + 1,
                      APrimaryGeometry.width(), bottom);
  const bool belowHalf = taskbar.top() - APrimaryGeometry.top() > APrimaryGeometry.height() / 2;
  const bool reachesRight = taskbar.left() + taskbar.width() >=
                            APrimaryGeometry.left() + APrimaryGeometry.width();
  return belowHalf && reachesRight ? taskbar.height() : 0;
}

// On a monitor from 0 to 1080 with a reserve of 40 the limit is 1040: a window 130 high asked for
// at 1000 moves up to 910, while one at 900 ends at 1030 and stays.
int TmvSECAOptions::PlacedTop(int ATop, int AHeight, const QRect& AMonitor, int AReserve) {
  if (AMonitor.isEmpty()) return ATop;
  // The monitor's bottom in screen coordinates: its top plus its height.
  const int limit = AMonitor.top() + AMonitor.height() - AReserve;
  return ATop + AHeight > limit ? limit - AHeight : ATop;
}

int TmvSECAOptions::Execute() {
  QWidget* ownerWidget = qobject_cast<QWidget*>(parent());
  // Freed in every case, also when the modal step throws.
  auto form = std::make_unique<TSECAOptionsForm>(ownerWidget ? ownerWidget->window() : nullptr);
  FForm = form.get();
  form->setWindowTitle(QStringLiteral("(S)ECA Options - ") + PortName);
  // Done before the dialog is shown, so it opens with the current choice checked and focused.
  form->SetItemIndex(int(SECAOption));

  // Lives to the end of the function because the reference below may bind to it.
  const TmvSECAScreens defaultScreens;
  const TmvSECAScreens& screens = FScreens ? *FScreens : defaultScreens;
  const int reserve = BottomReserve(screens.PrimaryGeometry(), screens.PrimaryAvailable());
  // The constructor has fixed the size, so the height is already known before the dialog is shown.
  const int height = std::max(form->frameGeometry().height(), form->height());
  form->move(Left, PlacedTop(Top, height, screens.MainFormMonitor(), reserve));

  const int result = TtmModalBackend::Execute(*form);
  if (result == mrOk) {
    const int index = form->ItemIndex();
    // With no item checked the index is -1 and the earlier choice stays.
    if (index >= 0 && index <= 2) SECAOption = TmveSECAOption(index);
  }
  return result;
}
