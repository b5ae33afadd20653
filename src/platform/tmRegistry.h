#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

// A stand-in for the Windows registry: hives of keys holding typed values
// (text, 32-bit integer, binary). Each hive is one file in QSettings' INI form in
// the folder tmplatform::SpecialFolder(Registry), read and written by the program
// itself (tmRegistryHive.h), so that several processes (the program and its
// association utility) see the same values. Key and value names are matched without
// regard to case, as on Windows, and keep the spelling they were created with. The
// hives hold remembered secrets: their folder is made owner-only (0700) and every
// hive file is written 0600. A FIFO, socket or device in a hive's place reads as an
// empty hive (it is removed, and the hive is written anew at the next flush); a
// folder there stays, and the hive cannot be kept (CanKeepHive).
namespace tmplatform {

enum class TmvRootKey { CurrentUser, LocalMachine, ClassesRoot };

// The Windows name of a root ("HKEY_CURRENT_USER", ...).
QString RootKeyName(TmvRootKey root);

enum class TmvRegDataType { None, String, ExpandString, Integer, Binary };

// Raised when a value is read as a type it does not have, or a write fails.
class TmvRegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The registry accessor: a root, at most one open key, and typed reads and
// writes of that key's values. Key paths use "\" between names; a path that
// starts with "\" is absolute, any other is relative to the open key.
class TmvRegistry {
 public:
  explicit TmvRegistry(TmvRootKey root = TmvRootKey::CurrentUser);
  ~TmvRegistry();
  TmvRegistry(const TmvRegistry&) = delete;
  TmvRegistry& operator=(const TmvRegistry&) = delete;

  TmvRootKey RootKey() const { return root_; }
  void SetRootKey(TmvRootKey root);

  // Opens the key; with canCreate a missing key (and its parents) is made.
  bool OpenKey(const QString& key, bool canCreate);
  bool OpenKeyReadOnly(const QString& key);
  void CloseKey();
  bool HasOpenKey() const { return open_; }
  bool IsReadOnly() const { return readOnly_; }
  // The open key's path, without a leading "\" (empty for the root itself).
  QString CurrentPath() const;

  bool KeyExists(const QString& key) const;
  bool CreateKey(const QString& key);
  // Deletes the key with all of its sub-keys and values.
  bool DeleteKey(const QString& key);
  QStringList GetKeyNames() const;
  bool HasSubKeys() const;

  // Values of the open key. The empty name is the key's default value.
  QStringList GetValueNames() const;
  bool ValueExists(const QString& name) const;
  TmvRegDataType GetDataType(const QString& name) const;
  // Bytes the value takes as Windows stores it (text: UTF-16 with its
  // terminator); -1 when the value is missing.
  int GetDataSize(const QString& name) const;
  bool DeleteValue(const QString& name);

  // Reads answer nothing when the value (or an open key) is missing and raise
  // TmvRegistryError when the value has another type.
  std::optional<QString> ReadString(const QString& name) const;  // REG_SZ or REG_EXPAND_SZ
  std::optional<qint32> ReadInteger(const QString& name) const;  // REG_DWORD
  std::optional<bool> ReadBool(const QString& name) const;       // REG_DWORD, non-zero is true
  std::optional<double> ReadFloat(const QString& name) const;    // 8-byte REG_BINARY
  std::optional<QByteArray> ReadBinaryData(const QString& name) const;

  // Writes fail (False) without an open, writable key.
  bool WriteString(const QString& name, const QString& value);
  bool WriteExpandString(const QString& name, const QString& value);
  bool WriteInteger(const QString& name, qint32 value);
  bool WriteBool(const QString& name, bool value);
  bool WriteFloat(const QString& name, double value);
  bool WriteBinaryData(const QString& name, const QByteArray& value);

  // Writes pending changes to the hive file now (also done on CloseKey and
  // destruction). False when the file could not be read or written; the changes stay
  // pending (and seen by this process) and the next flush tries again.
  bool Flush();

  // Whether the root's hive can be read and written (what waits to be written is
  // tried first); False with a sentence that names the file and says why otherwise.
  static bool CanKeepHive(TmvRootKey root, QString* why = nullptr);

 private:
  struct Store;
  QString ResolvePath(const QString& key) const;
  bool WriteRaw(const QString& name, const QString& tagged);
  std::optional<QString> ReadRaw(const QString& name) const;

  TmvRootKey root_;
  std::unique_ptr<Store> store_;
  bool open_ = false;
  bool readOnly_ = false;
  QString group_;  // settings group of the open key ("" for the root)
};

}  // namespace tmplatform
