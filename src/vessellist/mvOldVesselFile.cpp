#include "vessellist/mvOldVesselFile.h"

#include "common/crypto/RC4.h"
#include "common/runtime/tmLog.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/system/tmSystemUtility.h"
#include "common/text/mvUtils.h"
#include "platform/tmRegularFile.h"
#include "vessellist/mvVLS.h"
#include "vessellist/mvVesselInput.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>

#include <initializer_list>

namespace {

const QString kOldVesselSource = QStringLiteral("OldVesselFile");

constexpr qint32 kOldFileType = 200;
constexpr qint32 kOldFileVersion = 1;
constexpr qint64 kPasswordOffset = 12;
constexpr qint64 kPasswordSize = 24;
constexpr qint64 kLengthOffset = 348;
constexpr qint64 kTextOffset = 352;

class TmvOldFileReader {
 public:
  explicit TmvOldFileReader(QFile& AFile) : FFile(AFile) {}

  // Exactly ACount bytes at the current position; False when the file ends first.
  bool Read(qint64 ACount, QByteArray& ABytes) {
    ABytes = FFile.read(ACount);
    return ABytes.size() == ACount;
  }
  bool ReadInt(qint32& AValue) {
    QByteArray bytes;
    if (!Read(4, bytes)) return false;
    AValue = qFromLittleEndian<qint32>(bytes.constData());
    return true;
  }

 private:
  QFile& FFile;
};

bool FailOldFile(const QString& AFileName, QString* AError, const QString& AReason) {
  TtmLog::Warn(QStringLiteral("The old vessel file %1 is not read: %2").arg(AFileName, AReason),
               kOldVesselSource);
  if (AError) *AError = AReason;
  return false;
}

// The attributes of one element of the old vessel XML, read into the vessel's fields.
class TmvOldVesselAttributes {
 public:
  TmvOldVesselAttributes(const QDomElement& AElement, QString* AError)
      : FElement(AElement), FError(AError) {}

  QString Text(const char* AName) const { return FElement.attribute(QLatin1String(AName)); }

  // The attribute as a number ("." or "," as decimal mark, empty 0) into every
  // target. False, with the reason, for a text that is no number.
  bool Number(const char* AName, std::initializer_list<double*> ATargets) const {
    double value = 0;
    const QString text = Text(AName);
    if (!mvUtils::TryStrToFloatAnySeparator(text, value)) {
      if (FError) {
        *FError = QStringLiteral("The attribute \"%1\" of \"%2\" is not a number: \"%3\".")
                      .arg(QLatin1String(AName), FElement.tagName(), text.left(40));
      }
      return false;
    }
    for (double* target : ATargets) *target = value;
    return true;
  }
  void Texts(const char* AName, std::initializer_list<QString*> ATargets) const {
    const QString text = Text(AName);
    for (QString* target : ATargets) *target = text;
  }

