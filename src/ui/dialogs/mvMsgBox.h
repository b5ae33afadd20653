#pragma once

#include "common/system/mvCommonPersistent.h"
#include "common/widgets/mvUtilsForUIWidgets.h"

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QTimer;
class TmvcxButton;
class TmvcxCheckbox;
class TmvcxLabel;

// Modal results with the numbers the rest of the program compares against.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

enum class TInfoType { itNone, itInformation, itConfirmation, itWarning, itError };
// How the box is placed; kept for callers, the box centres itself.
enum class TPosition { poDefault, poMainFormCenter, poOwnerFormCenter, poScreenCenter };

// Title line (bold, empty for none) and body lines of a box.
struct TBodyString {
  QString BodyTitleStr;
  QStringList BodyStr;
};

// One to five buttons: captions (blank keeps the design caption "btn0n") and
// the modal result each one gives (index 0 is button 1).
class TButtonOption {
 public:
  int ButtonCnt() const { return FButtonCnt; }
  // Stored between 1 and 5.
  void SetButtonCnt(int count);
  std::array<QString, 5> BtnCaption;
  std::array<int, 5> BtnModalResult{mrNone, mrNone, mrNone, mrNone, mrNone};

 private:
  int FButtonCnt = 1;
};

// Auto-close: with HideForm on, the box counts down whole seconds from
// HideInterval, starting when it is shown, and closes with mrCancel at 0.
struct THideOption {
  bool HideForm = false;
  int HideInterval = 1000;
};

class TmvMsgBox;

// The dialog one showing of a TmvMsgBox builds, laid out from the box's
// settings and freed when the showing ends. It carries its body text in the
// message text property, so that the helpers see which texts are open.
class TmvMsgBoxForm : public QDialog {
  Q_OBJECT
 public:
  TmvMsgBoxForm(TmvMsgBox& box, QWidget* parent);

  QWidget* panBody = nullptr;
  QLabel* imgInfoType = nullptr;
  TmvcxLabel* lblBodyTitleStr = nullptr;
  TmvcxLabel* lblBodyStr = nullptr;
  TmvcxLabel* lblHide = nullptr;
  std::array<TmvcxButton*, 5> Buttons{};
  TmvcxCheckbox* chbDoNotShow = nullptr;
  QTimer* HideTimer = nullptr;

  // The box this dialog shows.
  TmvMsgBox& Box() const { return FBox; }
  // Seconds left before an auto-closing box closes itself.
  int RemainingSeconds() const { return FRemaining; }
  // One second of the count-down (what the timer does every 1000 ms).
  void HideTimerTick();
  // The button that gets the focus when the box opens: the first one giving the
  // result of the box's focus choice, else the first shown one; nullptr for none.
  TmvcxButton* InitialFocusButton() const;
  // The shown button that has the keyboard focus, or nullptr.
  TmvcxButton* FocusedButton() const;
  // Esc, the close button and the count-down close with mrCancel.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class TmvMsgBox;
  void ButtonClicked(int index);
  void CopyContent();
  static QString HideText(int seconds);

  TmvMsgBox& FBox;
  int FRemaining = 0;
};

// The maker's message box: icon, caption, bold title and body lines, one to
// five buttons, the focused button, an optional count-down and an optional
// "Do not show again." check box. ShowModal builds a fresh dialog, lays it
// out to fit the text, shows it through the modal backend and frees it; the
// program's stay-on-top windows are ordinary windows meanwhile, so that none
// covers the box, and stay on top again afterwards.
class TmvMsgBox : public QObject {
  Q_OBJECT
 public:
  // The owner window is the centring reference (else the main form).
  explicit TmvMsgBox(QWidget* owner = nullptr);
  ~TmvMsgBox() override;

  TPosition Position = TPosition::poDefault;
  TInfoType ImgType = TInfoType::itNone;
  TBodyString MessageStr;
  TmvFocusType FocusType = TmvFocusType::ftYes;
  TButtonOption ButtonOption;
  THideOption HideOption;
  TDoNotShowAgainOption DoNotShowAgainOption;
  // Called when button n (index n - 1) is clicked, with the button as sender.
  std::array<std::function<void(QObject*)>, 5> OnBtnClick;
  // Where the box is centred when set (screen coordinates); else over the
  // owner window, the main form or the primary screen.
  std::optional<QRect> CenterReference;

  QString Caption() const { return FCaption; }
  // A blank caption stores "Mavrel".
  void SetCaption(const QString& caption);
  QWidget* Owner() const { return FOwner; }
  void SetOwner(QWidget* owner) { FOwner = owner; }

  // The outcome of the last showing.
  int ModalResult = mrCancel;
  // Shows the box modally; answers ModalResult.
  int ShowModal();
  // The dialog while it is showing, else nullptr.
  TmvMsgBoxForm* Form() const { return FForm; }

  // The body text one line per body line, as the dialog shows it.
  QString BodyText() const { return MessageStr.BodyStr.join('\n'); }
  // The font of the box (Tahoma 8 pt where installed, else the default sans).
  static QFont BoxFont();
  // The 64 x 64 picture of an icon kind (null for itNone).
  static QPixmap InfoPicture(TInfoType type);

 private:
  void Layout(TmvMsgBoxForm& form);

  QPointer<QWidget> FOwner;
  QString FCaption = QStringLiteral("Mavrel");
  QPointer<TmvMsgBoxForm> FForm;
};
