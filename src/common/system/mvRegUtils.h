#pragma once

#include "platform/tmRegistry.h"

#include <QByteArray>
#include <QString>

#include <memory>

// One-call access to single registry values: each operation opens the key,
// reads or writes one value and releases everything again; nothing is cached.
// Reads fall back to the caller's default for a missing key or value, and
// raise tmplatform::TmvRegistryError for a value of another type. Writes
// create the key; when it cannot be opened nothing happens, and a failing
// write of the value itself raises.
namespace mvRegUtils {

using tmplatform::TmvRootKey;

// A registry accessor set to the root. (The 64-bit view of the machine keys
// that a 32-bit Windows process must ask for has no counterpart here.)
std::unique_ptr<tmplatform::TmvRegistry> CreateRegistry(TmvRootKey root);

QString RegReadString(const QString& key, const QString& name, const QString& defaultValue,
                      TmvRootKey root = TmvRootKey::CurrentUser);
qint32 RegReadInteger(const QString& key, const QString& name, qint32 defaultValue,
                      TmvRootKey root = TmvRootKey::CurrentUser);
double RegReadFloat(const QString& key, const QString& name, double defaultValue,
                    TmvRootKey root = TmvRootKey::CurrentUser);
bool RegReadBool(const QString& key, const QString& name, bool defaultValue,
                 TmvRootKey root = TmvRootKey::CurrentUser);
// Copies the binary value into the buffer and answers the bytes copied (0 when
// missing). A value larger than the buffer raises, as a wrong type does.
int RegReadBinary(const QString& key, const QString& name, void* buffer, int bufferSize,
                  TmvRootKey root = TmvRootKey::CurrentUser);
// The value's size in bytes under HKEY_CURRENT_USER; 0 when missing.
int RegGetDataSize(const QString& key, const QString& name);

bool RegKeyExists(const QString& key, TmvRootKey root = TmvRootKey::CurrentUser);
// The empty name tests the key's default value.
bool RegValueExists(const QString& key, const QString& name,
                    TmvRootKey root = TmvRootKey::CurrentUser);

void RegWriteString(const QString& key, const QString& name, const QString& value,
                    TmvRootKey root = TmvRootKey::CurrentUser);
void RegWriteInteger(const QString& key, const QString& name, qint32 value,
                     TmvRootKey root = TmvRootKey::CurrentUser);
void RegWriteFloat(const QString& key, const QString& name, double value,
                   TmvRootKey root = TmvRootKey::CurrentUser);
void RegWriteBool(const QString& key, const QString& name, bool value,
                  TmvRootKey root = TmvRootKey::CurrentUser);
void RegWriteBinary(const QString& key, const QString& name, const void* buffer, int size,
                    TmvRootKey root = TmvRootKey::CurrentUser);
// Deletes the value when the key and the value exist.
void RegDeleteValue(const QString& key, const QString& name,
                    TmvRootKey root = TmvRootKey::CurrentUser);

}  // namespace mvRegUtils
