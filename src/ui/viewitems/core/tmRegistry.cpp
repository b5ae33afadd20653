/*
 * Reads and writes typed settings under one key of the current user's registry root, and turns
 * standard exceptions raised while opening, reading or writing into a logged warning with a
 * default or false as the answer. A TtmRegistry is given its sub key, opened, used and closed, in
 * that order; its typed methods differ only in the small functions they hand to the shared
 * templates Ensure and Save. TtmRegistryUtil runs that whole sequence for a single value, so its
 * callers hold no open key between calls.
 */
#include "ui/viewitems/core/tmRegistry.h"

#include "common/runtime/tmLog.h"
#include "platform/tmRegistry.h"

#include <exception>

using tmplatform::TmvRegistry;

namespace {
const QString kRegistrySource = QStringLiteral("TtmRegistry");
}

// Only prepares the access and the default sub key; no key is opened until Open is called.
TtmRegistry::TtmRegistry(QObject* AOwner)
    : QObject(AOwner),
      FRegistry(std::make_unique<TmvRegistry>(tmplatform::TmvRootKey::CurrentUser)),
      FSubKey(QString::fromLatin1(kDefaultSubKey)) {}

TtmRegistry::~TtmRegistry() = default;

bool TtmRegistry::Open() {
  try {
    // The path is below the root, never relative to a key left open before.
    if (FRegistry->HasOpenKey()) FRegistry->CloseKey();
    // Works on a copy, so FSubKey keeps the spelling it was given: "Software\Demo" is opened as
    // "\Software\Demo", and a path that already starts with a backslash is used as it is.
    QString key = FSubKey;
    if (!key.startsWith(u'\\')) key.prepend(u'\\');
    return FRegistry->OpenKey(key, true);
  } catch (const std::exception& e) {
    TtmLog::Warn(QStringLiteral("Open %1: %2").arg(FSubKey, QString::fromUtf8(e.what())), kRegistrySource);
    return false;
  }
}

bool TtmRegistry::Close() {
  // Closing twice, or without a successful Open, does nothing and still answers true.
  if (FRegistry->HasOpenKey()) FRegistry->CloseKey();
  return true;
}

bool TtmRegistry::IsExist(const QString& AName) const {
  // Without an open key the answer is false, the same as for a missing value.
  return FRegistry->HasOpenKey() && FRegistry->ValueExists(AName);
}

// A missing value is first stored with the default and then read back like a stored one.
// EnsureInteger with default 80 writes 80 and returns it when nothing is stored; when 120 is
// stored it returns 120 and writes nothing.
template <typename T, typename Read, typename Write>
T TtmRegistry::Ensure(const QString& AName, const T& ADefault, Read ARead, Write AWrite) {
  try {
    // A failed write of the default is ignored: the read below answers the default.
    if (!IsExist(AName)) AWrite(*FRegistry, ADefault);
    const auto value = ARead(*FRegistry);
    // The reader may come back empty without throwing; that too gives the default, but without a
    // warning.
    return value ? T(*value) : ADefault;
  } catch (const std::exception& e) {
    // A value of another type: the default, and the stored value stays.
    TtmLog::Warn(QStringLiteral("Ensure %1: %2").arg(AName, QString::fromUtf8(e.what())),
                 kRegistrySource);
    return ADefault;
  }
}

template <typename Write>
bool TtmRegistry::Save(const QString& AName, Write AWrite) {
  try {
    // Success needs both steps: Flush is tried only after a write that reported success, and a
    // false from either one leads to the warning below.
    if (AWrite(*FRegistry) && FRegistry->Flush()) return true;
    TtmLog::Warn(QStringLiteral("Save %1: the value could not be written").arg(AName), kRegistrySource);
  } catch (const std::exception& e) {
    TtmLog::Warn(QStringLiteral("Save %1: %2").arg(AName, QString::fromUtf8(e.what())), kRegistrySource);
  }
  return false;
}

bool TtmRegistry::EnsureBool(const QString& AName, bool ADefault) {
  // The lambdas hold AName by reference, which is sound because Ensure runs them before it returns
  // and does not keep them.
  return Ensure(
      AName, ADefault, [&](TmvRegistry& r) { return r.ReadBool(AName); },
      [&](TmvRegistry& r, bool v) { r.WriteBool(AName, v); });
}

std::int32_t TtmRegistry::EnsureInteger(const QString& AName, std::int32_t ADefault) {
  return Ensure(
      AName, ADefault, [&](TmvRegistry& r) { return r.ReadInteger(AName); },
      [&](TmvRegistry& r, std::int32_t v) { r.WriteInteger(AName, v); });
}

