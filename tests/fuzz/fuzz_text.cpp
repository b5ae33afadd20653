// Readers of texts from outside: call-back links, Base64, numbers with either
// separator, positions, degree notations, zone offsets and the date-times formatted
// with them. The first byte chooses the reader; the rest is UTF-8 text.

#include "common/text/mvUtils.h"
#include "common/text/mvUtilsForUI.h"
#include "common/text/tmUtils.h"
#include "common/system/tmSystemUtility.h"
#include "tmFuzzSupport.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  if (ASize == 0) return 0;
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(AData + 1), qsizetype(ASize - 1));
  double value = 0;
  switch (AData[0] % 7) {
    case 0: {
      QString command, argument;
      mvUtils::ParseLinkText(text, command, argument);
      break;
    }
    case 1: mvUtils::DecodeBase64Text(text); break;
    case 2:
      mvUtils::TryStrToFloatAnySeparator(text, value);
      TtmUtils::DotStrToFloat(text, value);
      try {
        mvUtilsForUI::StrToFloatDot(text);
      } catch (const std::exception&) {
      }
      break;
    case 3: {
      TGeoPoint point{};
      mvUtilsForUI::ParseLatLonText(text, point);
      break;
    }
    case 4:
      if (mvUtils::TryStrToFloatAnySeparator(text, value)) {
        mvUtils::DegreeMinuteToDecimal(value);
        mvUtils::DegreeMinuteSecondToDecimal(value);
        mvUtils::DecimalToDegreeMinute(value);
        mvUtils::DecimalToDegreeMinuteSecond(value);
        tmSystemUtility::TimeZoneFromLongitude(value);
        mvUtils::TimeZoneMinutesFromLongitude(value);
      }
      break;
    case 5:
      if (mvUtils::TryStrToFloatAnySeparator(text, value)) {
        mvUtils::HoursMinutesToMinutes(value);
        mvUtils::FormatDateTimeWithZone(QStringLiteral("yyyy-MM-dd hh:mm"), true, 42736.5, value);
      }
      break;
    default: mvUtils::AlphaNumericOnly(text, 20); break;
  }
  return 0;
}
