#pragma once

// Port tables for the tests, written through the same writer as the generator.

#include "common/system/tmBuiltInSettings.h"
#include "online/ptd/mvPTDFormat.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>
#include <random>

namespace ptdtest {

inline void Put(char* AField, size_t ASize, const char* AText) {
  std::memset(AField, 0, ASize);
  std::strncpy(AField, AText, ASize - 1);
}

inline _PTD_PORT Port(int AID, const char* AName, const char* ACountry, const char* ACode,
                      double ATimeZone = 0, double ALatitude = 0, double ALongitude = 0,
                      char ANameType = 'P') {
  _PTD_PORT port;
  std::memset(&port, 0, sizeof(port));
  port.ID = AID;
  port.WPID = AID;
  Put(port.Name, sizeof(port.Name), AName);
  Put(port.CountryName, sizeof(port.CountryName), ACountry);
  Put(port.CountryCode2, sizeof(port.CountryCode2), ACode);
  port.TimeZone = ATimeZone;
  port.Latitude = ALatitude;
  port.Longitude = ALongitude;
  port.NameType = ANameType;
  return port;
}

inline QByteArray PortKey() {
  return tmBuiltInSettings::DefaultKey(tmBuiltInSettings::TtmeBuiltInKey::bkPortFile);
}

// The file bytes of a payload, with ATrailer appended after the records.
inline QByteArray FileBytes(const QByteArray& APayload, const QByteArray& ATrailer = {}) {
  return mvPTDFormat::EncodeFile(APayload + ATrailer, PortKey());
}

inline QByteArray FileBytes(const mvPTDFormat::TPTDContent& AContent,
                            const QByteArray& ATrailer = {}) {
  return FileBytes(mvPTDFormat::BuildPayload(AContent), ATrailer);
}

inline bool WriteFile(const QString& APath, const QByteArray& ABytes) {
  QFile file(APath);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(ABytes) == ABytes.size();
}

inline QByteArray ReadFile(const QString& APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The little-endian 32-bit integer at an offset of a payload, overwritten.
inline void PokeInt(QByteArray& APayload, int AOffset, std::int32_t AValue) {
  for (int i = 0; i < 4; ++i) APayload[AOffset + i] = char((std::uint32_t(AValue) >> (8 * i)) & 0xFF);
}

// Bytes that do not compress, the same on every run.
inline QByteArray RandomBytes(int ASize) {
  std::mt19937 generator(28);
  QByteArray bytes(ASize, Qt::Uninitialized);
  for (char& b : bytes) b = char(generator() & 0xFF);
  return bytes;
}

}  // namespace ptdtest
