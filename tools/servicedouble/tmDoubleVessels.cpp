#include "tmDoubleVessels.h"

#include "common/text/mvUtils.h"
#include "common/text/tmBoundedInput.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamWriter>

#include <algorithm>

namespace tmservicedouble {

namespace {

constexpr int kRefused = 250;
constexpr qint64 kCodeLifetime = 7 * 24 * 3600;
const QString kSharePath = QStringLiteral("/myaccount/linkvoyage");

using TWriter = std::function<void(QXmlStreamWriter&)>;

QString VesselReply(int ACode, const QString& AMessage, const TWriter& ABody = {}) {
  QString text;
  QXmlStreamWriter w(&text);
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("reply"));
  w.writeAttribute(QStringLiteral("code"), QString::number(ACode));
  w.writeAttribute(QStringLiteral("message"), AMessage);
  if (ABody) ABody(w);
  w.writeEndElement();
  w.writeEndDocument();
  return text;
}

// Owner name and e-mail made from the user id.
QString OwnerName(const QString& AUserID) {
  const qsizetype at = AUserID.indexOf(QLatin1Char('@'));
  return at > 0 ? AUserID.left(at) : AUserID;
}

QString OwnerMail(const QString& AUserID) {
  return AUserID.contains(QLatin1Char('@')) ? AUserID : AUserID + QStringLiteral("@service-double.example");
}

void WriteOwner(QXmlStreamWriter& w, const QString& AUserID) {
  w.writeAttribute(QStringLiteral("userID"), AUserID);
  w.writeAttribute(QStringLiteral("userName"), mvUtils::EncodeBase64Text(OwnerName(AUserID)));
  w.writeAttribute(QStringLiteral("phone"), QString());
  w.writeAttribute(QStringLiteral("email"), OwnerMail(AUserID));
}

// The vessel document carried by a body element (Base64 of its UTF-8 bytes).
QString BodyDocument(const QDomElement& ABody) {
  return QString::fromUtf8(mvUtils::DecodeBase64ToBytes(ABody.text()));
}

// The vessel's name as its document holds it ("MV", Base64); empty when none.
QString DocumentName(const QString& ADocument) {
  QDomDocument document;
  if (!tmBoundedInput::LoadXML(ADocument, tmBoundedInput::TtmeInputKind::ikDocument, document)) return {};
  return mvUtils::DecodeBase64Text(document.documentElement().firstChildElement(QStringLiteral("MV")).text());
}

// The id and modification time of each chart a request lists.
QMap<int, qint64> Listed(const QDomElement& ARequest, const QString& ASection, const QString& AIDName) {
  QMap<int, qint64> listed;
  for (QDomElement chart = ARequest.firstChildElement(ASection).firstChildElement(); !chart.isNull();
       chart = chart.nextSiblingElement())
    listed.insert(chart.attribute(AIDName).toInt(), chart.attribute(QStringLiteral("modified")).toLongLong());
  return listed;
}

QString Html(const QString& ATitle, const QString& ABody) {
  return QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
             "<body><h1>%1</h1>%2</body></html>")
      .arg(ATitle.toHtmlEscaped(), ABody);
}

QString GrantText(const QString& AGrant) {
  return AGrant == QLatin1String("RW") ? QStringLiteral("read and write") : QStringLiteral("read only");
}

}  // namespace

TDoubleVesselStore::TDoubleVesselStore() : Clock([] { return QDateTime::currentSecsSinceEpoch(); }) {}

bool TDoubleVesselStore::IsVesselMethod(const QString& AMethod) {
  static const QStringList methods = {
      QStringLiteral("AddVessel"),           QStringLiteral("ModifyVessel"),
      QStringLiteral("DeleteVessel"),        QStringLiteral("DeleteAllMyVessel"),
      QStringLiteral("GetMyModifiedVessel"), QStringLiteral("GetSharedVesselUsers"),
      QStringLiteral("ReleaseAllSharedVesselUsers"), QStringLiteral("ReleaseLinkedVesselUsers"),
      QStringLiteral("ReleaseSharedVesselUsers"),    QStringLiteral("GetVesselLinkCode")};
  return methods.contains(AMethod);
}

