/*
 * Decides which vessels become grid rows and carries the user's edits and imports to the list
 * client. Folder display and search differ only in the test they hand to FillGrid, which walks the
 * client's list in order. An import turns files into records, drops duplicates as the user
 * answers, uploads the rest and then reports. FVLS may be null: the forwarding calls then answer
 * false, zero or nullptr. FView is used without such a check, so it must be set before a method
 * that touches the grid is called.
 */
#include "vessellist/widgets/mvVLSManagerPresenter.h"

#include "common/text/mvUtils.h"
#include "common/text/mvUtilsForUI.h"
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "common/widgets/tmModalBackend.h"
#include "online/network/mvSignIn.h"
#include "vessellist/mvOldVesselFile.h"
#include "vessellist/mvVLS.h"
#include "vessellist/widgets/mvVLSDuplicateCheckDig.h"
#include "vessellist/widgets/mvVLSManagerDetail.h"
#include "vessellist/widgets/mvVLSManagerInterface.h"
#include "vessellist/widgets/mvVLSShare.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>

namespace {

// Upper-cases the ASCII letters only, as the search compares names and flags.
QString AsciiUpper(const QString& AText) {
  QString result = AText;
  for (QChar& c : result) {
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
  }
  return result;
}

// Folds both sides, so "sea" finds "SEA STAR". Letters outside a to z are compared as they are.
bool ContainsAsciiFolded(const QString& AText, const QString& APart) {
  return AsciiUpper(AText).contains(AsciiUpper(APart));
}

// The bound of a DWT box; a text that is no number excludes nothing.
bool PresenterBound(const QString& AText, double& AValue) {
  // False means no bound, and the caller then skips the comparison, so AValue counts only when
  // this returns true.
  return !AText.isEmpty() && mvUtils::TryStrToFloatAnySeparator(AText, AValue);
}

}  // namespace

const QString TmvVLSManagerPresenter::kAllVesselsFolder = QStringLiteral("Vessel Data");
const QString TmvVLSManagerPresenter::kUploadCompleted = QStringLiteral("Uploading vessel data completed.");

// The year is asked for at each call, so a window left open over New Year uses the new one.
TmvVLSManagerPresenter::TmvVLSManagerPresenter()
    : CurrentYear([] { return QDate::currentDate().year(); }) {}

// A missing client gives the same false as a failed upload, so callers need only one test.
bool TmvVLSManagerPresenter::AddVesselToServer(_VESSEL_RECORD_ARRAY& ARecords) {
  return FVLS && FVLS->AddVesselToServer(ARecords);
}

void TmvVLSManagerPresenter::ClearVesselList() {
  if (FVLS) FVLS->ClearVesselList();
}

bool TmvVLSManagerPresenter::DeleteAllVesselToServer() { return FVLS && FVLS->DeleteAllVesselToServer(); }

void TmvVLSManagerPresenter::DeleteVessel(int AVesselID) {
  if (FVLS) FVLS->DeleteVessel(AVesselID);
}

void TmvVLSManagerPresenter::DeleteUserVessels(const QString& AUserID) {
  // The string argument selects the client's overload that works by user; the int overload used
  // above removes by vessel ID.
  if (FVLS) FVLS->DeleteVessel(AUserID);
}

bool TmvVLSManagerPresenter::DeleteVesselToServer(int AVesselID) {
  return FVLS && FVLS->DeleteVesselToServer(AVesselID);
}

QString TmvVLSManagerPresenter::GetUserID() const { return FSignIn ? FSignIn->UserID().trimmed() : QString(); }

TmvVesselData* TmvVLSManagerPresenter::GetVessel(int AVesselID) const {
  return FVLS ? FVLS->GetVesselID(AVesselID) : nullptr;
}

bool TmvVLSManagerPresenter::LoadFromServer() { return FVLS && FVLS->LoadFromServerForVesselList(); }

bool TmvVLSManagerPresenter::ModifyVesselToServer(_VESSEL_RECORD_ARRAY& ARecords, bool ASaveXML) {
  return FVLS && FVLS->ModifyVesselToServer(ARecords, ASaveXML);
}

