/*
 * Keeps a route as text and treats the legs in FItems as a cache of it. SetText only marks the
 * cache stale; Count and GetItem refill it on demand through EnsureLegs, while most operations
 * call ParseText themselves and so start from the text. CommunicateDistance and InsertCanal go the
 * other way and rebuild the text from the legs, after which both agree again. Any new code that
 * changes FText or FItems has to keep FLegsStale in step.
 */
#include "tmDistance.h"

#include "common/crypto/RC4.h"
#include "common/runtime/tmLog.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvUtils.h"
#include "platform/tmAnsiCodePage.h"

#include <QDomDocument>
#include <QFile>

namespace {

const QString kDistanceSource = QStringLiteral("TtmDistance");
// Compared with the raw bytes before any deciphering, so the match is exact: a declaration with
// single quotes would be treated as enciphered.
constexpr char kPlainXMLStart[] = "<?xml version=\"1.0\"";
// Matches a root tag without attributes, as BuildRDMLText writes it. ParseInto and SetByteArray
// both decide the kind of text by it, so they must go on using the same mark.
constexpr char kRDMLMark[] = "<RDML>";

// GetByteArray and SetByteArray must share this key, or stored routes can no longer be read.
// Hand-off files use a different one.
QByteArray RouteKey() {
  return tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkRouteStoredForm);
}

// Reads the legs of a route text into AData: RDML when the text holds "<RDML>",
// else a service reply. False for an empty text or one that cannot be read.
bool ParseInto(const QString& AText, TDistanceData& AData) {
  if (AText.isEmpty()) return false;
  QDomDocument document;
  QString error;
  if (!mvUtils::TryLoadXMLDocumentFromText(AText, document, &error)) {
    TtmLog::Warn(QStringLiteral("The route text is no XML document: %1").arg(error), kDistanceSource);
    return false;
  }
  // When AData is a TtmDistance, a successful import calls its LegsChanged, which clears the stale
  // flag.
  return AText.contains(QLatin1String(kRDMLMark)) ? AData.ImportResponseRDML(document)
                                                   : AData.ImportResponseXML(document);
}

// The canal routing point names of the flags that are set.
QStringList CanalPoints(const TtmrCanal& ACanal) {
  QStringList names;
  if (ACanal.IsSuez) names << TtmDistance::SuezRoutingPoint();
  if (ACanal.IsPanama) names << TtmDistance::PanamaRoutingPoint();
  if (ACanal.IsKiel) names << TtmDistance::KielRoutingPoint();
  return names;
}

// The section's ports become its first and last named waypoints (kept when none is
// named).
void NameSectionPorts(_DISTANCE_DATA& ASection) {
  const _WAYPOINT* first = nullptr;
  const _WAYPOINT* last = nullptr;
  // With the names "", "ROTTERDAM", "", "KIEL CANAL (RP)" the ports become ROTTERDAM and KIEL
  // CANAL (RP). A single named point gives both ports the same name.
  for (const _WAYPOINT& p : ASection.WayPoints) {
    if (p.Name.isEmpty()) continue;
    if (!first) first = &p;
    last = &p;
  }
  if (first) ASection.FromPort = first->Name;
  if (last) ASection.ToPort = last->Name;
}

// A waypoint as the route document carries it on: id, name and position.
_WAYPOINT DocumentPoint(const _WAYPOINT& APoint) {
  // Seca and Seq are not carried over to the sections InsertCanal makes.
  _WAYPOINT p;
  p.ID = APoint.ID;
  p.Name = APoint.Name;
  p.Longitude = APoint.Longitude;
  p.Latitude = APoint.Latitude;
  return p;
}

}  // namespace

TtmDistanceObject::TFactory TtmDistance::Factory() {
  return [] { return std::make_unique<TtmDistance>(); };
}

const QString& TtmDistance::SuezRoutingPoint() {
  static const QString name = QStringLiteral("SUEZ CANAL (RP)");
  return name;
}

const QString& TtmDistance::PanamaRoutingPoint() {
  static const QString name = QStringLiteral("PANAMA CANAL (RP)");
  return name;
}

const QString& TtmDistance::KielRoutingPoint() {
  static const QString name = QStringLiteral("KIEL CANAL (RP)");
  return name;
}

bool TtmDistance::ParseText() { return ParseInto(FText, *this); }