 private:
  QDomElement FElement;
  QString* FError;
};

bool ReadRootAttributes(const QDomElement& ARoot, TmvVesselData& v, QString* AError) {
  const TmvOldVesselAttributes a(ARoot, AError);
  a.Texts("MVName", {&v.MV});
  a.Texts("Memo", {&v.Remark});
  a.Texts("GearDesc", {&v.GearDesc});
  a.Texts("Flag", {&v.Flag});
  a.Texts("CallSign", {&v.CallSign});
  a.Texts("Owner", {&v.Owner});
  a.Texts("Grain_Unit", {&v.GrainType});
  // "Constant" is a tonnage: it does not set the hide-on-print flag.
  return a.Number("Constant", {&v.Constant}) && a.Number("Hire", {&v.DailyHire}) &&
         a.Number("Draft", {&v.Draft}) && a.Number("Depth", {&v.Depth}) &&
         a.Number("Breadth", {&v.Beam}) && a.Number("LOA", {&v.LOA}) &&
         a.Number("TPCTPI", {&v.TPCTPI}) && a.Number("Built", {&v.Built}) &&
         a.Number("Bale", {&v.Bale}) && a.Number("Grain", {&v.Grain});
}

// The child of that name, or, when AParent lacks it, a reason in AError.
bool InnerElement(const QDomElement& AParent, const char* AName, QDomElement& AChild,
                  QString* AError) {
  AChild = AParent.firstChildElement(QLatin1String(AName));
  if (!AChild.isNull()) return true;
  if (AError) {
    *AError = QStringLiteral("\"%1\" has no \"%2\".").arg(AParent.tagName(), QLatin1String(AName));
  }
  return false;
}

bool ReadSpeeds(const QDomElement& ASpeed, TmvVesselData& v, QString* AError) {
  QDomElement full;
  QDomElement eco;
  if (!InnerElement(ASpeed, "VSLSpeedFull", full, AError) ||
      !InnerElement(ASpeed, "VSLSpeedEco", eco, AError))
    return false;
  const TmvOldVesselAttributes f(full, AError);
  const TmvOldVesselAttributes e(eco, AError);
  return f.Number("ballast", {&v.FSBallast}) && f.Number("laden", {&v.FSLaden}) &&
         e.Number("ballast", {&v.ECBallast}) && e.Number("laden", {&v.ECLaden});
}

bool ReadBunkers(const QDomElement& ABunker, TmvVesselData& v, QString* AError) {
  QDomElement ifoElement;
  QDomElement mdoElement;
  if (!InnerElement(ABunker, "VSLBunkerIFO", ifoElement, AError) ||
      !InnerElement(ABunker, "VSLBunkerMDO", mdoElement, AError))
    return false;
  // The format knows one consumption per state: sea figures go to full speed (and
  // its low-sulphur set), port figures to every set.
  const TmvOldVesselAttributes ifo(ifoElement, AError);
  ifo.Texts("Type", {&v.FSFOType, &v.FSLSFOType});
  const TmvOldVesselAttributes mdo(mdoElement, AError);
  mdo.Texts("Type", {&v.FSDOType, &v.FSLSDOType});
  return ifo.Number("Ballast", {&v.FSFOBallast, &v.FSLSFOBallast}) &&
         ifo.Number("Laden", {&v.FSFOLaden, &v.FSLSFOLaden}) &&
         ifo.Number("Idle", {&v.FSFOIdle, &v.ECFOIdle, &v.FSLSFOIdle, &v.ECLSFOIdle}) &&
         ifo.Number("Work", {&v.FSFOWork, &v.ECFOWork, &v.FSLSFOWork, &v.ECLSFOWork}) &&
         mdo.Number("Ballast", {&v.FSDOSea, &v.FSLSDOSea}) &&
         mdo.Number("Idle", {&v.FSDOIdle, &v.ECDOIdle, &v.FSLSDOIdle, &v.ECLSDOIdle}) &&
         mdo.Number("Work", {&v.FSDOWork, &v.ECDOWork, &v.FSLSDOWork, &v.ECLSDOWork});
}

// "Crane          25MT  x  2EA": the type padded to 15, size, count. Every line
// after the first has one blank more before the size and is left out when size and
// count are both "0".
QString GearDescription(const QDomElement& AGearList) {
  QString text;
  bool first = true;
  for (QDomElement gear = AGearList.firstChildElement(); !gear.isNull();
       gear = gear.nextSiblingElement()) {
    const QString type = gear.attribute(QStringLiteral("Type")).trimmed();
    const QString size = gear.attribute(QStringLiteral("Size")).trimmed();
    const QString count = gear.attribute(QStringLiteral("Count")).trimmed();
    const QString line = size + QStringLiteral("MT  x  ") + count + QStringLiteral("EA");
    if (first) {
      text = mvUtils::PadRight(type, 15, QLatin1Char(' ')) + line;
      first = false;
    } else if (size != QLatin1String("0") || count != QLatin1String("0")) {
      text += QStringLiteral("\r\n") + mvUtils::PadRight(type, 15, QLatin1Char(' ')) +
              QLatin1Char(' ') + line;
    }
  }
  return text;
}

bool ReadChildGroups(const QDomElement& ARoot, TmvVesselData& v, QString* AError) {
  const auto group = [&](const char* AName) {
    return HasChildElement(ARoot, QLatin1String(AName))
               ? ARoot.firstChildElement(QLatin1String(AName))
               : QDomElement();
  };
  const auto number = [&](const char* AGroup, const char* AName, double& ATarget) {
    const QDomElement element = group(AGroup);
    return element.isNull() || TmvOldVesselAttributes(element, AError).Number(AName, {&ATarget});
  };
  if (!number("VSLDWT", "Summer", v.DWT) || !number("VSLDWCC", "Summer", v.DWCC) ||
      !number("VSLGRT", "Inter", v.GRT) || !number("VSLNRT", "Inter", v.NRT))
    return false;
  if (const QDomElement speed = group("VSLSpeed"); !speed.isNull() && !ReadSpeeds(speed, v, AError))
    return false;
  const auto countAndType = [&](const char* AGroup, double& ACount, QString& AType) {
    const QDomElement element = group(AGroup);
    if (element.isNull()) return true;
    AType = element.attribute(QStringLiteral("Type"));
    return TmvOldVesselAttributes(element, AError).Number("Count", {&ACount});
  };
  if (!countAndType("VSLHold", v.HO, v.HOType) || !countAndType("VSLHatch", v.HA, v.HAType))
    return false;
  if (!number("VSLTankTop", "Upper", v.TTSUpper) || !number("VSLTankTop", "Tween", v.TTSTween))
    return false;
  if (const QDomElement gears = group("VSLGearList");
      !gears.isNull() && !gears.firstChildElement().isNull())
    v.GearDesc = GearDescription(gears);
  if (const QDomElement bunker = group("VSLBunker");
      !bunker.isNull() && !ReadBunkers(bunker, v, AError))
    return false;
  return true;
}

}  // namespace

