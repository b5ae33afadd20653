#pragma once

// An ECA polygon file: RC4 (polygon-file key) over a zlib stream of, little-endian,
// the polygon count, then per polygon its number, a 256-byte ANSI name, the point
// count and the points (longitude, latitude as doubles). A file is loaded as global
// (data class 2: its first 15 polygons) or local (class 3: its first 3) polygons; of
// the global ones, the last that starts at 42.0 N, 124.681839 W is left out. The
// combined list follows DataClass: 2 global, 3 local, 4 global then local.

#include "common/system/mvDataFile.h"
#include "common/text/mvUtilsForUI.h"
#include "online/geo/mvGlobeSECAPolygonUtil.h"

#include <QByteArray>
#include <QList>

// One polygon as read from the file.
struct TPolyData {
  qint32 Number = 0;
  QString Name;
  TGeoPoints Points;
};

class TmvPGNFile : public TmvDataFile {
 public:
  static constexpr int kGlobalClass = 2;
  static constexpr int kLocalClass = 3;
  static constexpr int kBothClasses = 4;
  static constexpr int kMaxGlobal = 15;
  static constexpr int kMaxLocal = 3;

  explicit TmvPGNFile(QObject* AOwner = nullptr);
  ~TmvPGNFile() override;

  // Reads the file as polygons of the data class (2 or 3); the polygons that class
  // had before are replaced. False, with the class's polygons kept, for a missing
  // file, one that does not decipher and inflate (within the polygon files' cap of
  // tmBoundedInput), counts that run past the data, and a global file that holds no
  // polygon (the local file may hold none).
  bool LoadFromFile(const QString& AFileName, int ADataClass);
  // Loads as the current DataClass (global when it is neither 2 nor 3).
  bool LoadFromFile(const QString& AFileName, bool AAES256Encrypt) override;
  // Data files of this kind are made by the build, not from a database.
  bool CreateFile(TtmSQLConnection* DBConnection, const QString& AFileName, bool Overwrite) override;
  // Empties the raw polygon list.
  void UnLoad() override;

  int DataClass() const { return FDataClass; }
  void SetDataClass(int AValue) { FDataClass = AValue; }
  // The combined list for the current DataClass.
  const TtmECAPolygons& GetList();
  // The polygons of the last file read.
  const QList<TPolyData>& RawPolygons() const { return FRaw; }

  // Parses inflated file content; False when a count runs past the data.
  static bool ParsePolygons(const QByteArray& AData, QList<TPolyData>& APolygons);

 private:
  QList<TPolyData> FRaw;
  TtmECAPolygons FGlobal;
  TtmECAPolygons FLocal;
  TtmECAPolygons FCombined;
  int FDataClass = kGlobalClass;
};
