#include "tmRegistry.h"

#include "tmLockFile.h"
#include "tmPlatformPaths.h"
#include "tmRegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtEndian>

#include <cstring>

namespace tmplatform {

namespace {

// Stored form of a value: a type tag, then the data. Binary data is hex.
constexpr char kTagString[] = "sz:";
constexpr char kTagExpand[] = "ex:";
constexpr char kTagInteger[] = "dw:";
constexpr char kTagBinary[] = "bin:";

// Markers kept beside real values. Real names have "%" escaped, so these
// cannot collide with them.
const QString kKeyMarker = QStringLiteral("%k");   // the key exists, even when empty
const QString kDefaultName = QStringLiteral("%@");  // the key's default value

QString EscapeName(const QString& name) {
  if (name.isEmpty()) return kDefaultName;
  QString out;
  out.reserve(name.size());
  for (QChar c : name) {
    if (c == u'%') out += QStringLiteral("%25");
    else if (c == u'/') out += QStringLiteral("%2F");
    else if (c == u'\\') out += QStringLiteral("%5C");
    else out += c;
  }
  return out;
}

QString UnescapeName(const QString& stored) {
  if (stored == kDefaultName) return QString();
  QString out;
  for (qsizetype i = 0; i < stored.size(); ++i) {
    if (stored[i] == u'%' && i + 2 < stored.size()) {
      const QString hex = stored.mid(i + 1, 2);
      bool ok = false;
      const int code = hex.toInt(&ok, 16);
      if (ok && hex.size() == 2) {
        out += QChar(code);
        i += 2;
        continue;
      }
    }
    out += stored[i];
  }
  return out;
}

QString HiveFile(TmvRootKey root) {
  return SpecialFolder(TmvSpecialFolder::Registry) + "/" + RootKeyName(root) + ".ini";
}

QStringList SplitKey(const QString& key) {
  return key.split(u'\\', Qt::SkipEmptyParts);
}

}  // namespace

QString RootKeyName(TmvRootKey root) {
  switch (root) {
    case TmvRootKey::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case TmvRootKey::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case TmvRootKey::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
  }
  return {};
}

struct TmvRegistry::Store {
  explicit Store(TmvRootKey root) : file(HiveFile(root)) {
    // The hives hold remembered sign-in values and proxy passwords: the folder and
    // the files are the user's alone.
    const QString folder = QFileInfo(file).absolutePath();
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ClearTheWay();
    settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
  }
  ~Store() {
    // QSettings writes what is pending when it goes.
    ClearTheWay();
    settings.reset();
  }
  // QSettings opens the hive and its lock file beside it ("<hive>.lock") by name, and
  // would wait for ever at a FIFO in either place (or at a folder or link in the
  // lock's). A FIFO, socket or device where the hive stands holds no values: it goes,
  // and the hive reads as empty and is written anew; whatever is no regular file where
  // the lock stands is a stale lock and is cleared. Both are looked at before each
  // read and write of the hive; the folder is the user's alone.
  void ClearTheWay() const {
    RemoveSpecialFile(file);
    TmvLockFile::ClearStaleEntry(file + QStringLiteral(".lock"));
  }
  // A hive written for the first time is made owner-only; later writes keep the
  // rights of the file they replace.
  void Restrict() const {
    constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (QFileInfo::exists(file) && (QFile::permissions(file) & ~(kOwnerOnly | QFileDevice::ReadUser |
                                                                 QFileDevice::WriteUser)) != 0)
      QFile::setPermissions(file, kOwnerOnly);
  }
  QString file;
  std::unique_ptr<QSettings> settings;

  // The stored group of a key path, each name matched without regard to case.
  // Names without a stored match keep the caller's spelling.
  QString MatchGroup(const QStringList& names) const {
    QString group;
    for (const QString& name : names) {
      const QString escaped = EscapeName(name);
      settings->beginGroup(group);
      const QStringList children = settings->childGroups();
      settings->endGroup();
      QString match = escaped;
      for (const QString& child : children) {
        if (child.compare(escaped, Qt::CaseInsensitive) == 0) {
          match = child;
          break;
        }
      }
      group = group.isEmpty() ? match : group + "/" + match;
    }
    return group;
  }

  bool GroupExists(const QString& group) const {
    if (group.isEmpty()) return true;
    const qsizetype slash = group.lastIndexOf(u'/');
    const QString parent = slash < 0 ? QString() : group.left(slash);
    const QString leaf = slash < 0 ? group : group.mid(slash + 1);
    settings->beginGroup(parent);
    const bool found = settings->childGroups().contains(leaf);
    settings->endGroup();
    return found;
  }

