#pragma once

// TODO(model): the version maps, the byte-order enumeration and the record
// types belong to the model layer. Until it is in the tree, this header
// declares the least the storage needs, under the model's own names; once the
// model lands, this file is removed and its header included instead.

enum class TtmeEndianType { tmeEtDefaultEndian, tmeEtBig, tmeEtLittle };

struct TtmrWorkBookData;
struct TtmrWorkBookInfoData;
struct TtmrThumbData;
struct TtmrHistoryData;

namespace tmModelStandIn {

inline int GetDBVersionType(int AVersion) {
  if (AVersion >= 1 && AVersion <= 1999) return 1;
  if (AVersion >= 2000 && AVersion <= 2999) return 2;
  if (AVersion >= 3000 && AVersion <= 3099) return 17;
  if (AVersion >= 3100 && AVersion <= 3999) return 18;
  return 0;
}

inline int GetDBSubVersionType(int AVersion) {
  if (AVersion >= 1 && AVersion <= 2) return 1;
  if (AVersion >= 3 && AVersion <= 1998) return 2;
  if (AVersion >= 2000 && AVersion <= 2999) return 3;
  if (AVersion >= 3000 && AVersion <= 3099) return 17;
  if (AVersion >= 3100 && AVersion <= 3150) return 18;
  if (AVersion >= 3151 && AVersion <= 3168) return 19;
  if (AVersion >= 3169 && AVersion <= 3209) return 20;
  if (AVersion >= 3210 && AVersion <= 3999) return 21;
  return 0;
}

inline int GetDBVersionNumber(int ASubVersion) {
  switch (ASubVersion) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 2999;
    case 17: return 3000;
    case 18: return 3100;
    case 19: return 3151;
    case 20: return 3169;
    case 21: return 3210;
    default: return 0;
  }
}

}  // namespace tmModelStandIn