bool TDoubleVesselStore::Open(const QString& AFile, QString& AError) {
  std::lock_guard<std::mutex> lock(FMutex);
  FFile = AFile;
  QFile file(AFile);
  if (!file.exists()) return true;
  if (!file.open(QIODevice::ReadOnly)) {
    AError = file.errorString();
    return false;
  }
  QJsonParseError error;
  const QJsonObject store = QJsonDocument::fromJson(file.readAll(), &error).object();
  if (error.error != QJsonParseError::NoError) {
    AError = error.errorString();
    return false;
  }
  FNextID = qMax(1, store.value(QStringLiteral("nextId")).toInt(1));
  for (const QJsonValue& value : store.value(QStringLiteral("vessels")).toArray()) {
    const QJsonObject v = value.toObject();
    FVessels.push_back({v.value(QStringLiteral("id")).toInt(), v.value(QStringLiteral("owner")).toString(),
                        v.value(QStringLiteral("name")).toString(), v.value(QStringLiteral("document")).toString(),
                        qint64(v.value(QStringLiteral("created")).toDouble()),
                        qint64(v.value(QStringLiteral("modified")).toDouble())});
    FNextID = qMax(FNextID, FVessels.back().ID + 1);
  }
  for (const QJsonValue& value : store.value(QStringLiteral("shares")).toArray()) {
    const QJsonObject s = value.toObject();
    FShares.push_back({s.value(QStringLiteral("owner")).toString(), s.value(QStringLiteral("user")).toString(),
                       s.value(QStringLiteral("grant")).toString()});
  }
  for (const QJsonValue& value : store.value(QStringLiteral("codes")).toArray()) {
    const QJsonObject c = value.toObject();
    FCodes.push_back({c.value(QStringLiteral("code")).toString(), c.value(QStringLiteral("owner")).toString(),
                      c.value(QStringLiteral("grant")).toString(), qint64(c.value(QStringLiteral("expires")).toDouble())});
  }
  return true;
}

void TDoubleVesselStore::Save() {
  if (FFile.isEmpty()) return;
  QJsonArray vessels;
  for (const TVessel& v : FVessels) {
    vessels.append(QJsonObject{{QStringLiteral("id"), v.ID},
                               {QStringLiteral("owner"), v.Owner},
                               {QStringLiteral("name"), v.Name},
                               {QStringLiteral("document"), v.Document},
                               {QStringLiteral("created"), double(v.Created)},
                               {QStringLiteral("modified"), double(v.Modified)}});
  }
  QJsonArray shares;
  for (const TShare& s : FShares)
    shares.append(QJsonObject{{QStringLiteral("owner"), s.Owner}, {QStringLiteral("user"), s.User},
                              {QStringLiteral("grant"), s.Grant}});
  QJsonArray codes;
  for (const TCode& c : FCodes)
    codes.append(QJsonObject{{QStringLiteral("code"), c.Code}, {QStringLiteral("owner"), c.Owner},
                             {QStringLiteral("grant"), c.Grant}, {QStringLiteral("expires"), double(c.Expires)}});
  const QJsonObject store{{QStringLiteral("nextId"), FNextID},
                          {QStringLiteral("vessels"), vessels},
                          {QStringLiteral("shares"), shares},
                          {QStringLiteral("codes"), codes}};
  QSaveFile file(FFile);
  if (file.open(QIODevice::WriteOnly)) {
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(store).toJson());
    file.commit();
  }
}

TDoubleVesselStore::TVessel* TDoubleVesselStore::FindVessel(int AID) {
  const auto found = std::find_if(FVessels.begin(), FVessels.end(), [&](const TVessel& v) { return v.ID == AID; });
  return found == FVessels.end() ? nullptr : &*found;
}

const TDoubleVesselStore::TShare* TDoubleVesselStore::FindShare(const QString& AOwner, const QString& AUser) const {
  const auto found = std::find_if(FShares.begin(), FShares.end(),
                                  [&](const TShare& s) { return s.Owner == AOwner && s.User == AUser; });
  return found == FShares.end() ? nullptr : &*found;
}

