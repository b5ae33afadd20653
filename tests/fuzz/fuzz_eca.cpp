// libFuzzer target: bytes from outside read as an ECA polygon file, both as the file
// itself (decipher, inflate, parse) and, because the cipher and the compression hide
// most mutations, as already-inflated content. Content that parses is also put in the
// file form and loaded into both polygon classes.

#include "tmFuzzSupport.h"

#include "common/crypto/RC4.h"
#include "common/system/tmBuiltInSettings.h"
#include "online/geo/mvPGNFile.h"

#include <cstddef>
#include <cstdint>

namespace {

void Load(const QString& APath) {
  for (const int dataClass : {TmvPGNFile::kGlobalClass, TmvPGNFile::kLocalClass}) {
    TmvPGNFile file;
    file.SetDataClass(dataClass);
    if (file.LoadFromFile(APath, dataClass)) {
      file.SetDataClass(TmvPGNFile::kBothClasses);
      file.GetList();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const QByteArray bytes(reinterpret_cast<const char*>(AData), qsizetype(ASize));
  Load(tmfuzz::WriteInput(QStringLiteral("raw.pgn"), AData, ASize));

  QList<TPolyData> polygons;
  if (TmvPGNFile::ParsePolygons(bytes, polygons)) {
    const QByteArray key =
        tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkPolygonFile);
    // qCompress puts a 4-byte size before the zlib stream; the file holds the stream.
    const QByteArray file = RC4::RC4Crypt(key, qCompress(bytes).mid(4));
    Load(tmfuzz::WriteInput(QStringLiteral("content.pgn"),
                            reinterpret_cast<const std::uint8_t*>(file.constData()),
                            std::size_t(file.size())));
  }
  return 0;
}
