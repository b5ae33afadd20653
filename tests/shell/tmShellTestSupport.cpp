/*
 * Measures a window's captions with font metrics and grabs its picture; misfits are non-fatal
 * expectations, so one run reports each of them. Show the window first, because hidden widgets are
 * skipped.
 */
#include "tmShellTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPixmap>

namespace tmshelltest {

void ExpectNoClippedText(QWidget& AWindow) {
  const QRect window = AWindow.rect();
  for (QLabel* label : AWindow.findChildren<QLabel*>()) {
    // A wrapped label would fail the single-line width measure below even when its text fits.
    if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()) continue;
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
        << label->text().toStdString();
    // mapTo goes through nested parents, where pos() would be relative to the direct parent only.
    EXPECT_TRUE(window.contains(QRect(label->mapTo(&AWindow, QPoint(0, 0)), label->size())))
        << label->text().toStdString();
  }
  for (QAbstractButton* button : AWindow.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width())
        << button->text().toStdString();
    EXPECT_TRUE(window.contains(QRect(button->mapTo(&AWindow, QPoint(0, 0)), button->size())))
        << button->text().toStdString();
  }
}

bool RenderWindow(QWidget& AWindow, const QString& AName) {
  const QPixmap picture = AWindow.grab();
  const QString folder = qEnvironmentVariable("TM_UI_PNG_DIR");
  if (!folder.isEmpty()) {
    QDir().mkpath(folder);
    picture.save(QDir(folder).filePath(AName + QStringLiteral(".png")));
  }
  // Only the grab decides the result; a picture that could not be saved does not change it.
  return !picture.isNull() && picture.width() > 0;
}

}  // namespace tmshelltest
