#pragma once

// Where the save dialogs of the print exports open: the workbook root folder
// ("TMDRootDir") when it names an existing folder, else the default workbook
// folder (<Documents>/Tallymar Data, made when missing; the desktop when it
// cannot be made). The sheet export is given its folders with its links; the
// program installs the same ones for the Excel command of every print
// preview, which has no links of its own. Nothing installed (or either
// function missing): the folder that remains, else none (the dialog's own
// start).
// UI thread only.

#include <QString>

#include <functional>

struct TtmrPrintExportFolders {
  std::function<QString()> GetRootDir;
  std::function<QString()> GetDefaultDataDir;
};

class TtmPrintExportFolder {
 public:
  static QString Choose(const TtmrPrintExportFolders& AFolders);
  // The program's folders; empty ones remove them (the program's end).
  static void Install(TtmrPrintExportFolders AFolders);
  static QString Current();
};
