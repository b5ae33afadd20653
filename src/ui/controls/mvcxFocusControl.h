#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QKeyEvent;
class TmvToolTips;

// The Enter rule of a control: with GoToNextEditOnEnter on, Enter moves the
// focus to mvNextEditor, or to mvRight when no next editor is set.
struct TFocusControlOnEnter {
  bool GoToNextEditOnEnter = false;
  QPointer<QWidget> mvNextEditor;
};

// The neighbours a control hands the focus to on the arrow keys, and its
// Enter rule (absent on the plain maker button). A target is used only when it
// is set and can take the focus at that moment (visible, enabled, focusable).
class TFocusControl {
 public:
  explicit TFocusControl(bool withEnterRule = true);

  QPointer<QWidget> mvLeft;
  QPointer<QWidget> mvRight;
  QPointer<QWidget> mvUp;
  QPointer<QWidget> mvDown;
  // Null where the control has no Enter rule.
  TFocusControlOnEnter* FocusControlOnEnter() const { return FOnEnter.get(); }

  // Focuses the target when it can take the focus now; True when it did.
  static bool TryFocus(QWidget* target);
  // The Enter rule; True when the focus moved.
  bool MoveOnEnter() const;

 private:
  std::unique_ptr<TFocusControlOnEnter> FOnEnter;
};

// The link of a label, button or check box to a tip window: while the mouse
// moves over the control the window shows ToolTipsText in black; leaving the
// control hides it.
struct TmvToolTipLink {
  QPointer<TmvToolTips> ToolTips;
  QString ToolTipsText;

  void MouseMoved() const;
  void MouseLeft() const;
};

// Disables the control and shows the hourglass for its lifetime; the cursor
// and the control come back also when the click handler throws.
class TmvHourGlassScope {
 public:
  explicit TmvHourGlassScope(QWidget* control);
  ~TmvHourGlassScope();
  TmvHourGlassScope(const TmvHourGlassScope&) = delete;
  TmvHourGlassScope& operator=(const TmvHourGlassScope&) = delete;

 private:
  QPointer<QWidget> FControl;
};
