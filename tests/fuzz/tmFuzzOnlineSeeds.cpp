/*
 * Produces starting files for the fuzz targets that read port tables, routes, service replies and
 * polygon files. Each public function builds one small valid sample, derives variants from it or
 * adds further short samples, and hands the bytes to WriteSeed. The writes are chained with &&, so
 * the first failure skips the rest and returns False, while files already written remain. The Put
 * and Poke helpers set text and little-endian numbers at the byte level.
 */
#include "tmFuzzOnlineSeeds.h"

#include "common/crypto/RC4.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvUtils.h"
#include "online/network/mvCommunicator.h"
#include "online/ptd/mvPTDFormat.h"
#include "online/route/mvDistanceService.h"
#include "online/route/tmDistance.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <utility>

namespace tmfuzz {

namespace {

// A short write counts as a failure, just as a failed open does.
bool WriteSeed(const QString& AFolder, const QString& AName, const QByteArray& ABytes) {
  QFile file(QDir(AFolder).filePath(AName));
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(ABytes) == ABytes.size();
}

// Zeroing the whole field and copying at most ASize - 1 characters keeps a closing zero byte: a
// field of 3 bytes given "NLD" holds "NL" and a zero. ASize must be at least 1.
void Put(char* AField, std::size_t ASize, const char* AText) {
  std::memset(AField, 0, ASize);
  std::strncpy(AField, AText, ASize - 1);
}

_PTD_PORT Port(int AID, const char* AName, const char* ACountry, const char* ACode,
               double ALatitude, double ALongitude, char ANameType) {
  _PTD_PORT port;
  // Clears the fields not set below, and any bytes between fields, so that no leftover memory gets
  // into the seeds.
  std::memset(&port, 0, sizeof(port));
  port.ID = AID;
  port.WPID = AID;
  Put(port.Name, sizeof(port.Name), AName);
  Put(port.CountryName, sizeof(port.CountryName), ACountry);
  Put(port.CountryCode2, sizeof(port.CountryCode2), ACode);
  Put(port.UNCODE, sizeof(port.UNCODE), "XXABC");
  port.TimeZone = 1.30;
  port.Latitude = ALatitude;
  port.Longitude = ALongitude;
  port.NameType = ANameType;
  return port;
}

// Overwrites four bytes in place without a bounds check, so AOffset + 4 must lie within the
// payload. The call to data() detaches a shared QByteArray, which leaves the payload it was copied
// from unchanged.
void PokeInt(QByteArray& APayload, int AOffset, std::int32_t AValue) {
  qToLittleEndian(AValue, APayload.data() + AOffset);
}

// The byte order is little-endian on every host: 2 is appended as 02 00 00 00.
void PutInt32(QByteArray& AOut, qint32 AValue) {
  char raw[4];
  qToLittleEndian(AValue, raw);
  AOut.append(raw, 4);
}

void PutDouble(QByteArray& AOut, double AValue) {
  quint64 bits;
  // The bits are copied into an integer of the same width, so the byte order is set without
  // changing the value.
  std::memcpy(&bits, &AValue, sizeof(bits));
  char raw[8];
  qToLittleEndian(bits, raw);
  AOut.append(raw, 8);
}

}  // namespace

bool PTDSeeds(const QString& AFolder) {
  mvPTDFormat::TPTDContent content;
  content.Ports.push_back(Port(11, "ROTTERDAM", "NETHERLANDS", "NL", 51.95, 4.05, 'P'));
  content.Ports.push_back(Port(12, "ROTTERDAM (EUROPOORT)", "NETHERLANDS", "NL", 51.98, 4.1, 'P'));
  content.Ports.push_back(Port(13, "GIBRALTAR STRAIT", "", "", 36.0, -5.6, 'R'));
  // The numbers in the map and the turn match port IDs given above.
  content.Maps.push_back({11, 13});
  content.Turns.push_back({13, 12});
  const QByteArray payload = mvPTDFormat::BuildPayload(content);
  QByteArray version3 = payload;
  PokeInt(version3, 0, 3);
  // The port count is stored masked: one more than the records present.
  QByteArray shortOne = payload;
  // With three ports the stored value is 4 XOR the mask; applying the mask again gives 4, while
  // only three records follow.
  PokeInt(shortOne, 4, std::int32_t(content.Ports.size() + 1) ^ mvPTDFormat::kMaskPortCount);
  const QByteArray key =
      tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkPortFile);
  return WriteSeed(AFolder, QStringLiteral("table.ptd"), mvPTDFormat::EncodeFile(payload, key)) &&
         WriteSeed(AFolder, QStringLiteral("payload"), payload) &&
         WriteSeed(AFolder, QStringLiteral("payload-version-3"), version3) &&
         WriteSeed(AFolder, QStringLiteral("payload-port-missing"), shortOne);
}

