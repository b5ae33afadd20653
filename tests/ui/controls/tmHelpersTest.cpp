/*
 * Exercises three UI helpers: a resizer that animates a height in shrinking steps, a processor
 * that raises one event after a pause, and a layer that covers a control with a picture of it. The
 * panel resizer is stepped by hand, so its heights are exact, while the form resizer and the
 * processor run on real timers and need the event loop to turn. The layer tests read pixels and
 * geometry, script the modal call and deliver mouse events directly. Each test builds its own
 * widgets and helpers, so no state passes between them.
 */
#include "tmScriptedModalBackend.h"
#include "tmUITestSupport.h"
#include "ui/controls/mvToolTips.h"
#include "ui/helpers/tmDelayedProcessor.h"
#include "ui/helpers/tmFakeLayer.h"
#include "ui/helpers/tmSmoothResizer.h"
#include "ui/tips/tmToolTips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>

namespace {

// Runs the resizer step by step and collects the heights it sets.
QList<int> Animate(int from, int to) {
  QWidget panel;
  panel.resize(50, from);
  TtmPanelSmoothResizer resizer;
  resizer.Panel = &panel;
  QList<int> heights;
  resizer.Resize(to);
  EXPECT_TRUE(resizer.Timer()->isActive());
  EXPECT_EQ(resizer.Timer()->interval(), 25);
  // Resize has already made the first step, so a run from 100 to 200 collects 162 first, not 100.
  heights << panel.height();
  // No event loop runs here, so only these calls advance the animation. The limit of 20 ends the
  // loop even if the timer never stops, and the check below then fails.
  for (int tick = 0; tick < 20 && resizer.Timer()->isActive(); ++tick) {
    resizer.Step();
    // The step that finds the target already reached only stops the timer. Its height is left out,
    // so the target appears once in the list.
    if (resizer.Timer()->isActive()) heights << panel.height();
  }
  EXPECT_FALSE(resizer.Timer()->isActive());
  EXPECT_EQ(resizer.TargetHeight(), -1);
  return heights;
}

// Floor rounds towards minus infinity, so shrinking takes slightly larger steps than growing: with
// 36 left, 22.32 becomes 22 on the way up but 23 on the way down.
TEST(SmoothResizerTest, StepsCoverTheRateOfTheRemainingDistance) {
  // 100 -> 200: +floor(100 * .62) = 62, +floor(38 * .62 = 23.56), +floor(15 * .62 = 9.3),
  // +floor(6 * .62 = 3.72), then 3 left -> the target; the next tick stops.
  EXPECT_EQ(Animate(100, 200), QList<int>({162, 185, 194, 197, 200}));
  // 200 -> 103: floor(-97 * .62 = -60.14) = -61, floor(-22.32) = -23, floor(-8.06) = -9,
  // floor(-2.48) = -3, then 1 left -> 103.
  EXPECT_EQ(Animate(200, 103), QList<int>({139, 116, 107, 104, 103}));
}

TEST(SmoothResizerTest, SameHeightChangesNothingAndRateOneJumps) {
  QWidget panel;
  panel.resize(50, 120);
  TtmPanelSmoothResizer resizer;
  resizer.Panel = &panel;
  resizer.Resize(120);
  EXPECT_FALSE(resizer.Timer()->isActive());
  EXPECT_EQ(resizer.TargetHeight(), -1);
  // A rate of 1 covers all 180 pixels in the step Resize makes itself. The timer still runs
  // afterwards, because stopping is left to the next step.
  resizer.Rate = 1.0;
  resizer.Resize(300);
  EXPECT_EQ(panel.height(), 300);
  EXPECT_TRUE(resizer.Timer()->isActive());
  resizer.Step();
  EXPECT_FALSE(resizer.Timer()->isActive());
  // The form resizer animates the window's height on the timer.
  QWidget form;
  form.resize(200, 100);
  auto* formResizer = new TtmFormSmoothResizer(&form);
  formResizer->Resize(200);
  EXPECT_EQ(form.height(), 162);
  // Waiting turns the event loop, so here the timer makes the remaining steps after the 162 set by
  // Resize.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !formResizer->Timer()->isActive(); }, 3000));
  EXPECT_EQ(form.height(), 200);
}

TEST(DelayedProcessorTest, SecondSendRestartsThePause) {
  TtmDelayedProcessor processor;
  EXPECT_EQ(processor.DelayedMessageInterval, 1000);
  processor.DelayedMessageInterval = 200;
  int fired = 0;
  QObject* sender = nullptr;
  processor.OnSendDelayedMessage = [&](QObject* s) {
    ++fired;
    sender = s;
  };
  QElapsedTimer clock;
  clock.start();
  processor.SendDelayedMessage();
  QTest::qWait(100);
  const qint64 second = clock.elapsed();
  processor.SendDelayedMessage();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 5000));
  // About one interval after the second send (coarse timers may fire up to
  // 5 % early); the first send alone would have fired 100 ms after it.
  EXPECT_GE(clock.elapsed() - second, 170);
  // Longer than the 200 ms interval, so an event left over from the first send would show up as a
  // second call.
  QTest::qWait(300);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(sender, &processor);
  EXPECT_FALSE(processor.IsPending());
}

