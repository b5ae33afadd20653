/*
 * Offers the upload of old vessel files and carries it out inside a modal progress window. Execute
 * does the checks and asks the user, then ShowModal runs UploadOldVessels, which reports back
 * through the modal result. FFolder hands the folder to that run, and FImport brings back the
 * counts and skipped files for the closing message.
 */
#include "shell/vessel/OldVesselImporter.h"

#include "common/system/tmFileUtils.h"
#include "common/types/mvTypesForGEO.h"
#include "common/types/tmUserMessage.h"
#include "shell/tmProgressBar.h"
#include "ui/tmPopup.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "vessellist/tmVLS.h"

const QString TtmOldVesselImporter::kUploadedValue = QStringLiteral("Import Vessel to Server");
const QString TtmOldVesselImporter::kRootDirValue = QStringLiteral("VesselRootDir");

namespace {

constexpr int kImportResultNothing = 0;
constexpr int kImportResultDone = 1;
constexpr int kImportResultDeclined = 2;
constexpr int kImportResultStopped = 3;

}  // namespace

int TtmOldVesselImporter::Execute(QWidget* AOwner) {
  if (TtmRegistryUtil::EnsureBool(kUploadedValue, false)) return kImportResultNothing;
  const QString folder = TtmRegistryUtil::EnsureString(kRootDirValue, QString());
  if (folder.isEmpty() || !TtmFileUtils::IsExistDirectory(folder)) return kImportResultNothing;
  // This list only decides whether there is anything to ask about; the upload reads the folder
  // again by itself.
  QStringList files;
  if (!TtmFileUtils::GetFiles(files, folder, QStringLiteral("*.vsl"), TtmSearchOption::soAllDirectories) ||
      files.isEmpty())
    return kImportResultNothing;
  if (!TtmPopup::AskUploadOldVesselFiles()) return kImportResultDeclined;

  // Must be set before ShowModal, whose callback reads it.
  FFolder = folder;
  bool ran = false;
  int result = FProgress.ShowModal(
      TtmeProgressType::tmePrgtImportOldVessel,
      [this, &ran](int& AModalResult) {
        ran = true;
        UploadOldVessels(AModalResult);
      },
      AOwner, 100, 150);
  // The progress component answers 2 at once, without running the upload,
  // while another of its windows runs. That is no refusal by the user: the
  // upload is simply not done now and is offered again at the next sign-in.
  if (!ran) result = kImportResultStopped;
  if (result == kImportResultDone) {
    // Saved for a finished run only; after results 2 and 3 the question comes again.
    TtmRegistryUtil::SaveBool(kUploadedValue, true);
    TtmPopup::Msg(FImport.Summary(TtmUserMessage::MsgCompleteUploadingOldVesselFiles()),
                  FImport.Skipped.isEmpty() ? TMsgDlgType::mtInformation : TMsgDlgType::mtWarning, AOwner);
  }
  return result;
}

void TtmOldVesselImporter::UploadOldVessels(int& AModalResult) {
  // Starts from fresh counts, so a second run does not add to those of a stopped one.
  FImport = TmvOldVesselImport();
  const TtmrVesselArray vessels = TtmVLS::ImportOldVesselFiles(FFolder, &FProgress, &FImport);
  for (const auto& vessel : vessels) {
    // The user is asked only about a vessel the list already holds; a "no" counts it as ignored
    // and the run goes on.
    if (FVLS.IsEqualVessel(vessel) && !TtmPopup::AskRegisterDuplicateVessel(vessel.MV)) {
      ++FImport.IgnoredCount;
      continue;
    }
    // The first refusal ends the run: if the third of five vessels is refused, UploadedCount stays
    // 2 and the last two are not tried.
    if (!FVLS.AddToServer(vessel, true)) {
      AModalResult = kImportResultStopped;
      return;
    }
    ++FImport.UploadedCount;
    FProgress.IncreaseProgress();
  }
  // Also reached when no vessel could be read, so such a run counts as done too.
  AModalResult = kImportResultDone;
}