const TDoubleVesselStore::TCode* TDoubleVesselStore::FindCode(const QString& ACode) const {
  const qint64 now = Now();
  const auto found = std::find_if(FCodes.begin(), FCodes.end(), [&](const TCode& c) {
    return c.Code.compare(ACode.trimmed(), Qt::CaseInsensitive) == 0 && c.Expires > now;
  });
  return found == FCodes.end() ? nullptr : &*found;
}

qint64 TDoubleVesselStore::Touch(qint64 AModified) const { return qMax(Now(), AModified + 1); }

int TDoubleVesselStore::AddVessel(const QString& AUserID, const QString& AName, const QString& ADocument) {
  std::lock_guard<std::mutex> lock(FMutex);
  const qint64 now = Now();
  FVessels.push_back({FNextID++, AUserID, AName, ADocument, now, now});
  Save();
  return FVessels.back().ID;
}

int TDoubleVesselStore::AddVessels(const QString& AUserID, const QList<QPair<QString, QString>>& ANamesAndDocuments) {
  std::lock_guard<std::mutex> lock(FMutex);
  const qint64 now = Now();
  for (const auto& vessel : ANamesAndDocuments) FVessels.push_back({FNextID++, AUserID, vessel.first, vessel.second, now, now});
  Save();
  return FNextID - 1;
}

QStringList TDoubleVesselStore::VesselNames(const QString& AUserID) const {
  std::lock_guard<std::mutex> lock(FMutex);
  QStringList names;
  for (const TVessel& v : FVessels)
    if (v.Owner == AUserID) names << v.Name;
  return names;
}

QString TDoubleVesselStore::Answer(const QString& AUserID, const QString& AMethod, const QDomElement& ARequest) {
  std::lock_guard<std::mutex> lock(FMutex);
  if (AMethod == QLatin1String("AddVessel")) return AddVessels(AUserID, ARequest);
  if (AMethod == QLatin1String("ModifyVessel")) return ModifyVessels(AUserID, ARequest);
  if (AMethod == QLatin1String("DeleteVessel")) return DeleteVessel(AUserID, ARequest);
  if (AMethod == QLatin1String("GetMyModifiedVessel")) return ModifiedVessels(AUserID, ARequest);
  if (AMethod == QLatin1String("GetSharedVesselUsers")) return SharedUsers(AUserID);
  if (AMethod == QLatin1String("GetVesselLinkCode")) return LinkCode(AUserID, ARequest);
  if (AMethod == QLatin1String("DeleteAllMyVessel")) {
    std::erase_if(FVessels, [&](const TVessel& v) { return v.Owner == AUserID; });
  } else if (AMethod == QLatin1String("ReleaseAllSharedVesselUsers")) {
    std::erase_if(FShares, [&](const TShare& s) { return s.Owner == AUserID; });
  } else {
    // Release the user's own share of another owner's vessels, or the shares
    // the user gave.
    const bool linked = AMethod == QLatin1String("ReleaseLinkedVesselUsers");
    for (QDomElement user = ARequest.firstChildElement(QStringLiteral("Sharing")).firstChildElement();
         !user.isNull(); user = user.nextSiblingElement()) {
      const QString id = user.attribute(QStringLiteral("userID"));
      if (linked)
        Release(id, AUserID);
      else
        Release(AUserID, id);
    }
  }
  Save();
  return VesselReply(100, QString());
}

void TDoubleVesselStore::Release(const QString& AOwner, const QString& AUser) {
  std::erase_if(FShares, [&](const TShare& s) { return s.Owner == AOwner && s.User == AUser; });
}

QString TDoubleVesselStore::AddVessels(const QString& AUserID, const QDomElement& ARequest) {
  const qint64 now = Now();
  std::vector<int> added;
  for (QDomElement chart = ARequest.firstChildElement(QStringLiteral("VesselCharts")).firstChildElement();
       !chart.isNull(); chart = chart.nextSiblingElement()) {
    FVessels.push_back({FNextID++, AUserID, mvUtils::DecodeBase64Text(chart.attribute(QStringLiteral("vesselName"))),
                        BodyDocument(chart.firstChildElement(QStringLiteral("XMLBody"))), now, now});
    added.push_back(FVessels.back().ID);
  }
  Save();
  return VesselReply(100, QString(), [&](QXmlStreamWriter& w) {
    w.writeStartElement(QStringLiteral("VesselCharts"));
    WriteOwner(w, AUserID);
    for (int id : added) {
      w.writeEmptyElement(QStringLiteral("VesselChart"));
      w.writeAttribute(QStringLiteral("vesselID"), QString::number(id));
      w.writeAttribute(QStringLiteral("modified"), QString::number(now));
    }
    w.writeEndElement();
  });
}

