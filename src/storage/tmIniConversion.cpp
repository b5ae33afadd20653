/*
 * Carries the settings of an INI file over into an existing option tree. The entry point lets
 * storage code 3 through to the conversion, which fills the status part first and the workbook
 * defaults second. The tree must already have these parts, since nothing is allocated here. A
 * missing section leaves its fields as they were and is no failure.
 */
#include "tmIniConversion.h"

#include "model/tmOptionData.h"
#include "platform/tmIniFile.h"

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kPrivacy = QStringLiteral("Privacy");

// The field's present value is also handed in as the fallback, so the caller's defaults have to be
// set before the conversion runs.
void ReadText(const tmplatform::TmvIniFile& ini, const QString& key, QString& field) {
  field = ini.ReadString(kPrivacy, key, field);
}

bool ConvertStatusOption(TtmrOptionData* AData, const tmplatform::TmvIniFile& ini) {
  if (!AData || !AData->Status) return false;
  TtmrStatusOptionData& d = *AData->Status;
  if (ini.SectionExists(kGeneral)) {
    d.IsShowTooltip = ini.ReadBool(kGeneral, "ShowTips", d.IsShowTooltip);
    d.Decimal = ini.ReadInteger(kGeneral, "DecimalPlaces", d.Decimal);
  }
  if (ini.SectionExists(kPrivacy)) {
    ReadText(ini, "Department", d.Information.Department);
    ReadText(ini, "Title", d.Information.Title);
    ReadText(ini, "Name", d.Information.Author);
    ReadText(ini, "CompanyName", d.Information.Company);
    ReadText(ini, "Phone", d.Information.Phone);
    ReadText(ini, "EmailAddress", d.Information.EMail);
    d.IsHideSheetProperty = ini.ReadBool(kPrivacy, "RemovePrivacy", d.IsHideSheetProperty);
  }
  return true;
}

bool ConvertDefaultOption(TtmrOptionData* AData, const tmplatform::TmvIniFile& ini) {
  if (!AData || !AData->Default || !AData->Default->WorkBook) return false;
  TtmrWorkBookDefaultOptionData& d = *AData->Default->WorkBook;
  if (ini.SectionExists(kGeneral)) d.Count = ini.ReadInteger(kGeneral, "SheetCount", d.Count);
  return true;
}

}  // namespace

bool TtmIniConversion_V2999::ConvertOptionFromIniFile(TtmrOptionData* AData,
                                                      const tmplatform::TmvIniFile& AIniFile) {
  try {
    // The second step runs only when the first succeeds. There is no rollback: if the default part
    // is missing, the result is false although the status fields may already hold values from the
    // file.
    return ConvertStatusOption(AData, AIniFile) && ConvertDefaultOption(AData, AIniFile);
  } catch (const std::exception&) {
    return false;
  }
}

bool TtmIniConversion::ConvertOptionFromIniFile(TtmrOptionData* AData,
                                                const tmplatform::TmvIniFile& AIniFile,
                                                int AStorageCode) {
  if (AStorageCode != 3) return false;
  return TtmIniConversion_V2999::ConvertOptionFromIniFile(AData, AIniFile);
}
