/*
 * Gathers the machine's identity and the program's version strings into one record. The service
 * method and the one-argument overload both end in the overload that takes a version block, so a
 * caller can supply a block of its own. That overload resets the record, fills the identity
 * fields, then copies the version strings, sending the file version through a separate conversion
 * to a number.
 */
#include "storage/option/tmSystemService.h"

#include "common/types/tmType.h"
#include "common/system/tmmvUtility.h"
#include "platform/tmVersionBlock.h"

#include <QStringList>

#include <array>
#include <limits>

namespace {

const QString kProductCode = QStringLiteral("TY");
// Strings are looked up in this block of the version resource only; entries stored under another
// block are not found.
const QString kStringTable = QStringLiteral("\\StringFileInfo\\040904E4\\");

// The version number of a file version text. Four whole numbers a.b.c.d are
// weighted by place (a*1000 + b*100 + c*10 + d), so that a part of two digits
// cannot lengthen the number; any other text gives its characters without the
// points. AsInteger is -1 when the text is no number.
void SetFileVersion(TtmrVersionInfo& info, const QString& text) {
  const QStringList parts = text.split(u'.');
  if (parts.size() == 4) {
    qint64 number = 0;
    bool numeric = true;
    for (const QString& part : parts) {
      bool ok = false;
      const uint value = part.toUInt(&ok);
      // toUInt alone would accept leading blanks or a plus sign, hence the digit test. The cap of
      // 65535 keeps the result at or below 65535 * 1111 = 72809385, which fits qint32.
      if (!ok || part.isEmpty() || !part[0].isDigit() || value > 0xFFFFu) {
        numeric = false;
        break;
      }
      number = number * 10 + value;
    }
    if (numeric && number <= std::numeric_limits<qint32>::max()) {
      info.FileVersionAsInteger = qint32(number);
      info.FileVersion = QString::number(number);
      return;
    }
  }
  // "3.2.1" has three parts and gives "321" and 321; "3.2.1b" gives "321b" and -1.
  info.FileVersion = QString(text).remove(u'.');
  bool ok = false;
  const qint32 number = info.FileVersion.toInt(&ok);
  info.FileVersionAsInteger = ok ? number : -1;
}

}  // namespace

bool TtmSystemManagement::GenerateData(TtmrSystemInfo& AData) {
  return GenerateData(AData, tmplatform::ProgramVersionBlock());
}

bool TtmSystemManagement::GenerateData(TtmrSystemInfo& AData, const tmplatform::TmvVersionBlock& ABlock) {
  // Starting from a fresh record keeps values of an earlier call from surviving where the block
  // lacks an entry.
  AData = TtmrSystemInfo();
  AData.CUID = tmmvUtility::GetMachineCUID();
  AData.SubCUID = tmmvUtility::GetDiskSerial();
  AData.ProductCode = kProductCode;
  AData.IsAdministration = tmmvUtility::IsAdministrator();
  if (ABlock.IsEmpty()) return false;

  TtmrVersionInfo& v = AData.VersionInfo;
  const std::array<std::pair<const char*, QString*>, 12> entries{{
      {"CompanyName", &v.CompanyName},
      {"FileDescription", &v.FileDescription},
      {"FileVersion", &v.FileVersion},
      {"InternalName", &v.InternalName},
      {"LegalCopyright", &v.LegalCopyright},
      {"LegalTrademarks", &v.LegalTrademarks},
      {"OriginalFilename", &v.OriginalFilename},
      {"ProductName", &v.ProductName},
      {"ProductVersion", &v.ProductVersion},
      {"PrivateBuild", &v.PrivateBuild},
      {"SpecialBuild", &v.SpecialBuild},
      {"Comments", &v.Comments},
  }};
  for (const auto& [name, field] : entries) {
    const auto value = ABlock.QueryValue(kStringTable + QLatin1String(name));
    if (!value) continue;
    // Comparing addresses singles out the one entry that also sets FileVersionAsInteger.
    if (field == &v.FileVersion) {
      SetFileVersion(v, *value);
    } else {
      *field = *value;
    }
  }
  return true;
}

TtmSystemService::TtmSystemService(QObject* AOwner) : QObject(AOwner) {}

bool TtmSystemService::GenerateData(TtmrSystemInfo& AData) const {
  return TtmSystemManagement::GenerateData(AData);
}
