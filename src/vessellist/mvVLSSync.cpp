// The synchronisation of the vessel list with the vessel-list service: the changes
// since the cache ("GetMyModifiedVessel"), applied to the list in one step, the load
// after sign-in and the clearing of the expense values of every vessel.

#include "common/runtime/tmLog.h"
#include "common/text/tmBoundedInput.h"
#include "online/network/mvSignIn.h"
#include "online/tmOnlineUI.h"
#include "vessellist/mvVLS.h"
#include "vessellist/mvVLSOperation.h"
#include "vessellist/mvVLSWire.h"
#include "vessellist/mvVesselInput.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QXmlStreamWriter>

#include <algorithm>
#include <unordered_map>

namespace {

const QString kVesselSyncSource = QStringLiteral("TmvVLS");

// One entry of the list while a reply is applied: the entry itself, its changed
// copy, or a new entry (no original); removed ones are marked.
struct TmvSyncSlot {
  TmvVesselData* Original = nullptr;
  std::unique_ptr<TmvVesselData> Changed;
  bool Deleted = false;

  const TmvVesselData& Current() const { return Changed ? *Changed : *Original; }
};

// The busy cursor for its lifetime.
class TmvBusyCursor {
 public:
  TmvBusyCursor() { ItmOnlineUI::Current().SetBusyCursor(true); }
  ~TmvBusyCursor() { ItmOnlineUI::Current().SetBusyCursor(false); }
  TmvBusyCursor(const TmvBusyCursor&) = delete;
  TmvBusyCursor& operator=(const TmvBusyCursor&) = delete;
};

}  // namespace

TmvVLS::TmvVLSReply TmvVLS::ModifiedVessels(const _VESSEL_RECORD_ARRAY& ALocal, QStringList* AUserIDs,
                                            _VESSEL_RECORD_ARRAY& AResult, QStringList* AGrants) {
  AResult.clear();
  TmvReplyElement reply;
  const TmvVLSReply state = Request(QStringLiteral("GetMyModifiedVessel"), [&](QXmlStreamWriter& w) {
    for (const bool linked : {false, true}) {
      w.writeStartElement(linked ? QStringLiteral("LinkedVesselCharts") : QStringLiteral("VesselCharts"));
      for (const _VESSEL_RECORD& record : ALocal) {
        if (record.Linked != linked) continue;
        w.writeEmptyElement(linked ? QStringLiteral("LinkedVesselChart") : QStringLiteral("VesselChart"));
        w.writeAttribute(linked ? QStringLiteral("linkedVesselID") : QStringLiteral("vesselID"),
                         QString::number(record.ID));
        w.writeAttribute(QStringLiteral("modified"), mvVLSWire::TimeText(record.Modified));
      }
      w.writeEndElement();
    }
  }, reply, false);
  if (state != TmvVLSReply::vrSuccess) return state;

  _VESSEL_RECORD_ARRAY result;
  QStringList users;
  QStringList grants;
  QString error;
  const auto damaged = [&] {
    ShowDamaged(error);
    return TmvVLSReply::vrDamaged;
  };
  for (TmvReplyElement& section : reply.Children) {
    const bool linked = section.Name == QLatin1String("LinkedVesselCharts");
    if (!linked && section.Name != QLatin1String("VesselCharts")) continue;
    if (linked && !section.Attribute(QStringLiteral("userID")).isEmpty()) {
      users << section.Attribute(QStringLiteral("userID"));
      grants << section.Attribute(QStringLiteral("grant"));
    }
    for (TmvReplyElement& chart : section.Children) {
      _VESSEL_RECORD record;
      record.Linked = linked;
      if (!mvVLSWire::ReadInteger(chart, linked ? QStringLiteral("linkedVesselID") : QStringLiteral("vesselID"),
                                  record.ID, &error) ||
          !mvVLSWire::ReadBoolean(chart, QStringLiteral("deleted"), record.Deleted, &error))
        return damaged();
      if (linked) record.Grant = section.Attribute(QStringLiteral("grant"));
      if (!record.Deleted) {
        mvVLSWire::ReadOwner(section, record);
        record.MV = mvVLSWire::ReadText(chart, QStringLiteral("vesselName"));
        if (!mvVLSWire::ReadUnixTime(chart, QStringLiteral("created"), record.Created, &error) ||
            !mvVLSWire::ReadUnixTime(chart, QStringLiteral("modified"), record.Modified, &error) ||
            (!linked && !mvVLSWire::ReadBoolean(chart, QStringLiteral("shared"), record.Shared, &error)))
          return damaged();
        record.XML = mvVLSWire::ChartDocument(chart);
        chart.FirstChildText = QString();  // its Base64 goes as its document comes
      }
      result.push_back(std::move(record));
    }
  }
  AResult = std::move(result);
  if (AUserIDs && AGrants) {
    *AUserIDs << users;
    *AGrants << grants;
  }
  return TmvVLSReply::vrSuccess;
}

