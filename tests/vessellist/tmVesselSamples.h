#pragma once

// Sample vessels and old vessel files for the vessel-list tests, the fuzz seeds and
// the benchmark (headers only, so each of them takes it without a library).
//
// - FullVessel: every field of the record holds a value that differs from the empty
//   record's, so a field that a writer or reader drops shows in a comparison.
// - MakeOldVesselFile: the byte layout of an old ".vsl" file, written here because
//   the program only reads the format.

#include "common/crypto/RC4.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/types/mvTypesForGEO.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <optional>

namespace tmvesseltest {

// Every field set; the dates are whole seconds (the cache keeps Unix seconds).
inline TmvVesselData FullVessel(int AID = 41) {
  TmvVesselData v;
  v.ID = AID;
  v.UserID = QStringLiteral("owner7");
  v.UserName = QStringLiteral("Kim Min-jun");
  v.UserPhone = QStringLiteral("+82 51 000 0000");
  v.UserEmail = QStringLiteral("kim@example.com");
  v.Created = 45244.0 + 3600.0 / 86400.0;  // 2023-11-14 01:00:00
  v.Modified = 45245.5;  // 2023-11-15 12:00:00
  v.Shared = true;
  v.Linked = true;
  v.Grant = QStringLiteral("RW");
  v.version = 2;
  v.TreeListName = QStringLiteral("Bulk/Handysize");
  v.MV = QStringLiteral("Pacific Dawn");
  v.DWT = 52300.4;
  v.Grain = 65000.5;
  v.GrainType = QStringLiteral("CBM");
  v.Bale = 62000.25;
  v.TPCTPIType = QStringLiteral("TPC");
  v.TPCTPI = 53.7;
  v.DailyHire = 14500;
  v.CEV = 1250;
  v.ILOHC = 5000;
  v.DailyHireCheck = true;
  v.FSBallast = 14.5;
  v.FSLaden = 13.75;
  v.ECBallast = 12.5;
  v.ECLaden = 11.8;
  v.FSFOType = QStringLiteral("380");
  v.FSFOBallast = 31.1;
  v.FSFOLaden = 32.2;
  v.FSFOIdle = 3.3;
  v.FSFOWork = 4.4;
  v.FSDOType = QStringLiteral("MGO");
  v.FSDOSea = 0.1;
  v.FSDOIdle = 0.2;
  v.FSDOWork = 0.3;
  v.ECFOType = QStringLiteral("180");
  v.ECFOBallast = 21.1;
  v.ECFOLaden = 22.2;
  v.ECFOIdle = 2.3;
  v.ECFOWork = 2.4;
  v.ECDOType = QStringLiteral("DMA");
  v.ECDOSea = 0.15;
  v.ECDOIdle = 0.25;
  v.ECDOWork = 0.35;
  v.FSLSFOType = QStringLiteral("VLSFO");
  v.FSLSFOBallast = 30.5;
  v.FSLSFOLaden = 31.5;
  v.FSLSFOIdle = 3.5;
  v.FSLSFOWork = 4.5;
  v.FSLSDOType = QStringLiteral("LSMGO");
  v.FSLSDOSea = 0.11;
  v.FSLSDOIdle = 0.21;
  v.FSLSDOWork = 0.31;
  v.ECLSFOType = QStringLiteral("ULSFO");
  v.ECLSFOBallast = 20.5;
  v.ECLSFOLaden = 21.5;
  v.ECLSFOIdle = 2.5;
  v.ECLSFOWork = 2.6;
  v.ECLSDOType = QStringLiteral("LSDMA");
  v.ECLSDOSea = 0.12;
  v.ECLSDOIdle = 0.22;
  v.ECLSDOWork = 0.32;
  v.IMO = QStringLiteral("9412345");
  v.ShipType = QStringLiteral("Bulk Carrier");
  v.VesselClass = QStringLiteral("Supramax");
  v.PNI = QStringLiteral("Gard");
  v.SCNT = 30120.5;
  v.PCUMSNT = 25110.25;
  v.VesselCode = QStringLiteral("PD-01");
  v.HullNo = QStringLiteral("H-2231");
  v.Owner = QStringLiteral("Dawn Shipping S.A.");
  v.CallSign = QStringLiteral("3FAB7");
  v.Built = 2012;
  v.Flag = QStringLiteral("Panama");
  v.GeneralType = QStringLiteral("TCT");
  v.Depth = 18.5;
  v.DepthType = QStringLiteral("M");
  v.Draft = 12.8;
  v.DraftType = QStringLiteral("F");
  v.LOA = 199.9;
  v.LOAType = QStringLiteral("M");
  v.Beam = 32.26;
  v.BeamType = QStringLiteral("F");
  v.DWCC = 50500;
  v.Constant = 350;
  v.GRT = 31500;
  v.NRT = 18700;
  v.GearDesc = QStringLiteral("Crane <25T>\r\nGrab & bucket");
  v.HO = 5;
  v.HA = 5;
  v.HOType = QStringLiteral("Single Deck");
  v.HAType = QStringLiteral("Folding");
  v.TTSUpper = 18.5;
  v.TTSTween = 12.25;
  v.HatchCoverStrength = 2.5;
  v.Remark = QStringLiteral("Grabs fitted \"as is\"; 1/3 ice class");
  return v;
}

// The parts of an old vessel file that the tests vary.
struct TOldVesselFile {
  std::int32_t FileType = 200;
  std::int32_t FileVersion = 1;
  QByteArray PasswordBytes = QByteArray("0123456789abcdefghij");  // 20 bytes
  // The stored sum; without one, the real sum of PasswordBytes.
  std::optional<std::uint32_t> StoredSum;
  QByteArray Text;  // the UTF-8 vessel text, enciphered on the way
  // The stored length; without one, Text's length.
  std::optional<std::int32_t> StoredLength;
};

inline void PutInt32(QByteArray& AOut, qsizetype AOffset, std::int32_t AValue) {
  qToLittleEndian<std::int32_t>(AValue, AOut.data() + AOffset);
}

inline QByteArray MakeOldVesselFile(const TOldVesselFile& AFile) {
  const QByteArray key =
      tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkOldVesselFile);
  QByteArray out(352, '\0');
  PutInt32(out, 0, AFile.FileType);
  PutInt32(out, 4, AFile.FileVersion);
  QByteArray block = AFile.PasswordBytes.left(20).leftJustified(20, '\0');
  std::uint32_t sum = 0;
  for (char c : block) sum += std::uint8_t(c);
  block.append(4, '\0');
  PutInt32(block, 20, std::int32_t(AFile.StoredSum.value_or(sum)));
  out.replace(12, 24, RC4::RC4Crypt(key, block));
  PutInt32(out, 348, AFile.StoredLength.value_or(std::int32_t(AFile.Text.size())));
  out += RC4::RC4Crypt(key, AFile.Text);
  return out;
}

