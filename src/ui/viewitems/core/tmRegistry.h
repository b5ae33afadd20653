#pragma once

// Settings of the product in the registry under HKEY_CURRENT_USER. TtmRegistry
// keeps one key open between Open and Close and offers "ensure" reads (the default
// is written the first time, then the value is read) and saves that answer False
// instead of raising. TtmRegistryUtil does one such read or save in a single call
// with a temporary TtmRegistry. Nothing here raises to the caller: a value of the
// wrong type or a key that cannot be opened reads as the default, and a save
// whose write or flush to the hive file fails answers False.

#include <QObject>
#include <QString>

#include <memory>

namespace tmplatform {
class TmvRegistry;
}

class TtmRegistry : public QObject {
 public:
  static constexpr const char* kDefaultSubKey = "Software\\Mavrel\\Tallymar\\";

  explicit TtmRegistry(QObject* AOwner = nullptr);
  ~TtmRegistry() override;

  QString SubKey() const { return FSubKey; }
  void SetSubKey(const QString& ASubKey) { FSubKey = ASubKey; }

  // Opens SubKey, creating it when missing; False when it cannot be opened.
  bool Open();
  // Closes the key; always True.
  bool Close();
  bool IsExist(const QString& AName) const;

  bool EnsureBool(const QString& AName, bool ADefault);
  std::int32_t EnsureInteger(const QString& AName, std::int32_t ADefault);
  double EnsureFloat(const QString& AName, double ADefault);
  QString EnsureString(const QString& AName, const QString& ADefault);

  bool SaveBool(const QString& AName, bool AValue);
  bool SaveInteger(const QString& AName, std::int32_t AValue);
  bool SaveFloat(const QString& AName, double AValue);
  bool SaveString(const QString& AName, const QString& AValue);

 private:
  template <typename T, typename Read, typename Write>
  T Ensure(const QString& AName, const T& ADefault, Read ARead, Write AWrite);
  template <typename Write>
  bool Save(const QString& AName, Write AWrite);

  std::unique_ptr<tmplatform::TmvRegistry> FRegistry;
  QString FSubKey;
};

// One read or save on ASubKey (a full path below HKEY_CURRENT_USER); nothing is
// left open afterwards.
class TtmRegistryUtil {
 public:
  static bool EnsureBool(const QString& AName, bool ADefault,
                         const QString& ASubKey = TtmRegistry::kDefaultSubKey);
  static std::int32_t EnsureInteger(const QString& AName, std::int32_t ADefault,
                                    const QString& ASubKey = TtmRegistry::kDefaultSubKey);
  static double EnsureFloat(const QString& AName, double ADefault,
                            const QString& ASubKey = TtmRegistry::kDefaultSubKey);
  static QString EnsureString(const QString& AName, const QString& ADefault,
                              const QString& ASubKey = TtmRegistry::kDefaultSubKey);

  static bool SaveBool(const QString& AName, bool AValue,
                       const QString& ASubKey = TtmRegistry::kDefaultSubKey);
  static bool SaveInteger(const QString& AName, std::int32_t AValue,
                          const QString& ASubKey = TtmRegistry::kDefaultSubKey);
  static bool SaveFloat(const QString& AName, double AValue,
                        const QString& ASubKey = TtmRegistry::kDefaultSubKey);
  static bool SaveString(const QString& AName, const QString& AValue,
                         const QString& ASubKey = TtmRegistry::kDefaultSubKey);
};