QString TDoubleVesselStore::ModifyVessels(const QString& AUserID, const QDomElement& ARequest) {
  struct TDone {
    int ID;
    qint64 Modified;
    bool Deleted;
  };
  std::vector<TDone> own;
  std::vector<TDone> linked;
  QStringList refusals;
  for (QDomElement chart = ARequest.firstChildElement(QStringLiteral("VesselCharts")).firstChildElement();
       !chart.isNull(); chart = chart.nextSiblingElement()) {
    TVessel* vessel = FindVessel(chart.attribute(QStringLiteral("vesselID")).toInt());
    if (!vessel) {
      own.push_back({chart.attribute(QStringLiteral("vesselID")).toInt(), 0, true});
      continue;
    }
    if (vessel->Owner != AUserID) {
      refusals << QStringLiteral("The vessel \"%1\" is not yours.").arg(vessel->Name);
      continue;
    }
    const QDomElement body = chart.firstChildElement(QStringLiteral("XMLBody"));
    if (!body.text().trimmed().isEmpty()) vessel->Document = BodyDocument(body);
    vessel->Name = mvUtils::DecodeBase64Text(chart.attribute(QStringLiteral("vesselName")));
    vessel->Modified = Touch(vessel->Modified);
    own.push_back({vessel->ID, vessel->Modified, false});
  }
  for (QDomElement chart = ARequest.firstChildElement(QStringLiteral("LinkedVesselCharts")).firstChildElement();
       !chart.isNull(); chart = chart.nextSiblingElement()) {
    const int id = chart.attribute(QStringLiteral("linkedVesselID")).toInt();
    TVessel* vessel = FindVessel(id);
    const TShare* share = vessel ? FindShare(vessel->Owner, AUserID) : nullptr;
    if (!share) {
      linked.push_back({id, 0, true});
      continue;
    }
    if (share->Grant != QLatin1String("RW")) {
      refusals << QStringLiteral("The vessel \"%1\" is shared with you read only.").arg(vessel->Name);
      continue;
    }
    const QDomElement body = chart.firstChildElement(QStringLiteral("LinkedXMLBody"));
    if (!body.text().trimmed().isEmpty()) {
      vessel->Document = BodyDocument(body);
      if (const QString name = DocumentName(vessel->Document); !name.isEmpty()) vessel->Name = name;
    }
    vessel->Modified = Touch(vessel->Modified);
    linked.push_back({id, vessel->Modified, false});
  }
  Save();
  return VesselReply(refusals.isEmpty() ? 100 : kRefused, refusals.join(QLatin1Char('\n')), [&](QXmlStreamWriter& w) {
    for (const bool isLinked : {false, true}) {
      w.writeStartElement(isLinked ? QStringLiteral("LinkedVesselCharts") : QStringLiteral("VesselCharts"));
      if (!isLinked) WriteOwner(w, AUserID);
      for (const TDone& done : isLinked ? linked : own) {
        w.writeEmptyElement(isLinked ? QStringLiteral("LinkedVesselChart") : QStringLiteral("VesselChart"));
        w.writeAttribute(isLinked ? QStringLiteral("linkedVesselID") : QStringLiteral("vesselID"),
                         QString::number(done.ID));
        w.writeAttribute(QStringLiteral("modified"), QString::number(done.Modified));
        w.writeAttribute(QStringLiteral("deleted"), done.Deleted ? QStringLiteral("true") : QStringLiteral("false"));
      }
      w.writeEndElement();
    }
  });
}

