/*
 * Keeps the vessel records in insertion order and answers look-ups, the drop-down filter and the
 * folder-tree update by scanning them. The other half drives the load window and the too-large
 * message, which the cache code calls while it reads and writes. Two pieces of state tie the calls
 * together: the action depth decides when a message may be told again, and FMarquee remembers that
 * the window must leave its waiting mode before it can count.
 */
#include "vessellist/mvVLS.h"

#include "common/runtime/tmLog.h"
#include "common/text/tmBoundedInput.h"
#include "common/text/tmFormatFloat.h"
#include "online/tmOnlineUI.h"
#include "vessellist/mvLoadProgress.h"

#include <QSet>

#include <algorithm>

const QString TmvVLS::kRootFolderName = QStringLiteral("Vessel Data");
const QString TmvVLS::kLoadingTitle = QStringLiteral("Loading Vessel Files ...");
const QString TmvVLS::kSavingTitle = QStringLiteral("Saving Vessel Files ...");
const QString TmvVLS::kArrangingTitle = QStringLiteral("Arranging \"Shared Vessel List\"...");

TmvVLS::TmvVLS(QObject* AOwner) : QObject(AOwner) {}

TmvVLS::~TmvVLS() = default;

TmvVLS::TmvUserAction::TmvUserAction(TmvVLS* AList) : FList(AList) {
  if (FList) ++FList->FActionDepth;
}

TmvVLS::TmvUserAction::~TmvUserAction() {
  if (!FList) return;
  // The depth drops first, because EndUserAction resets nothing while InUserAction still holds.
  --FList->FActionDepth;
  FList->EndUserAction();
}

void TmvVLS::EndUserAction() {
  // With two nested actions the inner one's end leaves a depth of 1 and returns here, so a message
  // told inside it stays told until the outer one ends.
  if (InUserAction()) return;
  FTooLargeTold = false;
  FDamagedTold = false;
}

std::unique_ptr<TmvVesselData> TmvVLS::NewVessel() { return std::make_unique<TmvVesselData>(); }

PmvVesselData TmvVLS::AddVessel(std::unique_ptr<TmvVesselData> AVessel) {
  // A null entry is kept out because every scan dereferences the entries unchecked.
  if (!AVessel) return nullptr;
  FVesselList.push_back(std::move(AVessel));
  return FVesselList.back().get();
}

PmvVesselData TmvVLS::AddVessel(const TmvVesselData& AVessel) {
  return AddVessel(std::make_unique<TmvVesselData>(AVessel));
}

PmvVesselData TmvVLS::GetVesselID(int VesselID) const {
  for (const auto& vessel : FVesselList)
    if (vessel->ID == VesselID) return vessel.get();
  return nullptr;
}

int TmvVLS::IndexOfVessel(int AVesselID, bool ALinked) const {
  for (std::size_t i = 0; i < FVesselList.size(); ++i)
    if (FVesselList[i]->ID == AVesselID && FVesselList[i]->Linked == ALinked) return int(i);
  return -1;
}

PmvVesselData TmvVLS::GetVesselByIndex(int AIndex) const {
  // The range is checked while the index is still signed; cast first, -1 would become a huge
  // position.
  if (AIndex < 0 || AIndex >= VesselCount()) return nullptr;
  return FVesselList[std::size_t(AIndex)].get();
}

int TmvVLS::UserVesselCount(const QString& AUserID) const {
  return int(std::count_if(FVesselList.begin(), FVesselList.end(),
                           [&](const auto& vessel) { return vessel->UserID == AUserID; }));
}

void TmvVLS::DeleteVessel(int AVesselID) {
  for (auto it = FVesselList.rbegin(); it != FVesselList.rend(); ++it) {
    if ((*it)->ID == AVesselID) {
      // A reverse iterator's base() lies one past its element, so the next one's base() is the
      // element itself: for the last of three entries, it.base() is the end and next(it).base() is
      // index 2. The erase invalidates the iterator, hence the return.
      FVesselList.erase(std::next(it).base());
      return;
    }
  }
}

void TmvVLS::DeleteVessel(const QString& AUserID) {
  std::erase_if(FVesselList, [&](const auto& vessel) { return vessel->UserID == AUserID; });
}

void TmvVLS::ClearVesselList() { FVesselList.clear(); }

std::vector<TmvVesselListRow> TmvVLS::VesselListFilter(const QString& WordStr,
                                                       const QLocale& ALocale) const {
  std::vector<TmvVesselListRow> rows;
  // Every name starts with an empty word, so without this test the whole list would be returned.
  if (WordStr.isEmpty()) return rows;
  const QString word = WordStr.toUpper();
  for (const auto& vessel : FVesselList) {
    if (!vessel->MV.toUpper().startsWith(word)) continue;
    rows.push_back({vessel->MV, tmFormatFloat(QStringLiteral("#,##0"), vessel->DWT, ALocale),
                    vessel.get()});
  }
  return rows;
}