// The text of an old vessel file with every group the format knows.
inline QByteArray OldVesselText() {
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
      "<Vessel MVName=\"OCEAN PRIDE\" Memo=\"old remark\" GearDesc=\"none\" Flag=\"Liberia\""
      " CallSign=\"A8BC9\" Owner=\"Pride Ltd\" Constant=\"300\" Hire=\"12000\" Draft=\"12,5\""
      " Depth=\"17.1\" Breadth=\"32.2\" LOA=\"189.99\" Grain_Unit=\"CBF\" TPCTPI=\"51.2\""
      " Built=\"2005\" Bale=\"2200000\" Grain=\"2300000\">"
      "<VSLDWT Summer=\"56000\"/><VSLDWCC Summer=\"54000\"/><VSLGRT Inter=\"31000\"/>"
      "<VSLNRT Inter=\"18000\"/>"
      "<VSLSpeed><VSLSpeedFull ballast=\"14.5\" laden=\"14\"/>"
      "<VSLSpeedEco ballast=\"12.5\" laden=\"12\"/></VSLSpeed>"
      "<VSLHold Count=\"5\" Type=\"Single Deck\"/><VSLHatch Count=\"5\" Type=\"Folding\"/>"
      "<VSLTankTop Upper=\"18\" Tween=\"0\"/>"
      "<VSLGearList><Gear Type=\" Crane \" Size=\"25\" Count=\"2\"/>"
      "<Gear Type=\"Grab\" Size=\"10\" Count=\"1\"/><Gear Type=\"Spare\" Size=\"0\" Count=\"0\"/>"
      "</VSLGearList>"
      "<VSLBunker><VSLBunkerIFO Type=\"380\" Ballast=\"30\" Laden=\"31\" Idle=\"2.5\" Work=\"4\"/>"
      "<VSLBunkerMDO Type=\"MDO\" Ballast=\"0.2\" Idle=\"0.1\" Work=\"0.3\"/></VSLBunker>"
      "</Vessel>");
}

// Writes an old vessel file with the full sample text under another vessel
// name; with AWrongPassword its password block does not add up. False when the
// file cannot be written.
inline bool WriteOldVesselFile(const QString& APath, const QString& AMV, bool AWrongPassword = false) {
  TOldVesselFile old;
  old.Text = OldVesselText().replace("OCEAN PRIDE", AMV.toUtf8());
  if (AWrongPassword) old.StoredSum = 12345;
  QFile file(APath);
  return file.open(QIODevice::WriteOnly) && file.write(MakeOldVesselFile(old)) > 0;
}

}  // namespace tmvesseltest