QString TDoubleVesselStore::DeleteVessel(const QString& AUserID, const QDomElement& ARequest) {
  QStringList refusals;
  for (QDomElement chart = ARequest.firstChildElement(QStringLiteral("VesselCharts")).firstChildElement();
       !chart.isNull(); chart = chart.nextSiblingElement()) {
    const TVessel* vessel = FindVessel(chart.attribute(QStringLiteral("vesselID")).toInt());
    if (!vessel) continue;  // gone already
    if (vessel->Owner != AUserID) {
      refusals << QStringLiteral("Only its owner can delete the vessel \"%1\".").arg(vessel->Name);
      continue;
    }
    const int id = vessel->ID;
    std::erase_if(FVessels, [&](const TVessel& v) { return v.ID == id; });
  }
  Save();
  return VesselReply(refusals.isEmpty() ? 100 : kRefused, refusals.join(QLatin1Char('\n')));
}

QString TDoubleVesselStore::ModifiedVessels(const QString& AUserID, const QDomElement& ARequest) const {
  const QMap<int, qint64> listedOwn = Listed(ARequest, QStringLiteral("VesselCharts"), QStringLiteral("vesselID"));
  const QMap<int, qint64> listedLinked =
      Listed(ARequest, QStringLiteral("LinkedVesselCharts"), QStringLiteral("linkedVesselID"));
  const bool sharing = std::any_of(FShares.begin(), FShares.end(), [&](const TShare& s) { return s.Owner == AUserID; });
  const auto writeChart = [&](QXmlStreamWriter& w, const TVessel& v, bool ALinked) {
    w.writeStartElement(ALinked ? QStringLiteral("LinkedVesselChart") : QStringLiteral("VesselChart"));
    w.writeAttribute(ALinked ? QStringLiteral("linkedVesselID") : QStringLiteral("vesselID"), QString::number(v.ID));
    w.writeAttribute(QStringLiteral("deleted"), QStringLiteral("false"));
    w.writeAttribute(QStringLiteral("vesselName"), mvUtils::EncodeBase64Text(v.Name));
    w.writeAttribute(QStringLiteral("created"), QString::number(v.Created));
    w.writeAttribute(QStringLiteral("modified"), QString::number(v.Modified));
    if (!ALinked) w.writeAttribute(QStringLiteral("shared"), sharing ? QStringLiteral("true") : QStringLiteral("false"));
    w.writeCharacters(QString::fromLatin1(mvUtils::EncodeBase64UTF8(v.Document)));
    w.writeEndElement();
  };
  const auto writeDeleted = [](QXmlStreamWriter& w, int AID, bool ALinked) {
    w.writeEmptyElement(ALinked ? QStringLiteral("LinkedVesselChart") : QStringLiteral("VesselChart"));
    w.writeAttribute(ALinked ? QStringLiteral("linkedVesselID") : QStringLiteral("vesselID"), QString::number(AID));
    w.writeAttribute(QStringLiteral("deleted"), QStringLiteral("true"));
  };
  const auto changed = [](const QMap<int, qint64>& AListed, const TVessel& v) {
    return !AListed.contains(v.ID) || AListed.value(v.ID) != v.Modified;
  };
  return VesselReply(100, QString(), [&](QXmlStreamWriter& w) {
    w.writeStartElement(QStringLiteral("VesselCharts"));
    WriteOwner(w, AUserID);
    // Sets: a request may list tens of thousands of vessels.
    QSet<int> held;
    for (const TVessel& v : FVessels) {
      if (v.Owner != AUserID) continue;
      held.insert(v.ID);
      if (changed(listedOwn, v)) writeChart(w, v, false);
    }
    for (int id : listedOwn.keys())
      if (!held.contains(id)) writeDeleted(w, id, false);
    w.writeEndElement();
    QSet<int> shared;
    for (const TShare& share : FShares) {
      if (share.User != AUserID) continue;
      w.writeStartElement(QStringLiteral("LinkedVesselCharts"));
      WriteOwner(w, share.Owner);
      w.writeAttribute(QStringLiteral("grant"), share.Grant);
      for (const TVessel& v : FVessels) {
        if (v.Owner != share.Owner) continue;
        shared.insert(v.ID);
        if (changed(listedLinked, v)) writeChart(w, v, true);
      }
      w.writeEndElement();
    }
    QList<int> gone;
    for (int id : listedLinked.keys())
      if (!shared.contains(id)) gone << id;
    if (gone.isEmpty()) return;
    // Vessels no longer shared with the user, under no owner.
    w.writeStartElement(QStringLiteral("LinkedVesselCharts"));
    for (int id : gone) writeDeleted(w, id, true);
    w.writeEndElement();
  });
}