std::unique_ptr<TmvVesselData> TmvVLSManagerPresenter::NewVesselData() { return TmvVLS::NewVessel(); }

bool TmvVLSManagerPresenter::ReleaseSharedLinkedVesselUser(const QString& AUserID) {
  return FVLS && FVLS->ReleaseSharedLinkedVesselUser(AUserID);
}

int TmvVLSManagerPresenter::UserVesselCount(const QString& AUserID) const {
  return FVLS ? FVLS->UserVesselCount(AUserID) : 0;
}

int TmvVLSManagerPresenter::VesselCount() const { return FVLS ? FVLS->VesselCount() : 0; }

bool TmvVLSManagerPresenter::VesselRecordToData(const _VESSEL_RECORD& ARecord, TmvVesselData& AVessel) {
  return TmvVLS::VesselRecordToData(ARecord, AVessel);
}

// Replaces the grid's rows with the vessels AKeep accepts. FView must be set. Without a client the
// grid ends up empty, but focus, total and size are still refreshed.
void TmvVLSManagerPresenter::FillGrid(const std::function<bool(const TmvVesselData&)>& AKeep) {
  FView->ClearVessels();
  FView->BeginUpdate();
  // The batch is always closed and the total and size brought up to date, also
  // when a row cannot be added; the failure then goes on to the caller.
  struct TFinish {
    InfVLSManagerInterface* View;
    ~TFinish() {
      // The first row is focused while the batch is open. Total and size come after EndUpdate,
      // when the row count is final. Being a destructor, this also runs on the early return below
      // and when an exception passes through.
      View->FocusFirstVessel();
      View->EndUpdate();
      View->ShowTotal();
      View->AdjustSize();
    }
  } finish{FView};
  if (!FVLS) return;
  for (int i = 0; i < FVLS->VesselCount(); ++i) {
    TmvVesselData* vessel = FVLS->GetVesselByIndex(i);
    if (AKeep(*vessel)) FView->AddVessel(vessel);
  }
}

void TmvVLSManagerPresenter::ShowFolder(const QString& AFolderName) {
  const bool all = AFolderName == kAllVesselsFolder;
  // Capturing by reference is fine because FillGrid calls the test only before it returns. Folder
  // names are compared exactly, including letter case.
  FillGrid([&](const TmvVesselData& AVessel) { return all || AVessel.TreeListName == AFolderName; });
}

// Each criterion can only reject, so the vessel must pass them all and the order does not affect
// the result.
bool TmvVLSManagerPresenter::MatchesSearch(const TmvVesselData& AVessel, const QString& AMV,
                                           const QString& ADWTFrom, const QString& ADWTTo,
                                           const QString& AFlag, const QString& ABuilt) const {
  if (!AMV.isEmpty() && !ContainsAsciiFolded(AVessel.MV, AMV)) return false;
  double bound = 0;
  // Strict comparison keeps the bound itself: for a DWT of 50000, a lower bound of 50000 passes
  // and 50001 rejects.
  if (PresenterBound(ADWTFrom, bound) && bound > AVessel.DWT) return false;
  if (PresenterBound(ADWTTo, bound) && bound < AVessel.DWT) return false;
  if (!AFlag.isEmpty() && !ContainsAsciiFolded(AVessel.Flag, AFlag)) return false;
  if (!ABuilt.isEmpty()) {
    // A Built of 0 means the year is not known; without this test such a vessel would pass every
    // build-year limit.
    if (AVessel.Built == 0) return false;
    const int built = ABuilt.trimmed().toInt();
    // With a current year of 2024, the entry 10 keeps vessels built in 2015 or later and drops
    // 2014. The entry 2014 goes to the next line and keeps 2014 and older.
    if (built < 1000) return AVessel.Built > CurrentYear() - built;
    return AVessel.Built <= built;
  }
  return true;
}