TEST(DelayedProcessorTest, CancelDropsThePendingEvent) {
  TtmDelayedProcessor processor;
  int fired = 0;
  processor.OnSendDelayedMessage = [&](QObject*) { ++fired; };
  processor.CancelDelayedMessage();  // nothing pending: nothing happens
  EXPECT_FALSE(processor.IsPending());
  processor.DelayedMessageInterval = 50;
  processor.SendDelayedMessage();
  EXPECT_TRUE(processor.IsPending());
  processor.CancelDelayedMessage();
  QTest::qWait(200);
  EXPECT_EQ(fired, 0);
  {
    // The processor goes out of scope with its event still pending. The counter lives outside the
    // block, so a call after the destruction would be seen in the wait below.
    TtmDelayedProcessor gone;
    gone.DelayedMessageInterval = 50;
    gone.OnSendDelayedMessage = [&](QObject*) { ++fired; };
    gone.SendDelayedMessage();
  }
  QTest::qWait(150);
  EXPECT_EQ(fired, 0);
}

// A control that paints a colour of its own.
class Painted : public QWidget {
 public:
  explicit Painted(QWidget* parent) : QWidget(parent) {}
  // Read at each paint, so a new colour reaches the screen only with the next repaint. The layer
  // test uses this to tell an old picture from a new one.
  QColor Fill = Qt::red;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Fill);
  }
};

