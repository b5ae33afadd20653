#include "print/tmPrintSaveDialog.h"

#include "ui/tmPopup.h"

#include <QFileInfo>

TtmPrintSaveDialog::TtmPrintSaveDialog(QWidget* AParent) : QFileDialog(AParent) {
  setOption(QFileDialog::DontUseNativeDialog, true);
  // The question is asked by accept() through the popup facade instead.
  setOption(QFileDialog::DontConfirmOverwrite, true);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
}

TtmPrintSaveDialog::TtmPrintSaveDialog(QWidget* AParent, const QString& ATitle, const QString& AFilter,
                                       const QString& ADefaultSuffix)
    : TtmPrintSaveDialog(AParent) {
  setWindowTitle(ATitle);
  setNameFilter(AFilter);
  setDefaultSuffix(ADefaultSuffix);
}

void TtmPrintSaveDialog::accept() {
  const QString file = FileName();
  if (file.isEmpty()) return;
  const QFileInfo info(file);
  if (!info.isDir() && info.exists() &&
      !TtmPopup::Ask(QStringLiteral("%1 already exists.\r\nDo you want to replace it?").arg(info.fileName()),
                     TmvFocusType::ftNo, this))
    return;
  QFileDialog::accept();  // a folder is opened, a file chosen
}
