#pragma once

#include "platform/tmShell.h"

// The shell backend of a GUI program: links and documents open through the
// toolkit's desktop services (which know the session's preferred handlers,
// portals included). The program installs it once at start.
class TtmDesktopShell : public tmplatform::TmvShellBackend {
 public:
  bool OpenUrl(const QUrl& url) override;

  // Makes one TtmDesktopShell the current shell backend for the rest of the run.
  static void Install();
};
