#include "tmDesktopShell.h"

#include <QDesktopServices>
#include <QUrl>

bool TtmDesktopShell::OpenUrl(const QUrl& url) {
  return url.isValid() && QDesktopServices::openUrl(url);
}

void TtmDesktopShell::Install() {
  static TtmDesktopShell shell;
  tmplatform::TmvShellBackend::SetCurrent(&shell);
}