bool TmvVLS::GetMyModifiedVessel(const _VESSEL_RECORD_ARRAY& ALocal, QStringList* AUserIDs,
                                 _VESSEL_RECORD_ARRAY& AResult, QStringList* AGrants) {
  AResult.clear();
  const TmvVLSOperation operation(*this);
  if (!operation.Started()) return false;
  return ModifiedVessels(ALocal, AUserIDs, AResult, AGrants) == TmvVLSReply::vrSuccess;
}

TmvVLS::TmvVLSReply TmvVLS::ApplyModified(_VESSEL_RECORD_ARRAY& AResult) {
  // Every chart is worked into the entries first; the list changes only when every
  // vessel document of the reply could be read.
  std::vector<TmvSyncSlot> entries;
  entries.reserve(FVesselList.size() + AResult.size());
  // The entries of each ID and kind, in list order (an entry keeps its ID and kind
  // once made): a reply of tens of thousands of charts finds each in one look.
  std::unordered_map<qint64, std::vector<std::size_t>> byKey;
  const auto keyOf = [](int AID, bool ALinked) { return qint64(AID) * 2 + (ALinked ? 1 : 0); };
  for (const auto& vessel : FVesselList) {
    byKey[keyOf(vessel->ID, vessel->Linked)].push_back(entries.size());
    entries.push_back({vessel.get(), nullptr, false});
  }
  int position = 0;
  for (_VESSEL_RECORD& record : AResult) {
    // The first entry of that ID and kind that is not removed.
    auto found = entries.end();
    const auto indexes = byKey.find(keyOf(record.ID, record.Linked));
    if (indexes != byKey.end()) {
      for (const std::size_t index : indexes->second) {
        if (entries[index].Deleted) continue;
        found = entries.begin() + std::ptrdiff_t(index);
        break;
      }
    }
    if (found != entries.end() && record.Deleted) {
      // The entry found goes, not another of the same ID (the own twin of a
      // linked vessel stays).
      found->Deleted = true;
    } else if (found != entries.end()) {
      if (!found->Changed) found->Changed = std::make_unique<TmvVesselData>(*found->Original);
      if (!VesselRecordToData(record, *found->Changed)) {
        ShowDamaged(QStringLiteral("the document of vessel %1 cannot be read").arg(record.ID));
        return TmvVLSReply::vrDamaged;
      }
    } else if (!record.Deleted) {
      std::unique_ptr<TmvVesselData> vessel = NewVessel();
      if (!VesselRecordToData(record, *vessel)) {
        ShowDamaged(QStringLiteral("the document of vessel %1 cannot be read").arg(record.ID));
        return TmvVLSReply::vrDamaged;
      }
      byKey[keyOf(record.ID, record.Linked)].push_back(entries.size());
      entries.push_back({nullptr, std::move(vessel), false});
    }
    record.XML = QString();  // read into its entry
    SetProgressPosition(++position);
  }
  // A list past the largest the program reads could not be written and read back.
  const auto kept = std::count_if(entries.begin(), entries.end(), [](const TmvSyncSlot& slot) { return !slot.Deleted; });
  if (kept > tmBoundedInput::kMaxVesselListVessels) {
    ShowTooLarge(int(kept), false);
    return TmvVLSReply::vrTooLarge;
  }
  // Changed entries keep their place (and their address), new ones are appended.
  std::vector<std::unique_ptr<TmvVesselData>> list;
  list.reserve(entries.size());
  std::size_t original = 0;
  for (TmvSyncSlot& slot : entries) {
    if (slot.Original) {
      std::unique_ptr<TmvVesselData>& entry = FVesselList[original++];
      if (slot.Deleted) continue;
      if (slot.Changed) *entry = std::move(*slot.Changed);
      list.push_back(std::move(entry));
    } else if (!slot.Deleted) {
      list.push_back(std::move(slot.Changed));
    }
  }
  FVesselList = std::move(list);
  if (!AResult.empty()) FChangeVesselInfo = true;
  return TmvVLSReply::vrSuccess;
}