TEST(FakeLayerTest, CoversTheControlWithItsPicture) {
  QWidget window;
  window.resize(300, 200);
  auto* control = new Painted(&window);
  control->setGeometry(40, 30, 120, 80);
  // A child widget counts as visible only while its window is shown, so this comes before the
  // visibility checks.
  window.show();
  TmvFakeLayer layer;
  layer.ShowFakeLayer(nullptr);
  EXPECT_EQ(layer.Form(), nullptr);
  EXPECT_FALSE(layer.IsShown());
  layer.ShowFakeLayer(control);
  ASSERT_TRUE(layer.IsShown());
  TmvFakeLayerForm* form = layer.Form();
  EXPECT_EQ(form->parentWidget(), &window);
  EXPECT_FALSE(form->isWindow());
  // The layer's form is a child of the same window as the control, so both geometries use the same
  // coordinates and must be equal.
  EXPECT_EQ(form->geometry(), QRect(40, 30, 120, 80));
  EXPECT_EQ(QColor(form->FakeLayerImage->pixmap().toImage().pixel(10, 10)), QColor(Qt::red));
  EXPECT_FALSE(form->imgGrayEfect->isVisible());
  // Showing again keeps the first picture.
  control->Fill = Qt::blue;
  control->repaint();
  layer.ShowFakeLayer(control);
  EXPECT_EQ(QColor(form->FakeLayerImage->pixmap().toImage().pixel(10, 10)), QColor(Qt::red));
  EXPECT_TRUE(tmuitest::RenderWindow(window, "fake-layer"));
  layer.HideFakeLayer();
  EXPECT_FALSE(layer.IsShown());
  // Hiding drops the picture but keeps the form, which is why the pointer can still be used here
  // and the next showing has to take a new picture.
  EXPECT_TRUE(form->FakeLayerImage->pixmap().isNull());
  // The next showing takes a new picture, here under the grey veil; the window is reused.
  layer.EfectType = TmvFakeType::ftGrayAndBackground;
  layer.ShowFakeLayer(control);
  EXPECT_EQ(layer.Form(), form);
  EXPECT_EQ(QColor(form->FakeLayerImage->pixmap().toImage().pixel(10, 10)), QColor(Qt::blue));
  EXPECT_TRUE(form->imgGrayEfect->isVisible());
  EXPECT_EQ(form->imgGrayEfect->geometry(), form->rect());
  // Window point (60, 50) lies 20 pixels inside the control, whose corner is at (40, 30), so the
  // grab reads the veil over the blue picture.
  const QColor veiled = QColor(window.grab().toImage().pixel(60, 50));
  EXPECT_NE(veiled, QColor(Qt::blue));
  EXPECT_LT(veiled.blue(), 255);
  EXPECT_TRUE(tmuitest::RenderWindow(window, "fake-layer-gray"));
  layer.HideFakeLayer();
  EXPECT_FALSE(form->imgGrayEfect->isVisible());
}

TEST(FakeLayerTest, ModalShowingGoesThroughTheBackend) {
  QWidget window;
  window.resize(300, 200);
  auto* control = new Painted(&window);
  control->setGeometry(10, 10, 50, 50);
  window.show();
  tmtest::ScriptedModalBackend backend;
  bool shownModally = false;
  backend.Then([&](QDialog& dialog) {
    // The scripted step stands in for the modal loop: it shows the dialog itself, and its return
    // value ends the call. The flag stays false if the layer never reaches the backend.
    dialog.show();
    shownModally = dialog.isVisible();
    return 0;
  });
  TmvFakeLayer layer;
  layer.ShowFakeLayer(control, true);
  EXPECT_TRUE(shownModally);
  EXPECT_EQ(layer.FakeLayerWinControl(), control);
}

TEST(FakeLayerTest, ProductLayerShowsItsCaptionTip) {
  QWidget window;
  window.resize(300, 200);
  auto* tipWindow = new TmvToolTips(&window);
  auto* control = new Painted(&window);
  control->setGeometry(40, 30, 120, 80);
  window.show();
  TtmToolTips tips;
  tips.ToolTips = tipWindow;
  TtmFakeLayer layer;
  layer.EffectType = TmvFakeType::ftGrayAndBackground;
  layer.AlternateCaption = QStringLiteral("No recent charges for this port");
  layer.ShowFakeLayer(control);
  ASSERT_TRUE(layer.Layer()->IsShown());
  // The effect set on the outer layer has to reach the inner one, whose form shows the veil.
  EXPECT_TRUE(layer.Layer()->Form()->imgGrayEfect->isVisible());
  QLabel* image = layer.Layer()->Form()->FakeLayerImage;
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), image->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(image, &move);
  EXPECT_FALSE(tips.Visible());  // no tip component linked yet
  layer.ToolTips = &tips;
  QApplication::sendEvent(image, &move);
  ASSERT_TRUE(tips.Visible());
  EXPECT_EQ(tipWindow->HintLabel()->text(), "No recent charges for this port");
  // The tip names the layer as its sender, not the image that received the mouse move.
  EXPECT_EQ(tips.Sender(), &layer);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(image, &leave);
  EXPECT_FALSE(tips.Visible());
  layer.HideFakeLayer();
  EXPECT_FALSE(layer.Layer()->IsShown());
}

}  // namespace
