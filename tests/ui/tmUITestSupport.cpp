/*
 * Checks the text-bearing children of a window for fit and renders windows to pictures.
 * ExpectNoClippedText walks the children once, testing each one's size and place and collecting
 * its rectangle, then compares the collected rectangles in pairs. The checks are EXPECT macros, so
 * a failure does not stop the walk and one run can report several widgets.
 */
#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <QPixmap>
#include <QWidget>

namespace tmuitest {

namespace {

struct TextWidget {
  const QWidget* Widget;
  QRect InWindow;
};

QString NameOf(const QWidget* widget) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
  return QStringLiteral("%1 \"%2\"").arg(widget->objectName(), text.left(30));
}

}  // namespace

void ExpectNoClippedText(const QWidget& window) {
  std::vector<TextWidget> shown;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    // This asks whether the widget would show if the window did, so the window itself may still be
    // hidden; children on a hidden page are skipped.
    if (!widget->isVisibleTo(&window)) continue;
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
    // An icon-only tool button shows no text.
    if (const auto* tool = qobject_cast<const QToolButton*>(widget);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
      text.clear();
    if (text.isEmpty()) continue;
    // Window coordinates make widgets with different parents comparable.
    const QRect inWindow(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    const QSize hint = widget->sizeHint();
    if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QCheckBox*>(widget)) {
      EXPECT_GE(widget->width(), hint.width()) << NameOf(widget).toStdString() << " clipped";
      EXPECT_GE(widget->height(), hint.height()) << NameOf(widget).toStdString() << " clipped";
    } else {
      const int textWidth = widget->fontMetrics().horizontalAdvance(text);
      // Other buttons need only their text width plus 8 pixels, not their size hint: a text 60
      // wide needs 68.
      EXPECT_GE(widget->width(), textWidth + 8) << NameOf(widget).toStdString() << " clipped";
    }
    EXPECT_TRUE(window.rect().contains(inWindow))
        << NameOf(widget).toStdString() << " lies outside the window";
    shown.push_back({widget, inWindow});
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    // Starting at i + 1 compares each pair once and no widget with itself.
    for (size_t j = i + 1; j < shown.size(); ++j) {
      EXPECT_FALSE(shown[i].InWindow.intersects(shown[j].InWindow))
          << NameOf(shown[i].Widget).toStdString() << " overlaps "
          << NameOf(shown[j].Widget).toStdString();
    }
  }
}

bool RenderWindow(QWidget& window, const QString& name) {
  const QPixmap picture = window.grab();
  const QString dir = qEnvironmentVariable("TM_UI_PNG_DIR");
  if (!dir.isEmpty()) {
    QDir().mkpath(dir);
    picture.save(dir + '/' + name + ".png");
  }
  return !picture.isNull() && picture.width() > 0;
}

}  // namespace tmuitest
