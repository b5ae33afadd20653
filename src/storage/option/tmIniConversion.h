#pragma once

struct TtmrOptionData;

namespace tmplatform {
class TmvIniFile;
}

// The options that the older generation of the program kept in "config.ini":
// sheet count, tool-tip switch and decimal places in [General], the author
// details in [Privacy]. Every key is read with the field's current value as its
// default, so a missing key or a value that is no number changes nothing.
class TtmIniConversion_V2999 {
 public:
  static bool ConvertOptionFromIniFile(TtmrOptionData& AData, const tmplatform::TmvIniFile& AIniFile);
};

// Picks the reader by storage code: 3 (format 2999) is the only one.
class TtmIniConversion {
 public:
  static bool ConvertOptionFromIniFile(TtmrOptionData& AData, const tmplatform::TmvIniFile& AIniFile,
                                       int AStorageCode);
};
