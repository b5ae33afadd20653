/*
 * Builds, shows and removes a modal message box. ShowModal resets the result, creates the form,
 * lets Layout fill and place it, and runs it through TtmModalBackend. Layout sets the texts,
 * measures them, passes the sizes to LayoutMsgBox and applies the rectangles that come back. The
 * form reads its options through FBox and writes the clicked result and the check box state back
 * there. It ends through done(), with the button's result or with mrCancel for Escape, the close
 * button and the count-down.
 */
#include "ui/dialogs/mvMsgBox.h"

#include "common/widgets/tmModalBackend.h"
#include "common/widgets/tmUtilsWidgets.h"
#include "ui/controls/mvSkins.h"
#include "ui/controls/mvcxControls.h"
#include "ui/dialogs/mvMsgBoxLayout.h"
#include "ui/tmViewUtils.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {

// Starting places, 81 pixels apart; Layout gives the buttons in use their final rectangles.
constexpr int kDesignButtonLefts[5] = {41, 122, 203, 284, 365};

int FocusResult(TmvFocusType type) {
  switch (type) {
    case TmvFocusType::ftYes: return mrYes;
    case TmvFocusType::ftNo: return mrNo;
    case TmvFocusType::ftCancel: return mrCancel;
  }
  // Reached only by a value outside the enumeration, which is treated as ftYes.
  return mrYes;
}

}  // namespace

// The count serves as the bound for indexing the five buttons and their options, so 0 becomes 1
// and 7 becomes 5.
void TButtonOption::SetButtonCnt(int count) { FButtonCnt = std::clamp(count, 1, 5); }

QFont TmvMsgBox::BoxFont() {
  QFont font = QFontDatabase::families().contains(QStringLiteral("Tahoma"))
                   ? QFont(QStringLiteral("Tahoma"))
                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(8);
  return font;
}

QPixmap TmvMsgBox::InfoPicture(TInfoType type) {
  // Layout takes the null pixmap as the sign that there is no icon.
  if (type == TInfoType::itNone) return QPixmap();
  QPixmap pixmap(64, 64);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QColor fill;
  QString glyph;
  switch (type) {
    case TInfoType::itInformation: fill = QColor(40, 110, 210); glyph = QStringLiteral("i"); break;
    case TInfoType::itConfirmation: fill = QColor(40, 150, 110); glyph = QStringLiteral("?"); break;
    case TInfoType::itWarning: fill = QColor(235, 175, 20); glyph = QStringLiteral("!"); break;
    default: fill = QColor(205, 45, 45); glyph = QStringLiteral("x"); break;
  }
  p.setPen(QPen(fill.darker(130), 2));
  p.setBrush(fill);
  if (type == TInfoType::itWarning) {
    QPainterPath triangle;
    triangle.moveTo(32, 6);
    triangle.lineTo(60, 56);
    triangle.lineTo(4, 56);
    triangle.closeSubpath();
    p.drawPath(triangle);
  } else {
    p.drawEllipse(QRectF(6, 6, 52, 52));
  }
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(32);
  p.setFont(font);
  p.setPen(type == TInfoType::itWarning ? Qt::black : Qt::white);
  // The warning glyph is centred at y 44 instead of 32, since its rectangle starts at 12: the
  // triangle is too narrow higher up to hold it.
  p.drawText(QRect(0, type == TInfoType::itWarning ? 12 : 0, 64, 64), Qt::AlignCenter, glyph);
  return pixmap;
}

