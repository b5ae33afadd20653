/*
 * Loads area polygons from an enciphered, compressed file and hands them out as one list.
 * LoadFromFile deciphers, inflates and parses into local variables, and replaces the stored
 * polygons only when every check has passed. It fills either the global or the local list, and
 * GetList joins them as FDataClass asks, so a list fetched before a load has to be fetched again.
 */
#include "mvPGNFile.h"

#include "common/crypto/RC4.h"
#include "common/runtime/tmLog.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/tmBoundedInput.h"
#include "platform/tmAnsiCodePage.h"
#include "platform/tmRegularFile.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

const QString kPGNFileSource = QStringLiteral("TmvPGNFile");
constexpr qsizetype kNameSize = 256;
// Two 8-byte doubles, longitude before latitude.
constexpr qsizetype kPointSize = 16;
// The polygon the global list leaves out starts here.
constexpr double kDroppedLatitude = 42.0;
constexpr double kDroppedLongitude = -124.681839;
// In degrees, applied to each coordinate separately.
constexpr double kDroppedTolerance = 0.00001;

// The read methods do not check the remaining length, so Has must succeed for the bytes first. The
// reader keeps a reference, and the data must outlive it.
class TReader {
 public:
  explicit TReader(const QByteArray& AData) : FData(AData) {}
  // Comparing with the remaining bytes avoids the overflow that adding a huge count to FPos could
  // cause.
  bool Has(qsizetype ACount) const { return ACount >= 0 && FData.size() - FPos >= ACount; }
  qint32 Int32() {
    const qint32 v = qFromLittleEndian<qint32>(FData.constData() + FPos);
    FPos += 4;
    return v;
  }
  double Double() {
    // Read as an integer first, so that the byte order is put right on any host before the bits
    // become a double.
    const quint64 bits = qFromLittleEndian<quint64>(FData.constData() + FPos);
    FPos += 8;
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  QString Name() {
    const char* start = FData.constData() + FPos;
    // Moves on by the full field width, however short the text is, to keep the next field aligned.
    FPos += kNameSize;
    return tmplatform::AnsiToString(QByteArrayView(start, qsizetype(strnlen(start, kNameSize))));
  }

 private:
  const QByteArray& FData;
  qsizetype FPos = 0;
};

bool StartsAtDroppedPoint(const TGeoPoints& APoints) {
  return !APoints.isEmpty() &&
         std::abs(APoints.front().Latitude - kDroppedLatitude) <= kDroppedTolerance &&
         std::abs(APoints.front().Longitude - kDroppedLongitude) <= kDroppedTolerance;
}

}  // namespace

TmvPGNFile::TmvPGNFile(QObject* AOwner) : TmvDataFile(AOwner) {}

TmvPGNFile::~TmvPGNFile() = default;

bool TmvPGNFile::ParsePolygons(const QByteArray& AData, QList<TPolyData>& APolygons) {
  TReader reader(AData);
  if (!reader.Has(4)) return false;
  const qint32 count = reader.Int32();
  if (count < 0) return false;
  // Collected locally, so APolygons is unchanged when the data turns out to be short.
  QList<TPolyData> polygons;
  for (qint32 i = 0; i < count; ++i) {
    // The fixed head of 264 bytes: number, name and point count. A false polygon count fails here
    // when the data runs out, before any memory is set aside for it.
    if (!reader.Has(4 + kNameSize + 4)) return false;
    TPolyData polygon;
    polygon.Number = reader.Int32();
    polygon.Name = reader.Name();
    const qint32 points = reader.Int32();
    // Widened before multiplying, since a large point count times 16 would overflow 32 bits. The
    // check precedes reserve, so the data present limits the allocation.
    if (points < 0 || !reader.Has(qsizetype(points) * kPointSize)) return false;
    polygon.Points.reserve(points);
    for (qint32 p = 0; p < points; ++p) {
      TGeoPoint point;
      point.Longitude = reader.Double();
      point.Latitude = reader.Double();
      polygon.Points.append(point);
    }
    polygons.append(std::move(polygon));
  }
  APolygons = std::move(polygons);
  return true;
}

