/*
 * Copies the options of an opened INI file over a tree that already holds values. The outer
 * converter checks the storage code and hands over to the 2999 reader, which takes its two
 * sections in turn and turns a standard exception into a reported failure and a false result.
 * Fields assigned before the exception keep their new values, as nothing is rolled back.
 */
#include "storage/option/tmIniConversion.h"

#include "common/runtime/tmError.h"

#include "model/tmModelDataType.h"
#include "platform/tmIniFile.h"

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kPrivacy = QStringLiteral("Privacy");

void ReadText(const tmplatform::TmvIniFile& ini, const QString& key, QString& field) {
  field = ini.ReadString(kPrivacy, key, field);
}

}  // namespace

bool TtmIniConversion_V2999::ConvertOptionFromIniFile(TtmrOptionData& AData,
                                                      const tmplatform::TmvIniFile& AIniFile) {
  try {
    TtmrStatusOptionData& status = AData.Status;
    // A file without the section is no failure: its fields stay as they are and the result is
    // still true.
    if (AIniFile.SectionExists(kGeneral)) {
      status.IsShowTooltip = AIniFile.ReadBool(kGeneral, "ShowTips", status.IsShowTooltip);
      status.Decimal = AIniFile.ReadInteger(kGeneral, "DecimalPlaces", status.Decimal);
    }
    if (AIniFile.SectionExists(kPrivacy)) {
      ReadText(AIniFile, "Department", status.Information.Department);
      ReadText(AIniFile, "Title", status.Information.Title);
      // Some keys and fields differ in name: Name fills Author here, and RemovePrivacy fills
      // IsHideSheetProperty below.
      ReadText(AIniFile, "Name", status.Information.Author);
      ReadText(AIniFile, "CompanyName", status.Information.Company);
      ReadText(AIniFile, "Phone", status.Information.Phone);
      ReadText(AIniFile, "EmailAddress", status.Information.EMail);
      status.IsHideSheetProperty =
          AIniFile.ReadBool(kPrivacy, "RemovePrivacy", status.IsHideSheetProperty);
    }
    TtmrWorkBookDefaultOptionData& workBook = AData.Default.WorkBook;
    if (AIniFile.SectionExists(kGeneral)) {
      workBook.Count = AIniFile.ReadInteger(kGeneral, "SheetCount", workBook.Count);
    }
    return true;
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("TtmIniConversion"),
                  QStringLiteral("\"%1\" cannot be read: %2")
                      .arg(AIniFile.FileName(), QString::fromLocal8Bit(e.what())));
    return false;
  }
}

bool TtmIniConversion::ConvertOptionFromIniFile(TtmrOptionData& AData,
                                                const tmplatform::TmvIniFile& AIniFile,
                                                int AStorageCode) {
  // Refused before any read, so AData is untouched.
  if (AStorageCode != 3) return false;
  return TtmIniConversion_V2999::ConvertOptionFromIniFile(AData, AIniFile);
}
