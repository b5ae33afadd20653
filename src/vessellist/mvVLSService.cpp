// The requests of the vessel-list service: the steps every request shares (build,
// post and wait, read the reply, show its code and message) and the requests that
// add, modify and delete vessels and manage the shares.

#include "common/runtime/tmLog.h"
#include "common/text/mvURL.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"
#include "online/network/tmOnlineCall.h"
#include "online/tmOnlineUI.h"
#include "vessellist/mvVLS.h"
#include "vessellist/mvVLSOperation.h"
#include "vessellist/mvVLSWire.h"
#include "vessellist/mvVesselInput.h"

#include <QScopeGuard>
#include <QThread>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

const QString kVesselServiceSource = QStringLiteral("TmvVLS");

// Sets a flag for its lifetime and restores the value it had.
class TmvFlagScope {
 public:
  explicit TmvFlagScope(bool& AFlag) : FFlag(AFlag), FPrevious(AFlag) { FFlag = true; }
  ~TmvFlagScope() { FFlag = FPrevious; }
  TmvFlagScope(const TmvFlagScope&) = delete;
  TmvFlagScope& operator=(const TmvFlagScope&) = delete;

 private:
  bool& FFlag;
  bool FPrevious;
};

// Opens a chart element with its identifier.
void WriteChart(QXmlStreamWriter& AWriter, const QString& AElement, const QString& AIDName, int AID) {
  AWriter.writeStartElement(AElement);
  AWriter.writeAttribute(AIDName, QString::number(AID));
}

// The "Sharing" payload with one "SharedUser" per user id.
void WriteSharedUsers(QXmlStreamWriter& AWriter, const QStringList& AUserIDs) {
  AWriter.writeStartElement(QStringLiteral("Sharing"));
  for (const QString& id : AUserIDs) {
    AWriter.writeEmptyElement(QStringLiteral("SharedUser"));
    AWriter.writeAttribute(QStringLiteral("userID"), id);
  }
  AWriter.writeEndElement();
}

}  // namespace

QByteArray TmvVLS::SendText(const QString& ARequestText) {
  const TmvFlagScope waiting(FWaiting);
  const TmvFlagScope awaiting(FAwaitingReply);
  QByteArray reply;
  // The reply's progress in per cent, once its length is known: handed to the load
  // window on this thread (the transfer runs on a worker), each per cent once.
  int shown = -1;
  const TmvHttpTransport::TProgress progress = [this, &shown](qint64 AReceived, qint64 ATotal) {
    if (ATotal <= 0) return true;
    const int percent = int(qMin<qint64>(100, AReceived * 100 / ATotal));
    if (percent == shown) return true;
    shown = percent;
    if (QThread::currentThread() == thread()) {
      ShowReplyPercent(percent);
    } else {
      QMetaObject::invokeMethod(this, [this, percent] { ShowReplyPercent(percent); }, Qt::QueuedConnection);
    }
    return true;
  };
  // The reply may carry every vessel of the user: it is unwrapped under the
  // vessel-list reply's caps. A reply that cannot be unwrapped the communicator
  // tells, unless this user action told a failure already.
  const bool toldBefore = FCommunicator->DamageToldBefore;
  FCommunicator->DamageToldBefore = FDamagedTold;
  const auto restore = qScopeGuard([this, toldBefore] { FCommunicator->DamageToldBefore = toldBefore; });
  tmOnlineCall::RunWaiting([&] {
    reply = FSendData ? FSendData(ARequestText).toUtf8()
                      : FCommunicator->SendDataUtf8(ARequestText, tmBoundedInput::TtmeInputKind::ikVesselReply,
                                                    progress);
  });
  return reply;
}

void TmvVLS::ShowDamaged(const QString& AReason) {
  TtmLog::Warn(QStringLiteral("The vessel-list service's reply cannot be used: %1").arg(AReason),
               kVesselServiceSource);
  if (FDamagedTold) return;
  FDamagedTold = InUserAction();
  ItmOnlineUI::Current().ShowMessageBox(QLatin1String(TmvCommunicator::kDamagedMessage), ItmOnlineUI::kError);
}

void TmvVLS::ShowTransferFailed(const QString& AMethod, const QString& AReason) {
  TtmLog::Warn(QStringLiteral("\"%1\" got no reply from the vessel-list service: %2").arg(AMethod, AReason),
               kVesselServiceSource);
  if (FDamagedTold || FCommunicator->SilentMode) return;
  FDamagedTold = InUserAction();
  const TmvFlagScope waiting(FWaiting);  // no request while the box is up
  ItmOnlineUI::Current().ShowMessageBox(QLatin1String(TmvCommunicator::kDamagedMessage), ItmOnlineUI::kError);
}