void TmvVLSManagerPresenter::SearchVessels(const QString& AMV, const QString& ADWTFrom, const QString& ADWTTo,
                                           const QString& AFlag, const QString& ABuilt) {
  FillGrid([&](const TmvVesselData& AVessel) {
    return MatchesSearch(AVessel, AMV, ADWTFrom, ADWTTo, AFlag, ABuilt);
  });
}

// Does nothing when no row has the focus or the ID is not in the list. Otherwise the vessel's link
// and grant decide how much of the editor is open.
void TmvVLSManagerPresenter::EditVessel() {
  TVSLManagerDetailForm editor(FOwner);
  editor.VLS = FVLS;
  const int id = FView->GetFocusedVesselID();
  editor.SetHideVesselExpense(FIsHideVesselHireCEVILOHC);
  TmvVesselData* vessel = id < 0 ? nullptr : GetVessel(id);
  if (!vessel) return;
  editor.Mode = 1;
  editor.LoadVesselData(vessel);
  const QString owner = QStringLiteral("[%1 (%2, %3)]").arg(vessel->UserID, vessel->UserName, vessel->UserEmail);
  // Grant "R" locks the whole editor, "RW" fixes only the name. The owner is added to the title in
  // both cases, since the vessel belongs to another user.
  if (vessel->Linked && vessel->Grant == QLatin1String("R")) {
    editor.SetReadOnly(true);
    editor.setWindowTitle(QStringLiteral("Vessel Info. [Read Only]") + owner);
  } else if (vessel->Linked && vessel->Grant == QLatin1String("RW")) {
    editor.SetFixedName(true);
    editor.setWindowTitle(QStringLiteral("Modify Vessel [Read / Write]") + owner);
  } else {
    editor.setWindowTitle(QStringLiteral("Modify Vessel"));
  }
  const QString pattern = QLocale().dateFormat(QLocale::ShortFormat) + QStringLiteral(" hh:mm:ss");
  editor.ModifyDateLabel()->setText(
      QStringLiteral("Last Update : ") +
      mvUtils::FormatDateTimeWithZone(pattern, false, vessel->Modified, mvUtils::GetPCTimeZoneHours()));
  // The dialog's result is not examined, unlike in NewVessel: the focused row is rewritten from
  // the editor's data after a cancel too.
  editor.ShowCentered(FOwner);
  FView->BeginUpdate();
  FView->UpdateFocusedVessel(editor.VesselData());
  FView->EndUpdate();
}

void TmvVLSManagerPresenter::NewVessel(const QString& AFolderName) {
  TVSLManagerDetailForm editor(FOwner);
  editor.SetHideVesselExpense(FIsHideVesselHireCEVILOHC);
  editor.VLS = FVLS;
  // Mode 0 opens the editor for a new vessel, 1 for an existing one. The folder name is handed
  // over before the dialog opens.
  editor.Mode = 0;
  editor.SetTreeListName(AFolderName);
  editor.setWindowTitle(QStringLiteral("New Vessel"));
  editor.ModifyDateLabel()->clear();
  // A row is added only after OK and only when the editor holds a vessel; a cancel leaves the grid
  // unchanged.
  if (editor.ShowCentered(FOwner) == QDialog::Accepted && editor.VesselData()) {
    FView->BeginUpdate();
    FView->AddVessel(editor.VesselData());
    FView->EndUpdate();
  }
}

