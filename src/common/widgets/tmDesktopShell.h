#pragma once

#include "platform/tmShell.h"

// The shell backend of a GUI program: links and documents open through the
// toolkit's desktop services (which know the session's preferred handlers,
// portals included), and a deletion is confirmed in a question box (through
// the modal backend) before anything moves. The program installs it once at
// start.
class TtmDesktopShell : public tmplatform::TmvShellBackend {
 public:
  bool OpenUrl(const QUrl& url) override;
  bool ConfirmDelete(const QString& path, bool useRecycleBin) override;
  // The question ConfirmDelete asks.
  static QString DeleteQuestion(const QString& path, bool useRecycleBin);

  // Makes one TtmDesktopShell the current shell backend for the rest of the run.
  static void Install();
};