void TmvVLS::ApplyGrants(const QStringList& AUserIDs, const QStringList& AGrants) {
  for (qsizetype i = 0; i < AUserIDs.size(); ++i) {
    const QString user = AUserIDs[i].trimmed();
    const QString grant = AGrants.value(i).trimmed();
    if (!grant.isEmpty()) {
      for (const auto& vessel : FVesselList)
        if (vessel->Linked && vessel->UserID == user && vessel->Grant != grant) vessel->Grant = grant;
    }
    SetProgressPosition(int(i) + 1);
  }
}

TmvVLS::TmvVLSReply TmvVLS::Synchronise() {
  // What the service needs of each entry: its ID, kind and modification time.
  _VESSEL_RECORD_ARRAY local;
  local.reserve(FVesselList.size());
  for (const auto& vessel : FVesselList) {
    _VESSEL_RECORD record;
    record.ID = vessel->ID;
    record.Linked = vessel->Linked;
    record.Modified = vessel->Modified;
    local.push_back(std::move(record));
  }
  _VESSEL_RECORD_ARRAY result;
  QStringList users;
  QStringList grants;
  {
    // The load window from the moment the request is sent: its marquee, then the
    // reply's per cent once its length is known, then the vessels as they apply.
    const auto away = qScopeGuard([this] { PutProgressAway(); });
    ShowWaitingProgress();
    // Without a reply, or refused, there is nothing to apply.
    const TmvVLSReply state = ModifiedVessels(local, &users, result, &grants);
    if (state == TmvVLSReply::vrDamaged || state == TmvVLSReply::vrTooLarge) return state;
    ShowProgress(kLoadingTitle, int(result.size()));
    const TmvVLSReply applied = ApplyModified(result);
    if (applied == TmvVLSReply::vrDamaged || applied == TmvVLSReply::vrTooLarge) return applied;
  }
  if (!users.isEmpty()) {
    const auto away = qScopeGuard([this] { PutProgressAway(); });
    ShowProgress(kArrangingTitle, int(users.size()));
    ApplyGrants(users, grants);
  }
  return TmvVLSReply::vrSuccess;
}

bool TmvVLS::LoadFromServerForVesselList() {
  const TmvVLSOperation operation(*this);
  if (!operation.Started()) return false;
  return Synchronise() != TmvVLSReply::vrDamaged;
}

bool TmvVLS::LoadVessels() {
  const TmvVLSOperation operation(*this);
  if (!operation.Started()) return false;
  const TmvBusyCursor busy;
  const QString file = FSignInModel ? VesselFileName(FSignInModel->UserID()) : QString();
  if (!file.isEmpty()) RemoveCacheLeftovers(file);
  if (!file.isEmpty() && QFile::exists(file)) {
    // Read (an empty file is deleted by the reader and read as no vessel), then
    // brought up to date.
    if ((LoadFromVesselFile(file) || !QFile::exists(file)) && Synchronise() != TmvVLSReply::vrDamaged)
      return true;
    // An unreadable cache, or a first round that could not be applied: the cache is
    // put aside (its data is kept) and the service is asked again.
    PutCacheAside(file);
  }
  return Synchronise() != TmvVLSReply::vrDamaged;
}

void TmvVLS::PutCacheAside(const QString& AFileName) {
  QString aside = AFileName + QStringLiteral(".unreadable");
  if (QFile::exists(aside))
    aside += QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-HHmmss-zzz"));
  if (QFile::rename(AFileName, aside)) {
    TtmLog::Warn(QStringLiteral("The vessel file %1 cannot be used; it is kept as %2 and the list is loaded from "
                                "the service.")
                     .arg(AFileName, aside),
                 kVesselSyncSource);
    return;
  }
  // Where it cannot be renamed it stays; the next sign-in tries it again.
  TtmLog::Warn(QStringLiteral("The vessel file %1 cannot be used nor put aside; the list is loaded from the service.")
                   .arg(AFileName),
               kVesselSyncSource);
}

bool TmvVLS::DeleteHireCEVILOHC() {
  const TmvVLSOperation operation(*this);
  if (!operation.Started()) return false;
  const TmvBusyCursor busy;
  _VESSEL_RECORD_ARRAY records;
  records.reserve(FVesselList.size());
  for (const auto& vessel : FVesselList) {
    vessel->DailyHireCheck = false;
    vessel->DailyHire = 0;
    vessel->CEV = 0;
    vessel->ILOHC = 0;
    _VESSEL_RECORD record;
    VesselDataToRecord(*vessel, record);
    records.push_back(std::move(record));
  }
  ModifyVesselToServer(records, true);
  // Without any reply the service cannot give the list back: it stays as it is.
  if (FResponseString.isEmpty()) return false;
  ClearVesselList();
  return Synchronise() != TmvVLSReply::vrDamaged;
}