void TmvVLSManagerPresenter::ImportVesselFiles(const QString& AFolderName) {
  QFileDialog dialog(FOwner, QStringLiteral("Load Vessel List"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilter(QStringLiteral("Vessel List File (*.VSL)"));
  dialog.setDefaultSuffix(QStringLiteral("VSL"));
  // Old files carry the extension in any letter case.
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (TtmModalBackend::Execute(dialog) != QDialog::Accepted) return;
  ImportVesselFileList(dialog.selectedFiles(), AFolderName);
}

// Collects the readable files first and uploads them in one call, so the duplicate question covers
// the whole set before anything is sent.
void TmvVLSManagerPresenter::ImportVesselFileList(const QStringList& AFiles, const QString& AFolderName) {
  if (AFiles.isEmpty()) return;
  TmvOldVesselImport import;
  _VESSEL_RECORD_ARRAY records;
  for (const QString& file : AFiles) {
    // A file that is no readable old vessel file is skipped; the closing box names it.
    std::unique_ptr<TmvVesselData> vessel = NewVesselData();
    if (!import.Read(file, *vessel)) continue;
    // The chosen folder replaces any folder set while the file was read.
    vessel->TreeListName = AFolderName;
    _VESSEL_RECORD record;
    TmvVLS::VesselDataToRecord(*vessel, record);
    records.push_back(record);
  }
  // Taken before duplicates are removed, so the difference gives the ignored ones: 5 read and 3
  // left after the question report 3 uploaded and 2 ignored.
  const int read = int(records.size());
  if (!records.empty()) {
    // A cancelled question ends the import with no upload and no summary box. If the answers
    // remove every record, the upload is skipped but the summary still appears.
    if (!CheckDuplicateVessels(records)) return;
    // A refused upload was told by the list client.
    if (!records.empty() && !AddVesselToServer(records)) return;
  }
  import.UploadedCount = int(records.size());
  import.IgnoredCount = read - import.UploadedCount;
  constexpr int kWarning = 0;
  constexpr int kInformation = 2;
  mvUtilsForUI::ShowMessageBox(import.Summary(kUploadCompleted),
                               import.Skipped.isEmpty() ? kInformation : kWarning, FOwner);
}

// Compares each record with the listed vessels only, by exact M.V. text. Two imported files that
// share a name not yet listed both pass.
bool TmvVLSManagerPresenter::CheckDuplicateVessels(_VESSEL_RECORD_ARRAY& ARecords) {
  int answer = 0;  // none yet; then 1 Ignore, 2 Ignore All, 3 Copy, 4 Copy All
  // Runs backwards because deleting record i shifts only those already handled. With A, B, C
  // imported and A and C listed, C is asked about first; Ignore All then removes C, keeps B and
  // removes A without another question.
  for (int i = int(ARecords.size()) - 1; i >= 0; --i) {
    const TmvVesselData* match = nullptr;
    for (int j = VesselCount() - 1; j >= 0 && !match; --j) {
      // FVLS needs no check here: without a client VesselCount() is 0 and the loop body never
      // runs.
      const TmvVesselData* vessel = FVLS->GetVesselByIndex(j);
      if (vessel->MV == ARecords[i].MV) match = vessel;
    }
    if (!match) continue;
    // Only the two "All" answers are kept for later matches; Ignore and Copy are asked again for
    // each one.
    if (answer != 2 && answer != 4) {
      TVLSDuplicateCheckDigForm question(FOwner);
      question.SetTitle(QStringLiteral("Checking duplicated vessel data."));
      question.SetBodyTitle(QStringLiteral("M.V.: ") + match->MV + QStringLiteral(" already exist.\n") +
                            QStringLiteral("Do you want to register again?"));
      // ARecords may already have lost entries when this returns false, so the caller must drop
      // the array.
      if (TtmModalBackend::Execute(question) != QDialog::Accepted || question.Answer < 1 || question.Answer > 4)
        return false;
      answer = question.Answer;
    }
    // The copy answers leave the record in place, and it is uploaded beside the vessel of the same
    // name.
    if (answer == 1 || answer == 2) mvUtilsForUI::DeleteVesselRecord(ARecords, i);
  }
  return true;
}

void TmvVLSManagerPresenter::ShowShareManager() {
  // The form lives on the stack, so it has to be shown modally.
  TVSLShareForm share;
  share.setWindowTitle(QStringLiteral("Vessel List Share Manager"));
  share.VLS = FVLS;
  share.ShowModal();
}

void TmvVLSManagerPresenter::ShowVesselOwner(int AVesselID) {
  // An unknown ID leaves the view as it is; it does not clear an owner already shown.
  if (TmvVesselData* vessel = GetVessel(AVesselID)) FView->ShowVesselOwner(vessel);
}