bool ReadOldVesselFileText(const QString& AFileName, QString& AXmlText, QString* AError) {
  AXmlText.clear();
  QFile file(AFileName);
  QString why;
  if (!tmplatform::OpenRegularFile(file, &why)) return FailOldFile(AFileName, AError, why);
  TmvOldFileReader reader(file);
  const QString readError = QLatin1String(mvOldVesselFile::kMsgStreamReadError);
  qint32 type = 0;
  qint32 version = 0;
  QByteArray bytes;
  if (!reader.ReadInt(type) || !reader.ReadInt(version) || !reader.Read(4, bytes))
    return FailOldFile(AFileName, AError, readError);
  if (type != kOldFileType)
    return FailOldFile(AFileName, AError, QLatin1String(mvOldVesselFile::kMsgInvalidFileType));
  if (version != kOldFileVersion)
    return FailOldFile(AFileName, AError, QLatin1String(mvOldVesselFile::kMsgInvalidFileVersion));
  const QByteArray key =
      tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkOldVesselFile);
  if (!file.seek(kPasswordOffset) || !reader.Read(kPasswordSize, bytes))
    return FailOldFile(AFileName, AError, readError);
  if (!tmSystemUtility::IsValidOldFilePassword(RC4::RC4Crypt(key, bytes)))
    return FailOldFile(AFileName, AError, QLatin1String(mvOldVesselFile::kMsgInvalidFilePassword));
  qint32 length = 0;
  if (file.size() < kTextOffset || !file.seek(kLengthOffset) || !reader.ReadInt(length))
    return FailOldFile(AFileName, AError, readError);
  // The length comes from the file: it must fit in what the file holds before
  // anything is allocated for it.
  if (length < 0 || length > file.size() - kTextOffset || !reader.Read(length, bytes))
    return FailOldFile(AFileName, AError, readError);
  AXmlText = QString::fromUtf8(RC4::RC4Crypt(key, bytes));
  return true;
}

bool HasChildElement(const QDomElement& AElement, const QString& AName) {
  for (QDomElement child = AElement.firstChildElement(); !child.isNull();
       child = child.nextSiblingElement())
    if (child.tagName() == AName) return true;
  return false;
}

bool ParseOldVesselXML(const QString& AXmlText, TmvVesselData& AVesselData, QString* AError) {
  QDomDocument document;
  if (!mvVesselInput::LoadVesselXML(AXmlText, document, AError)) return false;
  const QDomElement root = document.documentElement();
  if (root.isNull()) {
    if (AError) *AError = QStringLiteral("The vessel text has no root element.");
    return false;
  }
  TmvVesselData v = AVesselData;
  v.version = 2.0;
  v.TreeListName = TmvVLS::kRootFolderName;
  v.GeneralType = QStringLiteral("Owned");
  v.CEV = 0;
  v.ILOHC = 0;
  v.DraftType = v.DepthType = v.BeamType = v.LOAType = QStringLiteral("M");
  v.TPCTPIType = QStringLiteral("TPC");
  v.DailyHireCheck = false;
  if (!ReadRootAttributes(root, v, AError) || !ReadChildGroups(root, v, AError)) return false;
  v.Modified = tmDateTime::Now();
  AVesselData = v;
  return true;
}

bool TmvOldVesselImport::Read(const QString& AFileName, TmvVesselData& AVessel) {
  ++FileCount;
  QString text;
  QString error;
  if (ReadOldVesselFileText(AFileName, text, &error)) {
    if (text.isEmpty()) {
      error = QStringLiteral("The file holds no vessel.");
    } else if (ParseOldVesselXML(text, AVessel, &error)) {
      return true;
    } else {
      TtmLog::Warn(QStringLiteral("The old vessel file %1 is not read: %2").arg(AFileName, error),
                   kOldVesselSource);
    }
  }
  Skipped.push_back({QFileInfo(AFileName).fileName(), error});
  return false;
}

QString TmvOldVesselImport::Summary(const QString& ACompleted) const {
  QStringList lines;
  lines << (Skipped.isEmpty() ? ACompleted : QStringLiteral("Not every vessel file could be uploaded."))
        << QString() << QStringLiteral("%1 of %2 vessel files uploaded.").arg(UploadedCount).arg(FileCount);
  if (IgnoredCount > 0)
    lines << QStringLiteral("%1 left out, as already in the vessel list.").arg(IgnoredCount);
  if (!Skipped.isEmpty()) {
    lines << QStringLiteral("%1 skipped, as unreadable:").arg(Skipped.size());
    for (int i = 0; i < Skipped.size() && i < kNamedSkippedFiles; ++i)
      lines << QStringLiteral("%1: %2").arg(Skipped[i].FileName, Skipped[i].Reason);
    if (Skipped.size() > kNamedSkippedFiles)
      lines << QStringLiteral("... and %1 more.").arg(Skipped.size() - kNamedSkippedFiles);
  }
  return lines.join(QStringLiteral("\r\n"));
}
