#pragma once

// The save dialog of every print export: Qt's own file dialog (not the
// platform's, so that it runs through the modal backend like every dialog),
// choosing one file to write. A file that exists already is replaced only when
// the user agrees to the question asked through the popup facade; a folder
// typed as the name opens that folder. Show it with TtmModalBackend::Execute and
// read the choice from FileName().

#include <QFileDialog>

class TtmPrintSaveDialog : public QFileDialog {
  Q_OBJECT
 public:
  // ATitle, one filter ("PDF (*.pdf)") and the suffix added to a name without one.
  TtmPrintSaveDialog(QWidget* AParent, const QString& ATitle, const QString& AFilter,
                     const QString& ADefaultSuffix);
  explicit TtmPrintSaveDialog(QWidget* AParent);

  // The chosen file; empty before the dialog was confirmed.
  QString FileName() const { return selectedFiles().value(0); }

  void accept() override;
};