bool RouteSeeds(const QString& AFolder) {
  // The figures agree with each other: 3270.2 + 5042.3 = 8312.5, and waypoint 13 both ends the
  // first leg and starts the second. One waypoint has an empty name.
  const QString reply = QStringLiteral(
      "<?xml version=\"1.0\"?><reply code=\"100\" message=\"\"><route crossSECA=\"true\">"
      "<legs totalDistance=\"8312.5\">"
      "<leg><FromPort>ROTTERDAM</FromPort><ToPort>PORT SAID</ToPort>"
      "<Distance>3270.2</Distance><SecaDistance>410.5</SecaDistance>"
      "<WPList><wp wpid=\"11\" name=\"ROTTERDAM\" lat=\"51.95\" lon=\"4.05\"/>"
      "<wp wpid=\"12\" name=\"\" lat=\"36.0\" lon=\"-5.6\"/>"
      "<wp wpid=\"13\" name=\"PORT SAID\" lat=\"31.25\" lon=\"32.3\"/></WPList></leg>"
      "<leg><FromPort>PORT SAID</FromPort><ToPort>SINGAPORE</ToPort>"
      "<Distance>5042.3</Distance><SecaDistance>0</SecaDistance>"
      "<WPList><wp wpid=\"13\" name=\"PORT SAID\" lat=\"31.25\" lon=\"32.3\"/>"
      "<wp wpid=\"14\" name=\"SINGAPORE\" lat=\"1.26\" lon=\"103.83\"/></WPList></leg>"
      "</legs></route></reply>");
  QDomDocument document;
  TDistanceData data;
  if (!mvUtils::TryLoadXMLDocumentFromText(reply, document, nullptr) ||
      !data.ImportResponseXML(document))
    return false;
  // The route document comes from the imported reply, and SetByteArray must accept it before
  // anything is written, so a break in that chain leaves no partial set of seeds.
  const QByteArray rdml = data.RDMLString().toUtf8();
  TtmDistance route;
  if (!route.SetByteArray(rdml)) return false;
  const QByteArray handOff =
      RC4::RC4Crypt(tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkHandOff), rdml);
  return WriteSeed(AFolder, QStringLiteral("reply.xml"), reply.toUtf8()) &&
         WriteSeed(AFolder, QStringLiteral("route.rdml"), rdml) &&
         WriteSeed(AFolder, QStringLiteral("route-handoff.rdml"), handOff) &&
         WriteSeed(AFolder, QStringLiteral("route-stored"), route.GetByteArray());
}

bool ReplySeeds(const QString& AFolder) {
  // The total is again the sum of the legs, 120.1 + 190.3 = 310.4; the second leg has no waypoint
  // list.
  const QString legs = QStringLiteral(
      "<?xml version=\"1.0\"?><reply code=\"100\" message=\"\"><route crossSECA=\"false\">"
      "<legs totalDistance=\"310.4\"><leg><FromPort>HAMBURG</FromPort><ToPort>KIEL</ToPort>"
      "<Distance>120.1</Distance><WPList><wp wpid=\"1\" name=\"HAMBURG (DE)\" lat=\"53.55\" lon=\"9.97\"/>"
      "<wp wpid=\"2\" name=\"\" lat=\"54.32\" lon=\"10.14\"/></WPList></leg>"
      "<leg><FromPort>KIEL</FromPort><ToPort>ROTTERDAM</ToPort><Distance>190.3</Distance></leg>"
      "</legs></route></reply>");
  // ASelector is the raw byte value, not a digit character; fuzz_reply strips it and passes on the
  // rest.
  const auto seed = [&](const QString& AName, char ASelector, const QByteArray& ABytes) {
    return WriteSeed(AFolder, AName, QByteArray(1, ASelector) + ABytes);
  };
  const QByteArray envelope = TmvCommunicator::EnvelopeRequest(legs);
  // An empty envelope is a failure and is tested before the first file is written.
  return !envelope.isEmpty() && seed(QStringLiteral("distance-enveloped"), 0, envelope) &&
         seed(QStringLiteral("distance"), 1, legs.toUtf8()) &&
         seed(QStringLiteral("login"), 1, "<reply code=\"100\" message=\"\" sessionId=\"S-1\"/>") &&
         seed(QStringLiteral("session-lost"), 1, "<reply code=\"224\" message=\"Session expired\"/>") &&
         seed(QStringLiteral("position"), 2, "DEC:12.5 -45.25") &&
         seed(QStringLiteral("position-comma"), 2, "DEC:0,5 0") &&
         seed(QStringLiteral("check-server"), 3,
              "<?xml version=\"1.0\"?><check><server>on</server><alter> 127.0.0.1:8443 </alter></check>") &&
         seed(QStringLiteral("check-server-ipv6"), 3, "<check><alter>[::1]:443</alter><server>off</server></check>");
}

bool ECASeeds(const QString& AFolder) {
  // The layout is a polygon count, then per polygon a number, a 256-byte name, a point count and
  // the points as pairs of doubles. Two triangles take 4 + 2 * (4 + 256 + 4 + 48) = 628 bytes.
  QByteArray content;
  PutInt32(content, 2);
  const double starts[2][2] = {{-5.0, 48.0}, {-70.0, 40.0}};
  for (int i = 0; i < 2; ++i) {
    PutInt32(content, i + 1);
    QByteArray name = QByteArray("ECA ") + QByteArray::number(i + 1);
    // Names have a fixed width: "ECA 1" is followed by 251 zero bytes, so the point count starts
    // at the same offset in each record.
    name.resize(256, '\0');
    content += name;
    PutInt32(content, 3);
    const double lon = starts[i][0], lat = starts[i][1];
    // Longitude goes before latitude. The first polygon has the corners (-5, 48), (-4, 48) and
    // (-5, 49), and the first corner is not repeated at the end.
    for (const auto& p : {std::pair{lon, lat}, std::pair{lon + 1, lat}, std::pair{lon, lat + 1}}) {
      PutDouble(content, p.first);
      PutDouble(content, p.second);
    }
  }
  const QByteArray key =
      tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkPolygonFile);
  // qCompress puts a 4-byte size before the zlib stream; the file holds the stream.
  return WriteSeed(AFolder, QStringLiteral("content"), content) &&
         WriteSeed(AFolder, QStringLiteral("polygons.pgn"),
               RC4::RC4Crypt(key, qCompress(content).mid(4)));
}

}  // namespace tmfuzz