double TtmRegistry::EnsureFloat(const QString& AName, double ADefault) {
  return Ensure(
      AName, ADefault, [&](TmvRegistry& r) { return r.ReadFloat(AName); },
      [&](TmvRegistry& r, double v) { r.WriteFloat(AName, v); });
}

QString TtmRegistry::EnsureString(const QString& AName, const QString& ADefault) {
  return Ensure(
      AName, ADefault, [&](TmvRegistry& r) { return r.ReadString(AName); },
      [&](TmvRegistry& r, const QString& v) { r.WriteString(AName, v); });
}

bool TtmRegistry::SaveBool(const QString& AName, bool AValue) {
  // Unlike the writers given to Ensure, this lambda must return the result of the write, since
  // Save decides by it.
  return Save(AName, [&](TmvRegistry& r) { return r.WriteBool(AName, AValue); });
}

bool TtmRegistry::SaveInteger(const QString& AName, std::int32_t AValue) {
  return Save(AName, [&](TmvRegistry& r) { return r.WriteInteger(AName, AValue); });
}

bool TtmRegistry::SaveFloat(const QString& AName, double AValue) {
  return Save(AName, [&](TmvRegistry& r) { return r.WriteFloat(AName, AValue); });
}

bool TtmRegistry::SaveString(const QString& AName, const QString& AValue) {
  return Save(AName, [&](TmvRegistry& r) { return r.WriteString(AName, AValue); });
}

// TtmRegistryUtil -------------------------------------------------------------------

namespace {

// AFallback fixes the result type and is the answer when the key cannot be opened: the caller's
// default for the Ensure functions, false for the Save functions.
template <typename T, typename Op>
T WithKey(const QString& ASubKey, const T& AFallback, Op AOp) {
  TtmRegistry registry;
  // Must precede Open, which builds its path from the sub key.
  registry.SetSubKey(ASubKey);
  if (!registry.Open()) return AFallback;
  // The result is held in a local so that the operation is finished before the key is closed.
  const T result = AOp(registry);
  registry.Close();
  return result;
}

}  // namespace

bool TtmRegistryUtil::EnsureBool(const QString& AName, bool ADefault, const QString& ASubKey) {
  // The default serves twice, as the answer for a key that does not open and as the value stored
  // when none exists; the caller cannot tell these cases apart.
  return WithKey(ASubKey, ADefault, [&](TtmRegistry& r) { return r.EnsureBool(AName, ADefault); });
}

std::int32_t TtmRegistryUtil::EnsureInteger(const QString& AName, std::int32_t ADefault,
                                            const QString& ASubKey) {
  return WithKey(ASubKey, ADefault,
                 [&](TtmRegistry& r) { return r.EnsureInteger(AName, ADefault); });
}

double TtmRegistryUtil::EnsureFloat(const QString& AName, double ADefault,
                                    const QString& ASubKey) {
  return WithKey(ASubKey, ADefault, [&](TtmRegistry& r) { return r.EnsureFloat(AName, ADefault); });
}

QString TtmRegistryUtil::EnsureString(const QString& AName, const QString& ADefault,
                                      const QString& ASubKey) {
  return WithKey(ASubKey, ADefault,
                 [&](TtmRegistry& r) { return r.EnsureString(AName, ADefault); });
}

bool TtmRegistryUtil::SaveBool(const QString& AName, bool AValue, const QString& ASubKey) {
  // With false as the fallback, a key that does not open is reported just like a failed write.
  return WithKey(ASubKey, false, [&](TtmRegistry& r) { return r.SaveBool(AName, AValue); });
}

bool TtmRegistryUtil::SaveInteger(const QString& AName, std::int32_t AValue,
                                  const QString& ASubKey) {
  return WithKey(ASubKey, false, [&](TtmRegistry& r) { return r.SaveInteger(AName, AValue); });
}

bool TtmRegistryUtil::SaveFloat(const QString& AName, double AValue, const QString& ASubKey) {
  return WithKey(ASubKey, false, [&](TtmRegistry& r) { return r.SaveFloat(AName, AValue); });
}

bool TtmRegistryUtil::SaveString(const QString& AName, const QString& AValue,
                                 const QString& ASubKey) {
  return WithKey(ASubKey, false, [&](TtmRegistry& r) { return r.SaveString(AName, AValue); });
}
