#pragma once

// Pictures the tool windows draw themselves, because the desktop's faces seldom
// hold the glyph.

#include <QIcon>

class QPalette;

class TtmToolIcons {
 public:
  // The print buttons' picture: a small printer (the sheet going in, the body,
  // the printed sheet) in the palette's button colours.
  static QIcon Printer(const QPalette& APalette);
};
