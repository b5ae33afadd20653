#pragma once

// TtmOldVesselImporter: moves the vessels the user kept as old vessel files
// (".vsl", under the folder the "VesselRootDir" setting names, sub-folders
// included) into the online vessel list, once per user profile. The workbook
// window runs it right after a sign-in.
//
// Execute answers:
//   0 nothing to do: already uploaded ("Import Vessel to Server" True), no
//     folder, or no ".vsl" file in it;
//   1 every vessel that could be read uploaded, or skipped by the user as a
//     duplicate (the flag is now True and the closing message shown: the
//     completion text when no file was skipped, and how many files were
//     uploaded, left out and skipped, each skipped file with its reason);
//   2 the user declined the upload;
//   3 the upload stopped: the service refused a vessel, an error occurred, or
//     another progress window was running (the flag stays False, so the next
//     sign-in asks again).

#include "vessellist/mvOldVesselFile.h"

#include <QString>

class QWidget;
class TtmProgressBar;
class TtmVLS;

class TtmOldVesselImporter {
 public:
  static const QString kUploadedValue;  // "Import Vessel to Server"
  static const QString kRootDirValue;   // "VesselRootDir"

  TtmOldVesselImporter(TtmVLS& AVLS, TtmProgressBar& AProgress) : FVLS(AVLS), FProgress(AProgress) {}

  int Execute(QWidget* AOwner);

 private:
  // The progress window's work: reads the files and uploads their vessels.
  void UploadOldVessels(int& AModalResult);

  TtmVLS& FVLS;
  TtmProgressBar& FProgress;
  QString FFolder;
  TmvOldVesselImport FImport;
};
