#pragma once

#include <QString>

// The part of the shared utilities that needs the GUI: the clipboard.
class TtmUtilsWidgets {
 public:
  // Puts the text on the clipboard as plain text.
  static void CopyToClipBoard(const QString& text);
};
