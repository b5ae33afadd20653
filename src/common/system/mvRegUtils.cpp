/*
 * Gives access to single registry values through short-lived accessors. The typed reads hand a
 * small lambda to ReadValue, which opens the key, tests for the value and falls back to the
 * default; the typed writes hand one to WriteValue, which creates the key if needed and turns a
 * refused write into an exception. The size, existence and delete functions work on an accessor of
 * their own. No state is shared between calls, so two calls in a row, such as a size query and a
 * read, may see different data.
 */
#include "common/system/mvRegUtils.h"

#include <cstring>
#include <optional>

namespace mvRegUtils {

using tmplatform::TmvRegistry;
using tmplatform::TmvRegistryError;

namespace {

// Opens the key for reading without ever creating it: read-only under the
// machine-wide roots, as the standard user the program runs as would.
bool OpenForReading(TmvRegistry& reg, const QString& key) {
  if (reg.RootKey() == TmvRootKey::LocalMachine || reg.RootKey() == TmvRootKey::ClassesRoot) {
    return reg.OpenKeyReadOnly(key);
  }
  return reg.OpenKey(key, false);
}

// Runs the read when the key opens and holds the value; else the default.
template <typename T, typename Read>
T ReadValue(const QString& key, const QString& name, T defaultValue, TmvRootKey root, Read read) {
  auto reg = CreateRegistry(root);
  if (!OpenForReading(*reg, key) || !reg->ValueExists(name)) return defaultValue;
  // The lambda may come back without a value even though the name exists; the default then applies
  // as it does for a missing value. Exceptions raised by the read are not caught here and reach
  // the caller.
  const std::optional<T> value = read(*reg);
  return value.value_or(defaultValue);
}

// The two failures are reported differently: a key that does not open ends the call silently,
// while a write that answers false throws. A normal return is therefore no proof that the value
// was stored.
template <typename Write>
void WriteValue(const QString& key, const QString& name, TmvRootKey root, Write write) {
  auto reg = CreateRegistry(root);
  if (!reg->OpenKey(key, true)) return;
  if (!write(*reg)) {
    throw TmvRegistryError("Failed to set data for '" + name.toStdString() + "'");
  }
}

}  // namespace

std::unique_ptr<TmvRegistry> CreateRegistry(TmvRootKey root) {
  return std::make_unique<TmvRegistry>(root);
}

QString RegReadString(const QString& key, const QString& name, const QString& defaultValue,
                      TmvRootKey root) {
  return ReadValue<QString>(key, name, defaultValue, root,
                            [&](TmvRegistry& reg) { return reg.ReadString(name); });
}

qint32 RegReadInteger(const QString& key, const QString& name, qint32 defaultValue,
                      TmvRootKey root) {
  return ReadValue<qint32>(key, name, defaultValue, root,
                           [&](TmvRegistry& reg) { return reg.ReadInteger(name); });
}

double RegReadFloat(const QString& key, const QString& name, double defaultValue,
                    TmvRootKey root) {
  return ReadValue<double>(key, name, defaultValue, root,
                           [&](TmvRegistry& reg) { return reg.ReadFloat(name); });
}

bool RegReadBool(const QString& key, const QString& name, bool defaultValue, TmvRootKey root) {
  return ReadValue<bool>(key, name, defaultValue, root,
                         [&](TmvRegistry& reg) { return reg.ReadBool(name); });
}

int RegReadBinary(const QString& key, const QString& name, void* buffer, int bufferSize,
                  TmvRootKey root) {
  const QByteArray data = ReadValue<QByteArray>(
      key, name, QByteArray(), root, [&](TmvRegistry& reg) { return reg.ReadBinaryData(name); });
  // Tested before the buffer, so a null buffer is accepted when there is nothing to copy. Missing
  // and empty values both answer 0.
  if (data.isEmpty()) return 0;
  // The size is checked before copying, so the buffer is either filled from a complete value or
  // left untouched. With a 16-byte buffer, a 20-byte value throws, while an 8-byte value returns 8
  // and leaves the last 8 bytes as they were.
  if (!buffer || data.size() > bufferSize) {
    throw TmvRegistryError("Invalid data size for '" + name.toStdString() + "'");
  }
  std::memcpy(buffer, data.constData(), size_t(data.size()));
  return int(data.size());
}

int RegGetDataSize(const QString& key, const QString& name) {
  auto reg = CreateRegistry(TmvRootKey::CurrentUser);
  if (!OpenForReading(*reg, key)) return 0;
  // A negative size becomes 0, so the result alone cannot tell a missing value from an empty one.
  return std::max(0, reg->GetDataSize(name));
}

bool RegKeyExists(const QString& key, TmvRootKey root) {
  auto reg = CreateRegistry(root);
  // Existence is judged by opening the key for reading, so a key that cannot be opened counts as
  // missing.
  return OpenForReading(*reg, key);
}

bool RegValueExists(const QString& key, const QString& name, TmvRootKey root) {
  auto reg = CreateRegistry(root);
  return OpenForReading(*reg, key) && reg->ValueExists(name);
}

void RegWriteString(const QString& key, const QString& name, const QString& value,
                    TmvRootKey root) {
  WriteValue(key, name, root, [&](TmvRegistry& reg) { return reg.WriteString(name, value); });
}

void RegWriteInteger(const QString& key, const QString& name, qint32 value, TmvRootKey root) {
  WriteValue(key, name, root, [&](TmvRegistry& reg) { return reg.WriteInteger(name, value); });
}

void RegWriteFloat(const QString& key, const QString& name, double value, TmvRootKey root) {
  WriteValue(key, name, root, [&](TmvRegistry& reg) { return reg.WriteFloat(name, value); });
}

void RegWriteBool(const QString& key, const QString& name, bool value, TmvRootKey root) {
  WriteValue(key, name, root, [&](TmvRegistry& reg) { return reg.WriteBool(name, value); });
}

void RegWriteBinary(const QString& key, const QString& name, const void* buffer, int size,
                    TmvRootKey root) {
  // QByteArray treats a negative size as a request to measure up to a terminating zero, hence the
  // clamp. A null buffer or a size of 0 or less writes an empty value rather than skipping the
  // write.
  const QByteArray data(static_cast<const char*>(buffer), buffer ? std::max(0, size) : 0);
  WriteValue(key, name, root, [&](TmvRegistry& reg) { return reg.WriteBinaryData(name, data); });
}

void RegDeleteValue(const QString& key, const QString& name, TmvRootKey root) {
  auto reg = CreateRegistry(root);
  // Opened without the create flag, so that deleting from a missing key does not leave a new empty
  // key behind.
  if (reg->OpenKey(key, false) && reg->ValueExists(name)) reg->DeleteValue(name);
}

}  // namespace mvRegUtils