  // The stored key of a value name in a group, matched without regard to case.
  QString MatchValue(const QString& group, const QString& name) const {
    const QString escaped = EscapeName(name);
    settings->beginGroup(group);
    const QStringList keys = settings->childKeys();
    settings->endGroup();
    for (const QString& key : keys) {
      if (key.compare(escaped, Qt::CaseInsensitive) == 0) return key;
    }
    return QString();
  }

  void MarkKeys(const QString& group) {
    // Every level gets a marker so that empty keys survive in the file.
    const QStringList parts = group.split(u'/', Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
      path = path.isEmpty() ? part : path + "/" + part;
      settings->setValue(path + "/" + kKeyMarker, QString());
    }
  }
};

TmvRegistry::TmvRegistry(TmvRootKey root) : root_(root), store_(std::make_unique<Store>(root)) {}

TmvRegistry::~TmvRegistry() { Flush(); }

void TmvRegistry::SetRootKey(TmvRootKey root) {
  if (root == root_) return;
  CloseKey();
  root_ = root;
  store_ = std::make_unique<Store>(root);
}

QString TmvRegistry::ResolvePath(const QString& key) const {
  QStringList names = SplitKey(key);
  if (!key.startsWith(u'\\') && open_ && !group_.isEmpty()) {
    QStringList base;
    for (const QString& part : group_.split(u'/')) base << UnescapeName(part);
    names = base + names;
  }
  return store_->MatchGroup(names);
}

bool TmvRegistry::OpenKey(const QString& key, bool canCreate) {
  const QString group = ResolvePath(key);
  if (!store_->GroupExists(group)) {
    if (!canCreate) return false;
    store_->MarkKeys(group);
  }
  group_ = group;
  open_ = true;
  readOnly_ = false;
  return true;
}

bool TmvRegistry::OpenKeyReadOnly(const QString& key) {
  const QString group = ResolvePath(key);
  if (!store_->GroupExists(group)) return false;
  group_ = group;
  open_ = true;
  readOnly_ = true;
  return true;
}

void TmvRegistry::CloseKey() {
  Flush();
  open_ = false;
  readOnly_ = false;
  group_.clear();
}

QString TmvRegistry::CurrentPath() const {
  QStringList names;
  for (const QString& part : group_.split(u'/', Qt::SkipEmptyParts)) names << UnescapeName(part);
  return names.join(u'\\');
}

bool TmvRegistry::KeyExists(const QString& key) const {
  return store_->GroupExists(ResolvePath(key));
}

bool TmvRegistry::CreateKey(const QString& key) {
  const QString group = ResolvePath(key);
  if (group.isEmpty()) return false;
  if (!store_->GroupExists(group)) store_->MarkKeys(group);
  return true;
}

bool TmvRegistry::DeleteKey(const QString& key) {
  const QString group = ResolvePath(key);
  if (group.isEmpty() || !store_->GroupExists(group)) return false;
  store_->settings->remove(group);
  if (open_ && (group_ == group || group_.startsWith(group + "/"))) {
    open_ = false;
    group_.clear();
  }
  return true;
}

QStringList TmvRegistry::GetKeyNames() const {
  if (!open_) return {};
  store_->settings->beginGroup(group_);
  const QStringList children = store_->settings->childGroups();
  store_->settings->endGroup();
  QStringList names;
  for (const QString& child : children) names << UnescapeName(child);
  return names;
}

bool TmvRegistry::HasSubKeys() const { return !GetKeyNames().isEmpty(); }

QStringList TmvRegistry::GetValueNames() const {
  if (!open_) return {};
  store_->settings->beginGroup(group_);
  const QStringList keys = store_->settings->childKeys();
  store_->settings->endGroup();
  QStringList names;
  for (const QString& key : keys) {
    if (key != kKeyMarker) names << UnescapeName(key);
  }
  return names;
}

std::optional<QString> TmvRegistry::ReadRaw(const QString& name) const {
  if (!open_) return std::nullopt;
  const QString key = store_->MatchValue(group_, name);
  if (key.isEmpty()) return std::nullopt;
  const QString path = group_.isEmpty() ? key : group_ + "/" + key;
  return store_->settings->value(path).toString();
}

bool TmvRegistry::ValueExists(const QString& name) const { return ReadRaw(name).has_value(); }

TmvRegDataType TmvRegistry::GetDataType(const QString& name) const {
  const auto raw = ReadRaw(name);
  if (!raw) return TmvRegDataType::None;
  if (raw->startsWith(kTagString)) return TmvRegDataType::String;
  if (raw->startsWith(kTagExpand)) return TmvRegDataType::ExpandString;
  if (raw->startsWith(kTagInteger)) return TmvRegDataType::Integer;
  if (raw->startsWith(kTagBinary)) return TmvRegDataType::Binary;
  // Untagged text (a hand-edited file) reads as a string value.
  return TmvRegDataType::String;
}

int TmvRegistry::GetDataSize(const QString& name) const {
  switch (GetDataType(name)) {
    case TmvRegDataType::None: return -1;
    case TmvRegDataType::String:
    case TmvRegDataType::ExpandString: return int((ReadString(name)->size() + 1) * 2);
    case TmvRegDataType::Integer: return 4;
    case TmvRegDataType::Binary: return int(ReadBinaryData(name)->size());
  }
  return -1;
}

bool TmvRegistry::DeleteValue(const QString& name) {
  if (!open_ || readOnly_) return false;
  const QString key = store_->MatchValue(group_, name);
  if (key.isEmpty()) return false;
  store_->settings->remove(group_.isEmpty() ? key : group_ + "/" + key);
  return true;
}

std::optional<QString> TmvRegistry::ReadString(const QString& name) const {
  const auto raw = ReadRaw(name);
  if (!raw) return std::nullopt;
  switch (GetDataType(name)) {
    case TmvRegDataType::String:
      return raw->startsWith(kTagString) ? raw->mid(int(std::strlen(kTagString))) : *raw;
    case TmvRegDataType::ExpandString: return raw->mid(int(std::strlen(kTagExpand)));
    default: throw TmvRegistryError("Invalid data type for '" + name.toStdString() + "'");
  }
}

std::optional<qint32> TmvRegistry::ReadInteger(const QString& name) const {
  const auto raw = ReadRaw(name);
  if (!raw) return std::nullopt;
  bool ok = false;
  const qint32 value = raw->startsWith(kTagInteger)
                           ? raw->mid(int(std::strlen(kTagInteger))).toInt(&ok)
                           : 0;
  if (!ok) throw TmvRegistryError("Invalid data type for '" + name.toStdString() + "'");
  return value;
}

std::optional<bool> TmvRegistry::ReadBool(const QString& name) const {
  const auto value = ReadInteger(name);
  if (!value) return std::nullopt;
  return *value != 0;
}

std::optional<QByteArray> TmvRegistry::ReadBinaryData(const QString& name) const {
  const auto raw = ReadRaw(name);
  if (!raw) return std::nullopt;
  if (!raw->startsWith(kTagBinary)) {
    throw TmvRegistryError("Invalid data type for '" + name.toStdString() + "'");
  }
  return QByteArray::fromHex(raw->mid(int(std::strlen(kTagBinary))).toLatin1());
}

std::optional<double> TmvRegistry::ReadFloat(const QString& name) const {
  const auto data = ReadBinaryData(name);
  if (!data) return std::nullopt;
  if (data->size() != 8) {
    throw TmvRegistryError("Invalid data size for '" + name.toStdString() + "'");
  }
  const quint64 bits = qFromLittleEndian<quint64>(data->constData());
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool TmvRegistry::WriteRaw(const QString& name, const QString& tagged) {
  if (!open_ || readOnly_) return false;
  QString key = store_->MatchValue(group_, name);
  if (key.isEmpty()) key = EscapeName(name);
  store_->settings->setValue(group_.isEmpty() ? key : group_ + "/" + key, tagged);
  return true;
}

bool TmvRegistry::WriteString(const QString& name, const QString& value) {
  return WriteRaw(name, kTagString + value);
}

bool TmvRegistry::WriteExpandString(const QString& name, const QString& value) {
  return WriteRaw(name, kTagExpand + value);
}

bool TmvRegistry::WriteInteger(const QString& name, qint32 value) {
  return WriteRaw(name, kTagInteger + QString::number(value));
}

bool TmvRegistry::WriteBool(const QString& name, bool value) { return WriteInteger(name, value ? 1 : 0); }

bool TmvRegistry::WriteBinaryData(const QString& name, const QByteArray& value) {
  return WriteRaw(name, kTagBinary + QString::fromLatin1(value.toHex()));
}

bool TmvRegistry::WriteFloat(const QString& name, double value) {
  quint64 bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  QByteArray data(8, '\0');
  qToLittleEndian(bits, data.data());
  return WriteBinaryData(name, data);
}

bool TmvRegistry::Flush() {
  if (!store_) return true;
  store_->ClearTheWay();
  store_->settings->sync();
  store_->Restrict();
  if (store_->settings->status() == QSettings::NoError) return true;
  // QSettings keeps its first error for good: a fresh object lets the next flush
  // report anew (the unwritten changes stay pending and are tried again).
  store_ = std::make_unique<Store>(root_);
  return false;
}

}  // namespace tmplatform
