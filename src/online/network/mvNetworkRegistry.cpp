/*
 * Wraps single registry reads and writes so that no std::exception reaches the settings code.
 * Reads go through WithKey, which opens the key, runs a typed lambda and turns a missing key or a
 * thrown error into an empty result, for which the readers with a default then put in that
 * default. Writes go through Guarded, which logs a failure and returns normally. Nothing is
 * cached, so each read opens the key afresh.
 */
#include "mvNetworkRegistry.h"

#include "common/runtime/tmLog.h"
#include "common/system/mvRegUtils.h"

namespace mvNetworkRegistry {

namespace {

using tmplatform::TmvRegDataType;
using tmplatform::TmvRootKey;

// The return type is whatever the lambda returns, so that type needs an empty form for "return
// {}"; the callers here use std::optional.
template <typename F>
auto WithKey(const QString& AKey, F AFunction) -> decltype(AFunction(std::declval<tmplatform::TmvRegistry&>())) {
  try {
    auto registry = mvRegUtils::CreateRegistry(TmvRootKey::CurrentUser);
    // A key that does not open is treated like a missing value and is not logged; only exceptions
    // are.
    if (!registry->OpenKeyReadOnly(AKey)) return {};
    return AFunction(*registry);
  } catch (const std::exception& e) {
    TtmLog::Warn(QStringLiteral("Registry %1: %2").arg(AKey, QString::fromUtf8(e.what())),
                 QStringLiteral("mvNetworkRegistry"));
    return {};
  }
}

// The caller is not told of a failed write. Code that depends on the value being stored has to
// read it back, as TmvSignIn::Load does.
void Guarded(const QString& AKey, const QString& AName, const std::function<void()>& AWrite) {
  try {
    AWrite();
  } catch (const std::exception& e) {
    TtmLog::Warn(QStringLiteral("Cannot write %1\\%2: %3").arg(AKey, AName, QString::fromUtf8(e.what())),
                 QStringLiteral("mvNetworkRegistry"));
  }
}

}  // namespace

bool ReadBool(const QString& AKey, const QString& AName, bool ADefault) {
  const std::optional<qint32> v = WithKey(AKey, [&](tmplatform::TmvRegistry& r) -> std::optional<qint32> {
    return r.GetDataType(AName) == TmvRegDataType::Integer ? r.ReadInteger(AName) : std::nullopt;
  });
  // A stored 0 gives false even when ADefault is true; the default stands in only when no integer
  // was read.
  return v ? *v != 0 : ADefault;
}

int ReadInteger(const QString& AKey, const QString& AName, int ADefault) {
  const std::optional<qint32> v = WithKey(AKey, [&](tmplatform::TmvRegistry& r) -> std::optional<qint32> {
    return r.GetDataType(AName) == TmvRegDataType::Integer ? r.ReadInteger(AName) : std::nullopt;
  });
  return v ? *v : ADefault;
}

std::optional<QString> ReadStringValue(const QString& AKey, const QString& AName) {
  return WithKey(AKey, [&](tmplatform::TmvRegistry& r) -> std::optional<QString> {
    const TmvRegDataType type = r.GetDataType(AName);
    return type == TmvRegDataType::String || type == TmvRegDataType::ExpandString ? r.ReadString(AName)
                                                                                 : std::nullopt;
  });
}

QString ReadString(const QString& AKey, const QString& AName, const QString& ADefault) {
  // A string that was read but is empty is returned as empty, not replaced by ADefault.
  return ReadStringValue(AKey, AName).value_or(ADefault);
}

std::optional<QByteArray> ReadBinary(const QString& AKey, const QString& AName) {
  return WithKey(AKey, [&](tmplatform::TmvRegistry& r) -> std::optional<QByteArray> {
    return r.GetDataType(AName) == TmvRegDataType::Binary ? r.ReadBinaryData(AName) : std::nullopt;
  });
}

void WriteBool(const QString& AKey, const QString& AName, bool AValue) {
  Guarded(AKey, AName, [&] { mvRegUtils::RegWriteBool(AKey, AName, AValue); });
}

void WriteInteger(const QString& AKey, const QString& AName, int AValue) {
  Guarded(AKey, AName, [&] { mvRegUtils::RegWriteInteger(AKey, AName, AValue); });
}

void WriteString(const QString& AKey, const QString& AName, const QString& AValue) {
  Guarded(AKey, AName, [&] { mvRegUtils::RegWriteString(AKey, AName, AValue); });
}

void WriteBinary(const QString& AKey, const QString& AName, const QByteArray& AValue) {
  Guarded(AKey, AName,
          [&] { mvRegUtils::RegWriteBinary(AKey, AName, AValue.constData(), int(AValue.size())); });
}

void DeleteValue(const QString& AKey, const QString& AName) {
  Guarded(AKey, AName, [&] { mvRegUtils::RegDeleteValue(AKey, AName); });
}

}  // namespace mvNetworkRegistry