void TmvVLS::ShowResponse() {
  const mvURL::TmvResponseMessage message = mvURL::ResponseMessage(FResponseCode, FErrMsg);
  if (!message.Show) return;
  const TmvFlagScope waiting(FWaiting);
  ItmOnlineUI::Current().ShowMessageBox(message.Text, message.Kind);
}

TmvVLS::TmvVLSReply TmvVLS::Request(const QString& AMethod, const TPayload& APayload, TmvReplyElement& AReply,
                                    bool AKeepText) {
  FResponseString.clear();
  if (!FCommunicator) {
    TtmLog::Warn(QStringLiteral("No communicator: \"%1\" is not sent.").arg(AMethod), kVesselServiceSource);
    return TmvVLSReply::vrNoReply;
  }
  const QString text = FCommunicator->RequestText(AMethod, false, false, 0, false, false, {}, APayload);
  // The reply is read from its bytes; its text is kept when asked (a list's reply
  // would take twice the bytes' size as text).
  const QByteArray bytes = SendText(text);
  if (AKeepText) FResponseString = QString::fromUtf8(bytes);
  if (bytes.isEmpty()) {
    // Larger than the largest list: told as such. A reply that could not be
    // unwrapped the communicator has told; any other failure (the transfer, an empty
    // reply) is told here, the list and the records left as they are.
    if (!FSendData && FCommunicator->LastReplyTooLarge()) {
      ShowTooLarge(0, false);
      return TmvVLSReply::vrTooLarge;
    }
    if (!FSendData && FCommunicator->LastFailureTold()) {
      FDamagedTold = FDamagedTold || (InUserAction() && !FCommunicator->SilentMode);
      return TmvVLSReply::vrNoReply;
    }
    QString reason = FSendData ? QStringLiteral("No reply came.") : FCommunicator->LastFailure();
    if (reason.isEmpty()) reason = QStringLiteral("The request was not sent: another one of the communicator runs.");
    ShowTransferFailed(AMethod, reason);
    return TmvVLSReply::vrNoReply;
  }
  TmvReplyElement root;
  QString error;
  int charts = 0;
  const bool read = mvVesselInput::ReadVesselReply(bytes, root, &error, &charts);
  if (!read && (charts > tmBoundedInput::kMaxVesselListVessels || tmBoundedInput::IsOverCap(error))) {
    TtmLog::Warn(QStringLiteral("The vessel-list service's reply is refused: %1").arg(error), kVesselServiceSource);
    if (charts > tmBoundedInput::kMaxVesselListVessels) {
      ShowTooLarge(tmBoundedInput::kMaxVesselListVessels, true);
    } else {
      ShowTooLarge(0, false);
    }
    return TmvVLSReply::vrTooLarge;
  }
  if (!read) {
    ShowDamaged(error);
    return TmvVLSReply::vrDamaged;
  }
  bool numeric = false;
  const int code = root.Attribute(QStringLiteral("code")).trimmed().toInt(&numeric);
  const QString message = root.Attribute(QStringLiteral("message"));
  if (!numeric || message.size() > TmvCommunicator::kMaxMessageLength) {
    ShowDamaged(numeric ? QStringLiteral("the message is too long") : QStringLiteral("the code is no number"));
    return TmvVLSReply::vrDamaged;
  }
  FResponseCode = code;
  FErrMsg = message;
  ShowResponse();
  AReply = std::move(root);
  if (code == 100) return TmvVLSReply::vrSuccess;
  if (code == 224) {
    // The session is gone: signed out without the sign-out event, and the
    // sign-in dialog offered once this operation has ended.
    if (FSignInModel) FSignInModel->SetConnected(false);
    FOfferSignIn = true;
  }
  return TmvVLSReply::vrRefused;
}

