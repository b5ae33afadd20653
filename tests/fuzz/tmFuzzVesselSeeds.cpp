/*
 * Makes the seeds for the two vessel file targets, each with a leading byte that tells the target
 * how to read the rest. The old vessel file comes from the tests' maker, and the cache is saved by
 * TmvVLS to a scratch file and read back. The plain XML seed is recovered from that same cache, so
 * both forms hold the same vessels.
 */
#include "tmFuzzVesselSeeds.h"

#include "tmVesselSamples.h"
#include "vessellist/mvVLS.h"
#include "vessellist/mvVesselInput.h"

#include "common/crypto/RC4.h"
#include "common/system/tmBuiltInSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tmfuzz {

namespace {

bool WriteVesselSeed(const QString& AFolder, const QString& AName, char AKind,
                     const QByteArray& ABytes) {
  QFile file(QDir(AFolder).filePath(AName));
  const QByteArray bytes = QByteArray(1, AKind) + ABytes;
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(bytes) == bytes.size();
}

}  // namespace

bool VSLSeeds(const QString& AFolder) {
  tmvesseltest::TOldVesselFile file;
  // Set before the file is made, as the same text is written again below as a seed of its own.
  file.Text = tmvesseltest::OldVesselText();
  return WriteVesselSeed(AFolder, QStringLiteral("ocean.vsl"), 0,
                         tmvesseltest::MakeOldVesselFile(file)) &&
         WriteVesselSeed(AFolder, QStringLiteral("ocean.xml"), 1, file.Text) &&
         WriteVesselSeed(AFolder, QStringLiteral("document.xml"), 2,
                         TmvVLS::VesselDataToXML(tmvesseltest::FullVessel()).toUtf8());
}

bool VL1Seeds(const QString& AFolder) {
  QTemporaryDir scratch;
  const QString path = QDir(scratch.path()).filePath(QStringLiteral("seed.vl1"));
  TmvVLS list;
  list.AddVessel(tmvesseltest::FullVessel(1));
  TmvVesselData second = tmvesseltest::FullVessel(2);
  // A name outside ASCII, so the cache also carries multi-byte text.
  second.MV = QStringLiteral("한국호");
  second.Linked = false;
  list.AddVessel(second);
  if (!list.SaveToVesselFileToLocal(path)) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  QByteArray plain;
  // RC4 uses the same operation both ways, so this call deciphers the cache. That has to come
  // before inflating, since the compressed data lies under the cipher.
  if (!mvVesselInput::InflateVesselCache(
          RC4::RC4Crypt(
              tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile), bytes),
          plain, nullptr))
    return false;
  return WriteVesselSeed(AFolder, QStringLiteral("cache.vl1"), 0, bytes) &&
         WriteVesselSeed(AFolder, QStringLiteral("cache.xml"), 1, plain);
}

}  // namespace tmfuzz
