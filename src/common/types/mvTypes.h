#pragma once

// The port-table record: one port or routing point of the port table, 460 bytes,
// packed, as the port table file stores it. Texts are single-byte character arrays
// padded with zero bytes; a record whose Name starts with a zero byte is no port.

#include <cstdint>

#pragma pack(push, 1)
struct _PTD_PORT {
  std::int32_t ID;
  std::int32_t WPID;
  char Name[50];
  char CountryName[50];
  char UNCODE[10];
  char MLCODE[10];
  char CountryCode2[3];  // two letters and a zero
  double TimeZone;       // hours.minutes
  std::int32_t Priority;
  double Longitude;
  double Latitude;
  char NameType;  // 'P' port, 'R' routing point, 0 no table port
  char Remark[300];
};
#pragma pack(pop)

static_assert(sizeof(_PTD_PORT) == 460, "the port record is 460 bytes");

using PPTD_PORT = _PTD_PORT*;
