#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

// The utility's main form. It is never shown: one second after start its
// timer registers the workbook file type when the first argument asks for it,
// tells the desktop that file associations changed and ends the program.
class TMain_Form {
 public:
  explicit TMain_Form(QStringList arguments);
  TMain_Form(const TMain_Form&) = delete;
  TMain_Form& operator=(const TMain_Form&) = delete;

  // Registers AExt under HKEY_CLASSES_ROOT with the ProgID AProgID, its
  // description, the icon AIconIndex of the program's icon file and the open
  // command, plus the MIME content type, and the same type for this desktop.
  // Does nothing when tallymar has not recorded its install folder.
  void RegisterFileType(const QString& AExt, const QString& AProgID, int AIconIndex,
                        const QString& ADescription);

 private:
  void StartTimerTimer();

  QStringList arguments_;
  QTimer StartTimer;
};