QString TDoubleVesselStore::SharedUsers(const QString& AUserID) const {
  return VesselReply(100, QString(), [&](QXmlStreamWriter& w) {
    bool open = false;
    for (const TShare& share : FShares) {
      if (share.Owner != AUserID) continue;
      if (!open) w.writeStartElement(QStringLiteral("Sharing"));
      open = true;
      w.writeEmptyElement(QStringLiteral("SharedUser"));
      w.writeAttribute(QStringLiteral("userID"), share.User);
      w.writeAttribute(QStringLiteral("name"), OwnerName(share.User));
      w.writeAttribute(QStringLiteral("email"), OwnerMail(share.User));
      w.writeAttribute(QStringLiteral("grant"), share.Grant);
    }
    if (open) w.writeEndElement();
  });
}

QString TDoubleVesselStore::LinkCode(const QString& AUserID, const QDomElement& ARequest) {
  static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
  QString code;
  do {
    code.clear();
    for (int i = 0; i < 8; ++i) code += alphabet.at(int(QRandomGenerator::global()->bounded(alphabet.size())));
  } while (FindCode(code));
  const QString asked = ARequest.firstChildElement(QStringLiteral("Sharing")).attribute(QStringLiteral("grant"));
  const qint64 now = Now();
  std::erase_if(FCodes, [&](const TCode& c) { return c.Expires <= now; });
  FCodes.push_back({code, AUserID, asked == QLatin1String("RW") ? asked : QStringLiteral("R"), now + kCodeLifetime});
  Save();
  return VesselReply(100, QString(), [&](QXmlStreamWriter& w) { w.writeTextElement(QStringLiteral("Sharing"), code); });
}

TDoubleVesselStore::TPage TDoubleVesselStore::SharePage(const QString& ACode) const {
  std::lock_guard<std::mutex> lock(FMutex);
  const TCode* code = FindCode(ACode);
  if (!code)
    return {404, Html(QStringLiteral("Shared vessel list"),
                      QStringLiteral("<p>This share link is not valid or has expired.</p>"))};
  return {200, Html(QStringLiteral("Shared vessel list"),
                    QStringLiteral("<p>%1 shares the vessel list with you, %2.</p>"
                                   "<form method=\"post\" action=\"%3\">"
                                   "<input type=\"hidden\" name=\"code\" value=\"%4\">"
                                   "<label>Your user id <input name=\"userid\"></label> "
                                   "<button type=\"submit\">Link</button></form>")
                        .arg(code->Owner.toHtmlEscaped(), GrantText(code->Grant), kSharePath,
                             code->Code.toHtmlEscaped()))};
}

TDoubleVesselStore::TPage TDoubleVesselStore::LinkByCode(const QString& ACode, const QString& AUserID) {
  std::lock_guard<std::mutex> lock(FMutex);
  const QString title = QStringLiteral("Shared vessel list");
  const TCode* code = FindCode(ACode);
  const QString user = AUserID.trimmed();
  if (!code) return {404, Html(title, QStringLiteral("<p>This share link is not valid or has expired.</p>"))};
  if (user.isEmpty()) return {400, Html(title, QStringLiteral("<p>Please type your user id.</p>"))};
  if (user == code->Owner) return {400, Html(title, QStringLiteral("<p>This is your own vessel list.</p>"))};
  const QString owner = code->Owner;
  const QString grant = code->Grant;
  Release(owner, user);
  FShares.push_back({owner, user, grant});
  Save();
  return {200, Html(title, QStringLiteral("<p>The vessel list of %1 is linked to %2 (%3). It comes in at the next "
                                          "sign-in.</p>")
                               .arg(owner.toHtmlEscaped(), user.toHtmlEscaped(), GrantText(grant)))};
}

}  // namespace tmservicedouble
