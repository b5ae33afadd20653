/*
 * Paints a 16 x 16 printer on a transparent ground with the palette's colours; the printed sheet
 * comes last because it covers the lower rows of the body.
 */
#include "tools/frame/tmToolIcons.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>

QIcon TtmToolIcons::Printer(const QPalette& APalette) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(APalette.color(QPalette::ButtonText));
  painter.setBrush(APalette.color(QPalette::Base));
  painter.drawRect(4, 1, 7, 5);   // the sheet going in
  painter.setBrush(APalette.color(QPalette::Mid));
  painter.drawRect(1, 6, 13, 6);  // the body
  painter.setBrush(APalette.color(QPalette::Base));
  painter.drawRect(4, 10, 7, 5);  // the printed sheet
  return QIcon(picture);
}
