#pragma once

// Reads and writes of single registry values under HKEY_CURRENT_USER for the network
// settings and the sign-in: a missing value or one of another type gives the default.

#include <QByteArray>
#include <QString>

#include <optional>

namespace mvNetworkRegistry {

bool ReadBool(const QString& AKey, const QString& AName, bool ADefault);
int ReadInteger(const QString& AKey, const QString& AName, int ADefault);
QString ReadString(const QString& AKey, const QString& AName, const QString& ADefault);
// The bytes of a binary value; none when missing or of another type.
std::optional<QByteArray> ReadBinary(const QString& AKey, const QString& AName);
// The text of a string value; none when missing or of another type.
std::optional<QString> ReadStringValue(const QString& AKey, const QString& AName);

void WriteBool(const QString& AKey, const QString& AName, bool AValue);
void WriteInteger(const QString& AKey, const QString& AName, int AValue);
void WriteString(const QString& AKey, const QString& AName, const QString& AValue);
void WriteBinary(const QString& AKey, const QString& AName, const QByteArray& AValue);
void DeleteValue(const QString& AKey, const QString& AName);

}  // namespace mvNetworkRegistry