TmvMsgBoxForm::TmvMsgBoxForm(TmvMsgBox& box, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FBox(box) {
  // Set first: the title font below is derived from it, and Layout measures the button captions
  // with it.
  setFont(TmvMsgBox::BoxFont());
  setFixedSize(480, 180);
  panBody = new QWidget(this);
  panBody->setObjectName(QStringLiteral("panBody"));
  panBody->setGeometry(0, 0, 480, 180);
  QPalette panel = panBody->palette();
  panel.setColor(QPalette::Window, QColor(240, 240, 242));
  panBody->setPalette(panel);
  panBody->setAutoFillBackground(true);

  imgInfoType = new QLabel(panBody);
  imgInfoType->setGeometry(10, 10, 64, 64);
  lblBodyTitleStr = new TmvcxLabel(panBody);
  lblBodyTitleStr->move(136, 30);
  QFont titleFont = font();
  titleFont.setPointSize(9);
  titleFont.setBold(true);
  lblBodyTitleStr->setFont(titleFont);
  lblBodyStr = new TmvcxLabel(panBody);
  lblBodyStr->move(136, 60);
  lblHide = new TmvcxLabel(panBody);
  lblHide->move(136, 91);
  lblHide->hide();
  for (TmvcxLabel* label : {lblBodyTitleStr, lblBodyStr, lblHide}) {
    // Angle brackets in a message show as typed; with automatic detection Qt could read them as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    TmvSkinManager::ApplySkin(label, TmvSkinManager::kSilverSkin);
  }
  for (int n = 0; n < 5; ++n) {
    auto* button = new TmvcxButton(QStringLiteral("btn%1").arg(n + 1, 2, 10, QChar('0')), panBody);
    button->setObjectName(button->text());
    button->setGeometry(kDesignButtonLefts[n], 114, kMsgBoxButtonWidth, kMsgBoxButtonHeight);
    button->hide();
    // The focused button is the one Enter presses, and looks it.
    button->setAutoDefault(true);
    connect(button, &QAbstractButton::clicked, this, [this, n] { ButtonClicked(n); });
    Buttons[size_t(n)] = button;
  }
  chbDoNotShow = new TmvcxCheckbox(QStringLiteral("Do not show again."), panBody);
  chbDoNotShow->move(10, 150);
  // Keeps the check box out of the Tab order, so Tab moves among the buttons only.
  chbDoNotShow->setFocusPolicy(Qt::ClickFocus);
  chbDoNotShow->hide();
  TmvSkinManager::ApplySkin(chbDoNotShow, TmvSkinManager::kSilverSkin);
  // Written at each toggle, so a button's OnBtnClick handler already finds the current choice.
  connect(chbDoNotShow, &QCheckBox::toggled, this,
          [this](bool checked) { FBox.DoNotShowAgainOption.Checked = checked; });

  HideTimer = new QTimer(this);
  HideTimer->setInterval(1000);
  connect(HideTimer, &QTimer::timeout, this, &TmvMsgBoxForm::HideTimerTick);
  // Whole seconds, one per timer tick. Halves go to the even number in the default rounding mode:
  // 2500 ms gives 2 and 3500 ms gives 4.
  FRemaining = int(std::nearbyint(box.HideOption.HideInterval / 1000.0));

  // The dialog sees every key before its controls.
  installEventFilter(this);
  // Reaches only the children that exist by now. A control created later needs the filter
  // installed on it as well, or its keys bypass the dialog.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

QString TmvMsgBoxForm::HideText(int seconds) {
  return QStringLiteral("This window will be closed after %1 seconds.").arg(seconds);
}

// With buttons for mrYes and mrNo, ftNo picks the second. If only an Ok button is there, no result
// matches and the first usable button is returned; null means that none is usable.
TmvcxButton* TmvMsgBoxForm::InitialFocusButton() const {
  const int wanted = FocusResult(FBox.FocusType);
  TmvcxButton* first = nullptr;
  for (int n = 0; n < FBox.ButtonOption.ButtonCnt(); ++n) {
    TmvcxButton* button = Buttons[size_t(n)];
    // isHidden tells whether the button itself was hidden, and does not depend on the dialog being
    // on screen yet.
    if (button->isHidden() || !button->isEnabled()) continue;
    if (FBox.ButtonOption.BtnModalResult[size_t(n)] == wanted) return button;
    if (!first) first = button;
  }
  // No button gives the chosen result (a notice's "Ok"): the first one in the
  // tab order has the focus, as the desktop gives it.
  return first;
}

// Null also while the check box has the focus; the Enter handling then falls back to
// InitialFocusButton.
TmvcxButton* TmvMsgBoxForm::FocusedButton() const {
  for (TmvcxButton* button : Buttons) {
    if (button->isVisible() && button->hasFocus()) return button;
  }
  return nullptr;
}

// Can run more than once for one box. The test for an active timer keeps a repeated show from
// starting the current second anew.
void TmvMsgBoxForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The focus is shown from the start, as after a key: the user sees which
  // button Enter presses.
  setAttribute(Qt::WA_KeyboardFocusChange);
  if (TmvcxButton* button = InitialFocusButton()) button->setFocus(Qt::ActiveWindowFocusReason);
  // The count-down runs from the moment the user can see the box.
  if (FBox.HideOption.HideForm && !HideTimer->isActive()) HideTimer->start();
}

void TmvMsgBoxForm::reject() { done(mrCancel); }

void TmvMsgBoxForm::ButtonClicked(int index) {
  const int result = FBox.ButtonOption.BtnModalResult[size_t(index)];
  // Set before the handler so that it can read the result. The dialog still closes with the local
  // copy, whatever the handler changes in the options.
  FBox.ModalResult = result;
  if (const auto& handler = FBox.OnBtnClick[size_t(index)]) handler(Buttons[size_t(index)]);
  done(result);
}

// Starting from 3, the ticks show 2, 1 and 0, and the box closes at the third. An interval rounded
// to 0 closes the box at the first tick, after about a second.
void TmvMsgBoxForm::HideTimerTick() {
  --FRemaining;
  lblHide->setText(HideText(FRemaining));
  // The text changes width with its number, for example from 10 to 9, and no layout resizes the
  // label.
  lblHide->resize(lblHide->sizeHint());
  if (FRemaining <= 0) {
    HideTimer->stop();
    done(mrCancel);
  }
}

// The copy holds a heading line, then the title and an empty line if there is a title, then the
// body.
void TmvMsgBoxForm::CopyContent() {
  QStringList lines{QStringLiteral("[MsgBox Content]")};
  if (!FBox.MessageStr.BodyTitleStr.isEmpty()) lines << FBox.MessageStr.BodyTitleStr << QString();
  lines << FBox.BodyText();
  TtmUtilsWidgets::CopyToClipBoard(lines.join('\n'));
}

bool TmvMsgBoxForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must be exactly Ctrl; with Shift added the key goes on to the control.
    if (key->key() == Qt::Key_C && key->modifiers() == Qt::ControlModifier) {
      CopyContent();
      return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      reject();
      return true;
    }
    // Enter (also the keypad's) presses the focused button, else the one that
    // had the focus when the box opened.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      TmvcxButton* button = FocusedButton();
      if (!button) button = InitialFocusButton();
      if (button) button->click();
      // Handled even when no button was found, so that QDialog does not press a default button on
      // the same key.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

TmvMsgBox::TmvMsgBox(QWidget* owner) : FOwner(owner) {}

// Matters when the box is destroyed while its form still exists; after a finished showing the
// pointer is null and the delete does nothing.
TmvMsgBox::~TmvMsgBox() { delete FForm.data(); }

void TmvMsgBox::SetCaption(const QString& caption) {
  // A caption of spaces alone counts as empty; any other is kept untrimmed.
  FCaption = caption.trimmed().isEmpty() ? QStringLiteral("Mavrel") : caption;
}

int TmvMsgBox::ShowModal() {
  // Stands as the result if the showing ends in an exception before a button was clicked.
  ModalResult = mrCancel;
  DoNotShowAgainOption.Checked = false;

  QWidget* parent = FOwner ? FOwner->window() : nullptr;
  FForm = new TmvMsgBoxForm(*this, parent);
  // The dialog goes when the showing ends, also on an exception; the texts
  // are emptied as the dialog closes.
  struct Release {
    TmvMsgBox& box;
    ~Release() {
      delete box.FForm.data();
      box.FForm = nullptr;
      // The next showing starts without texts, so the caller has to set them again before each
      // ShowModal.
      box.MessageStr.BodyTitleStr.clear();
      box.MessageStr.BodyStr.clear();
    }
  } release{*this};

  TmvMsgBoxForm& form = *FForm;
  // Has to run before the form is executed: the buttons are hidden until Layout shows them, and
  // the initial focus goes only to one that is not hidden.
  Layout(form);
  form.setWindowTitle(FCaption);
  form.setProperty(mvUtilsForUI::kMessageTextProperty, BodyText());
  // Nothing of the program covers the box while it shows (browser pages, the
  // progress window, the splash stay on top again afterwards), and nothing the
  // user gave before seeing it answers it: the one modal entry sees to it.
  TtmModalBackend::MarkAsBox(form);
  // The value given to done() comes back here and replaces what a click handler may have left in
  // ModalResult.
  ModalResult = TtmModalBackend::Execute(form);
  return ModalResult;
}

void TmvMsgBox::Layout(TmvMsgBoxForm& form) {
  TmvMsgBoxMeasures m;
  // Icon.
  const QPixmap picture = InfoPicture(ImgType);
  if (picture.isNull()) {
    form.imgInfoType->clear();
    // Without a picture a strip 5 wide takes the icon's place in the layout, at the label's
    // unchanged height.
    m.Image = QSize(5, form.imgInfoType->height());
  } else {
    form.imgInfoType->setPixmap(picture);
    form.setWindowIcon(QIcon(picture));
    m.Image = picture.size();
  }
  // Texts.
  form.lblBodyStr->setText(BodyText());
  form.lblBodyTitleStr->setText(MessageStr.BodyTitleStr);
  // A title of spaces alone counts as none, and its label is hidden below.
  m.HasTitle = !MessageStr.BodyTitleStr.trimmed().isEmpty();
  // The size hints depend on the texts, so they are read only after both labels are filled.
  m.Title = form.lblBodyTitleStr->sizeHint();
  m.Body = form.lblBodyStr->sizeHint();
  // Buttons.
  const QFontMetrics metrics(form.font());
  m.ButtonCount = ButtonOption.ButtonCnt();
  for (int n = 0; n < m.ButtonCount; ++n) {
    const QString caption = ButtonOption.BtnCaption[size_t(n)];
    if (caption.trimmed().isEmpty()) {
      // Marks a blank caption. The entry is still added so that the widths keep the same index as
      // the buttons.
      m.CaptionWidths << -1;
    } else {
      form.Buttons[size_t(n)]->setText(caption);
      m.CaptionWidths << metrics.horizontalAdvance(caption);
    }
  }
  // Count-down.
  m.HideForm = HideOption.HideForm;
  // Measured with the starting number, which has the most digits of the count-down.
  form.lblHide->setText(TmvMsgBoxForm::HideText(form.FRemaining));
  m.HideLabel = form.lblHide->sizeHint();
  // Check box.
  m.CheckBox = DoNotShowAgainOption.Enabled;
  if (m.CheckBox) {
    form.chbDoNotShow->setText(DoNotShowAgainOption.Caption());
    form.chbDoNotShow->setChecked(false);
    m.CheckBoxSize = form.chbDoNotShow->sizeHint();
  }

  const TmvMsgBoxLayout layout = LayoutMsgBox(m);
  form.imgInfoType->setGeometry(layout.Image);
  form.lblBodyTitleStr->setGeometry(layout.Title);
  form.lblBodyTitleStr->setVisible(m.HasTitle);
  form.lblBodyStr->setGeometry(layout.Body);
  for (int n = 0; n < m.ButtonCount; ++n) {
    form.Buttons[size_t(n)]->setGeometry(layout.Buttons[n]);
    // Buttons from ButtonCount on stay hidden and so are passed over when the focus is chosen.
    form.Buttons[size_t(n)]->show();
  }
  if (m.HideForm) {
    form.lblHide->setGeometry(layout.Hide);
    form.lblHide->show();
  }
  if (m.CheckBox) {
    form.chbDoNotShow->setGeometry(layout.CheckBox);
    form.chbDoNotShow->show();
  }
  form.setFixedSize(layout.Client);
  form.panBody->setGeometry(QRect(QPoint(0, 0), layout.Client));

  // Centring: the given rectangle, else the owner window, the main form, or
  // the primary screen.
  QRect reference;
  if (CenterReference) {
    reference = *CenterReference;
  } else if (QWidget* window = FOwner ? FOwner->window() : mvUtilsForUI::MainForm()) {
    // The frame includes the title bar, so the box is centred on the window as the user sees it.
    reference = window->frameGeometry();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    reference = screen->geometry();
  }
  form.move(MsgBoxCentredOn(reference, layout.Client));
}