TmvVesselFolders TmvVLS::SearchVesselList(const QStringList& ANodeCaptions) const {
  TmvVesselFolders folders{kRootFolderName, {}};
  // The trimmed captions of every node: the root as it will be, then the others.
  // A set, so that a list of thousands of vessels in as many folders is checked in
  // one pass.
  QSet<QString> known{kRootFolderName};
  // Node 0 is skipped since its caption gives way to the root's. For "Old" and " Tankers " the set
  // holds "Vessel Data" and "Tankers", so a vessel in folder "Old" still gets that folder added.
  for (qsizetype i = 1; i < ANodeCaptions.size(); ++i) known.insert(ANodeCaptions[i].trimmed());
  for (const auto& vessel : FVesselList) {
    const QString folder = vessel->TreeListName.trimmed();
    if (known.contains(folder)) continue;
    known.insert(folder);
    folders.Added << folder;
  }
  return folders;
}

QString TmvVLS::ListTooLargeText(int ACount, bool AMore) {
  const QLocale english(QLocale::English);
  const QString largest = english.toString(tmBoundedInput::kMaxVesselListVessels);
  if (ACount <= 0)
    return QStringLiteral("The vessel list is larger than this program reads (at most %1 vessels of %2 KB "
                          "each).")
        .arg(largest)
        .arg(tmBoundedInput::kVesselListBytesPerVessel / 1024);
  return QStringLiteral("The vessel list is larger than this program reads: it holds %1%2 vessels, and this "
                        "program reads at most %3.")
      .arg(AMore ? QStringLiteral("more than ") : QString(), english.toString(ACount), largest);
}

void TmvVLS::ShowTooLarge(int ACount, bool AMore) {
  const QString text = ListTooLargeText(ACount, AMore);
  TtmLog::Warn(text, QStringLiteral("TmvVLS"));
  if (FTooLargeTold) return;
  // Outside a user action the flag stays false, as no action's end would reset it; each such call
  // shows its box. Inside one it is set before the box opens, so a call made while the box is up
  // only logs.
  FTooLargeTold = InUserAction();
  // The old value is put back rather than False, since the caller may itself be waiting.
  const bool waiting = FWaiting;
  FWaiting = true;  // no request while the box is up
  ItmOnlineUI::Current().ShowMessageBox(text, ItmOnlineUI::kError);
  FWaiting = waiting;
}

void TmvVLS::ShowProgress(const QString& ATitle, int AMaximum) {
  if (!FLoadProgressForm) return;
  FLoadProgressForm->SetProcessTitle(ATitle);
  FLoadProgressForm->SetProcessMinValue(0);
  FLoadProgressForm->SetProcessMaxValue(AMaximum);
  FLoadProgressForm->SetProcessPosition(0);
  if (FMarquee) {
    FLoadProgressForm->SetProcessLoading(false);
    FMarquee = false;
  }
  FLoadProgressForm->ShowOverMainWindow();
}

void TmvVLS::ShowWaitingProgress() {
  if (!FLoadProgressForm) return;
  FLoadProgressForm->SetProcessTitle(kLoadingTitle);
  FLoadProgressForm->SetProcessMinValue(0);
  // The range stays 0 to 0 until the first percentage arrives and ShowReplyPercent widens it to
  // 100.
  FLoadProgressForm->SetProcessMaxValue(0);
  FLoadProgressForm->SetProcessPosition(0);
  FLoadProgressForm->SetProcessLoading(true);
  FMarquee = true;
  FLoadProgressForm->ShowOverMainWindow();
}

void TmvVLS::ShowReplyPercent(int APercent) {
  // A percentage that comes when no reply is awaited is dropped, so it cannot move a bar counting
  // something else.
  if (!FLoadProgressForm || !FAwaitingReply) return;
  if (FMarquee) {
    FLoadProgressForm->SetProcessMaxValue(100);
    FLoadProgressForm->SetProcessLoading(false);
    FMarquee = false;
  }
  FLoadProgressForm->SetProcessPosition(APercent);
}

void TmvVLS::SetProgressPosition(int APosition) const {
  if (FLoadProgressForm) FLoadProgressForm->SetProcessPosition(APosition);
}

void TmvVLS::PutProgressAway() {
  if (!FLoadProgressForm) return;
  if (FMarquee) {
    FLoadProgressForm->SetProcessLoading(false);
    FMarquee = false;
  }
  FLoadProgressForm->PutAway();
}