bool TmvPGNFile::LoadFromFile(const QString& AFileName, int ADataClass) {
  if (!QFile::exists(AFileName)) {
    TtmLog::Warn(QStringLiteral("The ECA polygon file %1 does not exist.").arg(AFileName), kPGNFileSource);
    return false;
  }
  // Only a regular file is read: a FIFO in its place would never answer.
  QByteArray enciphered;
  QString why;
  if (!tmplatform::ReadRegularFile(AFileName, enciphered, &why)) {
    TtmLog::Warn(QStringLiteral("Cannot open %1: %2").arg(AFileName, why), kPGNFileSource);
    return false;
  }
  QByteArray data;
  QList<TPolyData> polygons;
  const QByteArray key = tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkPolygonFile);
  QString error;
  // RC4 is its own inverse, so the enciphering call also deciphers. It has to run before
  // inflating.
  if (!tmBoundedInput::Inflate(RC4::RC4Crypt(key, enciphered), tmBoundedInput::TtmeInputKind::ikPolygonFile,
                               data, &error)) {
    TtmLog::Warn(QStringLiteral("%1 is no readable ECA polygon file: %2").arg(AFileName, error), kPGNFileSource);
    return false;
  }
  if (!ParsePolygons(data, polygons)) {
    TtmLog::Warn(QStringLiteral("%1 is no readable ECA polygon file: a count runs past its end.").arg(AFileName),
                 kPGNFileSource);
    return false;
  }
  // The global areas are what every ECA distance is measured against: a global file
  // without one is no polygon file (the local file may hold none).
  if (polygons.isEmpty() && ADataClass != kLocalClass) {
    TtmLog::Warn(QStringLiteral("%1 holds no polygon.").arg(AFileName), kPGNFileSource);
    return false;
  }
  // From here on nothing returns failure; a load that failed earlier leaves the former polygons in
  // place.
  UnLoad();
  SetFileName(AFileName);
  FRaw = std::move(polygons);
  // Any class other than kLocalClass counts as global, kBothClasses included.
  const bool global = ADataClass != kLocalClass;
  TtmECAPolygons& list = global ? FGlobal : FLocal;
  list.Items.clear();
  const int limit = global ? kMaxGlobal : kMaxLocal;
  // Polygons beyond the limit stay in FRaw but do not enter the list.
  for (int i = 0; i < FRaw.size() && i < limit; ++i) list.Add(FRaw[i].Points);
  if (global) {
    // Searches from the end and removes only the last match. The limit has already been applied,
    // so no further polygon moves up into the gap.
    for (auto it = list.Items.rbegin(); it != list.Items.rend(); ++it) {
      if (StartsAtDroppedPoint(it->Points)) {
        // The base of a reverse iterator lies one element further on, so the next one's base is
        // the match itself. The loop must stop here, as erasing invalidates the iterator.
        list.Items.erase(std::next(it).base());
        break;
      }
    }
  }
  // Called last, so the receiver finds the new lists complete.
  if (OnLoaded) OnLoaded(this);
  return true;
}

bool TmvPGNFile::LoadFromFile(const QString& AFileName, bool) {
  // The flag is ignored, and an object set to both classes loads the file as global.
  return LoadFromFile(AFileName, FDataClass == kLocalClass ? kLocalClass : kGlobalClass);
}

bool TmvPGNFile::CreateFile(TtmSQLConnection*, const QString&, bool) { return false; }

// Only the raw polygons go; FGlobal and FLocal stay, and GetList still returns them.
void TmvPGNFile::UnLoad() { FRaw.clear(); }

const TtmECAPolygons& TmvPGNFile::GetList() {
  // Rebuilt on every call, so a reference from an earlier call sees its contents change. Global
  // areas come before local ones, and a class that matches none of the three gives an empty list.
  FCombined.Items.clear();
  if (FDataClass == kGlobalClass || FDataClass == kBothClasses)
    FCombined.Items.insert(FCombined.Items.end(), FGlobal.Items.begin(), FGlobal.Items.end());
  if (FDataClass == kLocalClass || FDataClass == kBothClasses)
    FCombined.Items.insert(FCombined.Items.end(), FLocal.Items.begin(), FLocal.Items.end());
  return FCombined;
}