bool TmvVLS::AddVesselToServer(_VESSEL_RECORD_ARRAY& ARecords) {
  const TmvVLSOperation operation(*this);
  if (!operation.Started()) return false;
  // The own records, in array order; the n-th chart of the reply answers the
  // n-th of them.
  std::vector<std::size_t> sent;
  for (std::size_t i = 0; i < ARecords.size(); ++i)
    if (!ARecords[i].Linked) sent.push_back(i);
  TmvReplyElement reply;
  const TmvVLSReply state = Request(QStringLiteral("AddVessel"), [&](QXmlStreamWriter& w) {
    w.writeStartElement(QStringLiteral("VesselCharts"));
    for (std::size_t i : sent) {
      const _VESSEL_RECORD& record = ARecords[i];
      WriteChart(w, QStringLiteral("VesselChart"), QStringLiteral("vesselID"), record.ID);
      w.writeAttribute(QStringLiteral("vesselName"), mvVLSWire::NameText(record.MV));
      w.writeTextElement(QStringLiteral("XMLBody"), mvVLSWire::DocumentBody(record.XML));
      w.writeEndElement();
    }
    w.writeEndElement();
  }, reply);
  if (state != TmvVLSReply::vrSuccess) return false;
  _VESSEL_RECORD_ARRAY updated = ARecords;
  QString error;
  for (const TmvReplyElement& section : reply.Children) {
    if (section.Name != QLatin1String("VesselCharts")) continue;
    for (std::size_t n = 0; n < section.Children.size() && n < sent.size(); ++n) {
      const TmvReplyElement& chart = section.Children[n];
      _VESSEL_RECORD& record = updated[sent[n]];
      if (!mvVLSWire::ReadInteger(chart, QStringLiteral("vesselID"), record.ID, &error) ||
          !mvVLSWire::ReadUnixTime(chart, QStringLiteral("modified"), record.Modified, &error)) {
        ShowDamaged(error);
        return false;
      }
      mvVLSWire::ReadOwner(section, record);
    }
  }
  ARecords = std::move(updated);
  FChangeVesselInfo = true;
  return true;
}

bool TmvVLS::AddVesselToServer(_VESSEL_RECORD& ARecord) {
  _VESSEL_RECORD_ARRAY records{ARecord};
  const bool ok = AddVesselToServer(records);
  ARecord = records.front();
  FChangeVesselInfo = true;
  return ok;
}

bool TmvVLS::ModifyVesselToServer(_VESSEL_RECORD_ARRAY& ARecords, bool SaveXML) {
  const TmvVLSOperation operation(*this);
  if (!operation.Started()) return false;
  const auto writeSection = [&](QXmlStreamWriter& w, bool ALinked) {
    w.writeStartElement(ALinked ? QStringLiteral("LinkedVesselCharts") : QStringLiteral("VesselCharts"));
    for (const _VESSEL_RECORD& record : ARecords) {
      if (record.Linked != ALinked) continue;
      if (ALinked) {
        WriteChart(w, QStringLiteral("LinkedVesselChart"), QStringLiteral("linkedVesselID"), record.ID);
      } else {
        WriteChart(w, QStringLiteral("VesselChart"), QStringLiteral("vesselID"), record.ID);
        w.writeAttribute(QStringLiteral("vesselName"), mvVLSWire::NameText(record.MV));
      }
      // The body element is always there; it holds the document only when asked.
      w.writeStartElement(ALinked ? QStringLiteral("LinkedXMLBody") : QStringLiteral("XMLBody"));
      if (SaveXML) w.writeCharacters(mvVLSWire::DocumentBody(record.XML));
      w.writeEndElement();
      w.writeEndElement();
    }
    w.writeEndElement();
  };
  TmvReplyElement reply;
  if (Request(QStringLiteral("ModifyVessel"),
              [&](QXmlStreamWriter& w) {
                writeSection(w, false);
                writeSection(w, true);
              },
              reply) != TmvVLSReply::vrSuccess)
    return false;
  _VESSEL_RECORD_ARRAY updated = ARecords;
  QString error;
  for (const TmvReplyElement& section : reply.Children) {
    const bool linked = section.Name == QLatin1String("LinkedVesselCharts");
    if (!linked && section.Name != QLatin1String("VesselCharts")) continue;
    const QString idName = linked ? QStringLiteral("linkedVesselID") : QStringLiteral("vesselID");
    for (const TmvReplyElement& chart : section.Children) {
      int id = 0;
      if (!mvVLSWire::ReadInteger(chart, idName, id, &error)) {
        ShowDamaged(error);
        return false;
      }
      // The record of that ID and kind; a chart of an ID not sent changes nothing.
      const auto record = std::find_if(updated.begin(), updated.end(), [&](const _VESSEL_RECORD& r) {
        return r.ID == id && r.Linked == linked;
      });
      if (record == updated.end()) continue;
      if (!mvVLSWire::ReadUnixTime(chart, QStringLiteral("modified"), record->Modified, &error) ||
          !mvVLSWire::ReadBoolean(chart, QStringLiteral("deleted"), record->Deleted, &error)) {
        ShowDamaged(error);
        return false;
      }
      if (!linked) mvVLSWire::ReadOwner(section, *record);
    }
  }
  ARecords = std::move(updated);
  FChangeVesselInfo = true;
  return true;
}

bool TmvVLS::ModifyVesselToServer(_VESSEL_RECORD& ARecord, bool SaveXML) {
  _VESSEL_RECORD_ARRAY records{ARecord};
  const bool ok = ModifyVesselToServer(records, SaveXML);
  ARecord = records.front();
  FChangeVesselInfo = true;
  return ok;
}

