#pragma once

// The program-wide hint behaviour.
// - TtmHintForNoPause: the program's style. It is the application's style in
//   every respect but one: a hint over a bar's button (any widget inside a tool
//   bar) comes up at once, where other widgets keep the style's wake-up delay.
//   Qt asks the style for that delay (SH_ToolTip_WakeUpDelay) with the widget
//   under the mouse.
// - TtmHintStyleController: the hint style controller. While it lives, every
//   hint of the program whose widget sets no display time of its own stays up
//   HintHidePause ms (a widget's toolTipDuration, set at its first hint); a
//   widget with a time of its own keeps it.

#include <QObject>
#include <QProxyStyle>

class TtmHintForNoPause : public QProxyStyle {
  Q_OBJECT
 public:
  // Over ABase (owned), or over the default style when none.
  explicit TtmHintForNoPause(QStyle* ABase = nullptr);

  int styleHint(StyleHint AHint, const QStyleOption* AOption = nullptr, const QWidget* AWidget = nullptr,
                QStyleHintReturn* AReturn = nullptr) const override;

  // Whether the widget is a bar or lies inside one.
  static bool IsOnBar(const QWidget* AWidget);
  // Puts the style over the application's current one; nothing when it is there.
  static void Install();
};

class TtmHintStyleController : public QObject {
  Q_OBJECT
 public:
  // Watches the application's hints from now on.
  explicit TtmHintStyleController(QObject* AParent = nullptr);
  ~TtmHintStyleController() override;

  int HintHidePause = 6000;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
};