void TtmDistance::EnsureLegs() const {
  if (!FLegsStale) return;
  // The legs are a cache of the text; route objects are never defined const.
  auto* self = const_cast<TtmDistance*>(this);
  // Cleared before parsing, so an unreadable text is tried once and not again on each Count or
  // GetItem. The legs are emptied then, as ParseText alone would keep those of the earlier text.
  self->FLegsStale = false;
  if (!self->ParseText()) self->FItems.clear();
}

int TtmDistance::Count() const {
  EnsureLegs();
  return TDistanceData::Count();
}

_DISTANCE_DATA TtmDistance::GetItem(int AIndex) const {
  EnsureLegs();
  return TDistanceData::GetItem(AIndex);
}

QByteArray TtmDistance::GetByteArray() const {
  if (FText.isEmpty()) return {};
  return RC4::RC4Crypt(RouteKey(), tmplatform::StringToAnsi(FText));
}

bool TtmDistance::SetByteArray(const QByteArray& AValue) {
  if (AValue.isEmpty()) return true;
  const QByteArray plain =
      AValue.startsWith(kPlainXMLStart) ? AValue : RC4::RC4Crypt(RouteKey(), AValue);
  const QString text = tmplatform::AnsiToString(plain);
  // True here means only that the mark was found. If the XML turns out to be malformed, that shows
  // later as a route without legs.
  if (text.contains(QLatin1String(kRDMLMark))) {
    // RDML is read into legs when first needed.
    SetText(text);
    return true;
  }
  // A stored service reply is read at once; bytes that hold no route leave the
  // object as it was.
  TDistanceData legs;
  if (!ParseInto(text, legs)) {
    TtmLog::Warn(QStringLiteral("The stored route bytes hold no route."), kDistanceSource);
    return false;
  }
  // Assigned directly because SetText would mark the legs stale, although they are copied in on
  // the next line. The cast copies just the base part: legs, total and crossSECA.
  FText = text;
  static_cast<TDistanceData&>(*this) = legs;
  FLegsStale = false;
  return true;
}

bool TtmDistance::ChangeDistance() {
  if (FText.isEmpty()) return false;
  FDistanceType = TtmeDistanceType::tmeDtChangeDistance;
  return ParseText();
}

bool TtmDistance::CommunicateDistance() {
  // The legs must be current before this call: RDMLString writes FItems as they are, without
  // EnsureLegs. Since RDML holds no distances, a later ParseText sets the total to 0.
  FText = RDMLString();
  FLegsStale = false;
  FDistanceType = TtmeDistanceType::tmeDtCommunicateDistance;
  return true;
}

bool TtmDistance::ExportDistance(const QString& ASSOID) {
  if (ASSOID.isEmpty()) return false;
  FDistanceType = TtmeDistanceType::tmeDtToDistance;
  // Parsing comes first, so the file is made from the current text and nothing is written when
  // that text cannot be read.
  return ParseText() && SaveToRDMLEx(TSavePCType::spctTY, ASSOID);
}

bool TtmDistance::ImportDistance(const QString& ARDMLPath) {
  if (ARDMLPath.isEmpty() || !QFile::exists(ARDMLPath)) return false;
  TDistanceData imported;
  // The result can be ignored: a failed read leaves the new object without legs, which the Count
  // test below catches.
  imported.LoadFromRDML(ARDMLPath, true);
  // The file has been read (or found unreadable): it is not kept either way.
  QFile::remove(ARDMLPath);
  if (imported.Count() == 0) return false;
  bool accept = FText.isEmpty();
  // A route already present accepts only a file with the same legs in the same order. For A-B,
  // B-C, a file with A-B, B-D or with A-B alone is refused; waypoints may differ.
  if (!accept && ParseText() && Count() == imported.Count()) {
    accept = true;
    for (int i = 0; i < Count() && accept; ++i) {
      const _DISTANCE_DATA& mine = FItems[std::size_t(i)];
      const _DISTANCE_DATA theirs = imported.GetItem(i);
      accept = mine.FromPort == theirs.FromPort && mine.ToPort == theirs.ToPort;
    }
  }
  if (!accept) {
    TtmLog::Warn(QStringLiteral("The route file %1 does not match the sheet's route.").arg(ARDMLPath),
                 kDistanceSource);
    return false;
  }
  SetText(imported.RDMLString());
  FDistanceType = TtmeDistanceType::tmeDtFromDistance;
  return ParseText();
}

