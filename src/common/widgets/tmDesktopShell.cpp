/*
 * Opens links through the desktop services and words and asks the question before a deletion, once
 * Install has made its one object the current backend.
 */
#include "tmDesktopShell.h"

#include "common/widgets/mvUtilsForUIWidgets.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

bool TtmDesktopShell::OpenUrl(const QUrl& url) {
  return url.isValid() && QDesktopServices::openUrl(url);
}

QString TtmDesktopShell::DeleteQuestion(const QString& path, bool useRecycleBin) {
  const QFileInfo info(QDir::cleanPath(path));
  // isDir follows a symbolic link, so a link to a folder is excluded here and called a file.
  const QString what = info.isDir() && !info.isSymLink() ? QStringLiteral("the folder") : QStringLiteral("the file");
  // A root such as "/" has no file name, so its whole path is shown.
  const QString name = info.fileName().isEmpty() ? QDir::toNativeSeparators(path) : info.fileName();
  // Filling both places in one call keeps a "%1" inside a file name as it is.
  return useRecycleBin
             ? QStringLiteral("Are you sure you want to move %1 \"%2\" to the trash?").arg(what, name)
             : QStringLiteral("Are you sure you want to delete %1 \"%2\" for good?").arg(what, name);
}

bool TtmDesktopShell::ConfirmDelete(const QString& path, bool useRecycleBin) {
  // Over the window the user deletes from.
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  return mvUtilsForUI::AskYesNoOfKind(DeleteQuestion(path, useRecycleBin), 3, TmvFocusType::ftYes, owner);
}

void TtmDesktopShell::Install() {
  // Static, so the pointer stays valid after Install returns.
  static TtmDesktopShell shell;
  tmplatform::TmvShellBackend::SetCurrent(&shell);
}
