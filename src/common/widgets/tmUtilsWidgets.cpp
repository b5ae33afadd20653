/*
 * Puts text on the application's clipboard, if there is one.
 */
#include "tmUtilsWidgets.h"

#include <QClipboard>
#include <QGuiApplication>

void TtmUtilsWidgets::CopyToClipBoard(const QString& text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}