TtmrCanal TtmDistance::GetPassCanal() const {
  TtmrCanal canal;
  // Read into a separate object, so this const query leaves the cached legs alone.
  TDistanceData legs;
  if (FText.isEmpty() || !ParseInto(FText, legs)) return canal;
  for (int i = 0; i < legs.Count(); ++i) {
    // The loop binds to a member of the returned copy, which keeps that copy alive until the loop
    // ends. End points count as well as inner ones.
    for (const _WAYPOINT& p : legs.GetItem(i).WayPoints) {
      if (p.Name.compare(SuezRoutingPoint(), Qt::CaseInsensitive) == 0) canal.IsSuez = true;
      if (p.Name.compare(PanamaRoutingPoint(), Qt::CaseInsensitive) == 0) canal.IsPanama = true;
      if (p.Name.compare(KielRoutingPoint(), Qt::CaseInsensitive) == 0) canal.IsKiel = true;
    }
  }
  return canal;
}

QStringList TtmDistance::GetRoutePortList(const TtmrCanal& AOptions) {
  if (FText.isEmpty() || !ParseText()) return {};
  FPortList.clear();
  const QStringList canals = CanalPoints(AOptions);
  for (const _DISTANCE_DATA& leg : FItems) {
    if (FPortList.isEmpty()) FPortList << leg.FromPort;
    // A leg that does not start at the last listed name is skipped. A-B through Suez followed by
    // B-C gives A, SUEZ CANAL (RP), B, C.
    if (FPortList.last() != leg.FromPort) continue;
    const int n = int(leg.WayPoints.size());
    // End points are left out because the ports already stand for them. After InsertCanal the
    // canal is itself a port and is thus listed once.
    for (int k = 1; k < n - 1; ++k) {
      const QString& name = leg.WayPoints[std::size_t(k)].Name;
      for (const QString& canal : canals) {
        if (name.compare(canal, Qt::CaseInsensitive) == 0) {
          FPortList << name;
          break;
        }
      }
    }
    FPortList << leg.ToPort;
  }
  return FPortList;
}

bool TtmDistance::InsertCanal(const TtmrCanal& AInsertCanal) {
  // Nothing to split counts as success, and the text stays as it was.
  if (FText.isEmpty() || !ParseText()) return true;
  const QStringList canals = CanalPoints(AInsertCanal);
  std::vector<_DISTANCE_DATA> sections;
  for (const _DISTANCE_DATA& leg : FItems) {
    _DISTANCE_DATA current;
    current.FromPort = leg.FromPort;
    current.ToPort = leg.ToPort;
    const int n = int(leg.WayPoints.size());
    if (n > 0) current.WayPoints.push_back(DocumentPoint(leg.WayPoints.front()));
    // A routing point strictly inside the leg (exact name) ends one section and
    // starts the next; both hold it.
    for (int k = 1; k < n - 1; ++k) {
      // With the points A, P, SUEZ CANAL (RP), Q, B the sections become A, P, SUEZ and SUEZ, Q, B.
      const _WAYPOINT point = DocumentPoint(leg.WayPoints[std::size_t(k)]);
      current.WayPoints.push_back(point);
      if (!canals.contains(point.Name)) continue;
      NameSectionPorts(current);
      _DISTANCE_DATA next;
      // Placeholders only: a split needs at least three points, so the n >= 2 step below runs and
      // renames this section, which then starts at the routing point.
      next.FromPort = current.FromPort;
      next.ToPort = current.ToPort;
      next.WayPoints.push_back(point);
      sections.push_back(std::move(current));
      current = std::move(next);
    }
    // With a single point the front is already in, and adding the back would double it. Such a
    // leg, or one without points, passes on as one section with its own port names.
    if (n >= 2) {
      current.WayPoints.push_back(DocumentPoint(leg.WayPoints.back()));
      NameSectionPorts(current);
    }
    sections.push_back(std::move(current));
  }
  // Replaced only after the loop, which still refers to the old legs. The sections carry no
  // distances, so the total goes to 0, and the text becomes RDML even if it was a service reply.
  FItems = std::move(sections);
  FTotalDistance = 0;
  FText = RDMLString();
  FLegsStale = false;
  return true;
}
