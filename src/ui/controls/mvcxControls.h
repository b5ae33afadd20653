#pragma once

#include "ui/controls/mvcxFocusControl.h"

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QPushButton>

class QTimer;

// Blinking of a label's text: every Interval ms the colour switches between
// FlickerColor and DefaultTextColor while Enable is on.
class TForFlicker : public QObject {
  Q_OBJECT
 public:
  explicit TForFlicker(QLabel* label);

  int Interval() const { return FInterval; }
  // A negative interval stores 500.
  void SetInterval(int ms);
  QColor DefaultTextColor() const { return FDefaultTextColor; }
  // Applied to the label at once.
  void SetDefaultTextColor(const QColor& color);
  QColor FlickerColor = Qt::red;
  bool Enable() const { return FEnable; }
  // Off stops the timer and shows DefaultTextColor.
  void SetEnable(bool on);
  QTimer* Timer() const { return FTimer; }
  void Tick();

 private:
  void SetLabelColor(const QColor& color);

  QLabel* FLabel;
  QTimer* FTimer;
  int FInterval = 500;
  QColor FDefaultTextColor = Qt::black;
  bool FEnable = false;
};

// Label: transparent, tip link, blinking, optional hourglass while its click
// (the Clicked signal) is handled.
class TmvcxLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TmvcxLabel(QWidget* parent = nullptr);
  explicit TmvcxLabel(const QString& text, QWidget* parent = nullptr);

  TmvToolTipLink ToolTip;
  TForFlicker* ForFlicker() const { return FForFlicker; }
  bool AutoHourGlassCursor = false;

 signals:
  void Clicked();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TForFlicker* FForFlicker;
};

// Button: focus targets on the arrow keys (the key is used up when the focus
// moved), tip link, optional hourglass while its click is handled. The plain
// maker button has no Enter rule and swallows Enter; buttons derived from it
// get the rule of the edits.
class TmvcxButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TmvcxButton(QWidget* parent = nullptr);
  explicit TmvcxButton(const QString& text, QWidget* parent = nullptr);

  bool AutoHourGlassCursor = false;
  TmvToolTipLink ToolTip;
  TFocusControl& FocusControl() { return FFocusControl; }

 protected:
  // For derived buttons: withEnterRule gives them the Enter rule.
  TmvcxButton(QWidget* parent, bool withEnterRule);
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Init();

  TFocusControl FFocusControl;
  bool FWithEnterRule;
  bool FHourGlassOn = false;
  int FEventDepth = 0;
};

// Check box: transparent, tip link.
class TmvcxCheckbox : public QCheckBox {
  Q_OBJECT
 public:
  explicit TmvcxCheckbox(QWidget* parent = nullptr);
  explicit TmvcxCheckbox(const QString& text, QWidget* parent = nullptr);

  TmvToolTipLink ToolTip;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

// Image: stretched picture without frame; blinks by toggling its visibility
// every Interval ms while EnableFlickering is on.
class TmvcxImage : public QLabel {
  Q_OBJECT
 public:
  explicit TmvcxImage(QWidget* parent = nullptr);

  int Interval = 500;
  bool EnableFlickering() const { return FEnableFlickering; }
  // On takes Interval over and starts blinking; off shows the image again.
  void SetEnableFlickering(bool on);
  QTimer* FlickerTimer() const { return FTimer; }
  void FlickerTick();

 private:
  QTimer* FTimer;
  bool FEnableFlickering = false;
};