bool TmvVLS::DeleteVesselToServer(int VesselID) {
  const TmvVLSOperation operation(*this);
  if (!operation.Started()) return false;
  TmvReplyElement reply;
  if (Request(QStringLiteral("DeleteVessel"),
              [&](QXmlStreamWriter& w) {
                w.writeStartElement(QStringLiteral("VesselCharts"));
                w.writeEmptyElement(QStringLiteral("VesselChart"));
                w.writeAttribute(QStringLiteral("vesselID"), QString::number(VesselID));
                w.writeEndElement();
              },
              reply) != TmvVLSReply::vrSuccess)
    return false;
  FChangeVesselInfo = true;
  return true;
}

bool TmvVLS::DeleteAllVesselToServer() {
  const TmvVLSOperation operation(*this);
  if (!operation.Started()) return false;
  TmvReplyElement reply;
  if (Request(QStringLiteral("DeleteAllMyVessel"), {}, reply) != TmvVLSReply::vrSuccess) return false;
  FChangeVesselInfo = true;
  return true;
}

bool TmvVLS::GetSharedVesselUsers(_VESSEL_SHARED_USER_ARRAY& AUsers) {
  const TmvVLSOperation operation(*this);
  if (!operation.Started()) return false;
  TmvReplyElement reply;
  if (Request(QStringLiteral("GetSharedVesselUsers"), {}, reply) != TmvVLSReply::vrSuccess) return false;
  if (reply.Children.empty()) return false;
  _VESSEL_SHARED_USER_ARRAY users;
  for (const TmvReplyElement& group : reply.Children) {
    for (const TmvReplyElement& user : group.Children) {
      users.push_back({user.Attribute(QStringLiteral("userID")), user.Attribute(QStringLiteral("name")),
                       user.Attribute(QStringLiteral("email")), user.Attribute(QStringLiteral("grant"))});
    }
  }
  AUsers = std::move(users);
  return true;
}

bool TmvVLS::ReleaseAllSharedVesselUsers() {
  const TmvVLSOperation operation(*this);
  if (!operation.Started()) return false;
  TmvReplyElement reply;
  return Request(QStringLiteral("ReleaseAllSharedVesselUsers"), {}, reply) == TmvVLSReply::vrSuccess;
}

bool TmvVLS::ReleaseSharedLinkedVesselUser(const QString& OwnerID) {
  if (OwnerID.trimmed().isEmpty()) return false;
  const TmvVLSOperation operation(*this);
  if (!operation.Started()) return false;
  TmvReplyElement reply;
  return Request(QStringLiteral("ReleaseLinkedVesselUsers"),
                 [&](QXmlStreamWriter& w) { WriteSharedUsers(w, {OwnerID}); },
                 reply) == TmvVLSReply::vrSuccess;
}

bool TmvVLS::ReleaseSharedVesselUsers(const QStringList& ACheckedCaptions) {
  if (ACheckedCaptions.isEmpty()) return false;
  const TmvVLSOperation operation(*this);
  if (!operation.Started()) return false;
  // "crew1 (Crew One, crew1@x.example) [Read Only]" names "crew1".
  QStringList ids;
  for (const QString& caption : ACheckedCaptions) {
    const qsizetype bracket = caption.indexOf(QLatin1Char('('));
    QString id = bracket < 0 ? QString() : caption.left(bracket);
    while (!id.isEmpty() && id.back().isSpace()) id.chop(1);
    ids << id;
  }
  TmvReplyElement reply;
  return Request(QStringLiteral("ReleaseSharedVesselUsers"),
                 [&](QXmlStreamWriter& w) { WriteSharedUsers(w, ids); }, reply) == TmvVLSReply::vrSuccess;
}

QString TmvVLS::ShareVesselForEMail(int Grant) {
  const TmvVLSOperation operation(*this);
  if (!operation.Started()) return {};
  TmvReplyElement reply;
  if (Request(QStringLiteral("GetVesselLinkCode"),
              [&](QXmlStreamWriter& w) {
                w.writeEmptyElement(QStringLiteral("Sharing"));
                if (Grant == 0) w.writeAttribute(QStringLiteral("grant"), QStringLiteral("R"));
                if (Grant == 1) w.writeAttribute(QStringLiteral("grant"), QStringLiteral("RW"));
              },
              reply) != TmvVLSReply::vrSuccess)
    return {};
  // The code is the text of the "Sharing" element that comes first in the reply:
  // the whole text of its first child element, or its first text.
  const TmvReplyElement* sharing = reply.FirstChildElement();
  if (reply.FirstChild != TmvReplyElement::TmvFirstChild::fcElement || !sharing ||
      sharing->Name != QLatin1String("Sharing"))
    return {};
  return sharing->FirstChildText;
}
