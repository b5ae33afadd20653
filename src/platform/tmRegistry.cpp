/*
 * Keeps a Windows-style registry in hive files, one .ini file per root key. A key path such as
 * "Software\Mavrel" becomes the group "Software/Mavrel", with each name escaped and matched
 * against the stored spelling regardless of case; values are text with a type tag in front. A key
 * must be opened before its values can be used, because the value methods work on the current
 * group. Reads pass through ReadRaw and writes through WriteRaw, which hold to that rule. Closing
 * the key, changing the root or destroying the object flushes the hive.
 */
#include "tmRegistry.h"

#include "tmPlatformPaths.h"
#include "tmRegistryHive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// "/" separates groups in the hive and "\" separates keys for callers, so neither may stand in a
// stored name: "A/B%" is stored as "A%2FB%25". An empty name means the default value.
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
    // Two characters must follow the "%". Anything that is no valid escape is kept as it stands,
    // so a hand-written "50%" survives.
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
  // Leading, trailing and doubled backslashes vanish here, so ResolvePath has to look at the key
  // itself to see whether it is absolute.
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

// The link between one root key and its hive, with the lookups that turn callers' names into
// stored ones.
struct TmvRegistry::Store {
  explicit Store(TmvRootKey root) {
    const QString file = HiveFile(root);
    // The hives hold remembered sign-in values and proxy passwords: the folder and
    // the files are the user's alone.
    const QString folder = QFileInfo(file).absolutePath();
    QDir().mkpath(folder);
    // Set on every construction, because mkpath leaves the rights of an existing folder as they
    // are.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    hive = TmvHive::Of(file);
    hive->Refresh();
  }
  std::shared_ptr<TmvHive> hive;

  // The stored group of a key path, each name matched without regard to case.
  // Names without a stored match keep the caller's spelling.
  QString MatchGroup(const QStringList& names) const {
    QString group;
    for (const QString& name : names) {
      const QString escaped = EscapeName(name);
      QString match = escaped;
      // Each level is searched below the group matched so far, so the spelling found for a parent
      // decides where its children are looked up.
      for (const QString& child : hive->ChildGroups(group)) {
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
    // The root itself has no marker and counts as existing.
    if (group.isEmpty()) return true;
    const qsizetype slash = group.lastIndexOf(u'/');
    const QString parent = slash < 0 ? QString() : group.left(slash);
    const QString leaf = slash < 0 ? group : group.mid(slash + 1);
    // This comparison is exact, so the group must come from MatchGroup: "Software/Mavrel" is
    // looked up as "Mavrel" among the children of "Software".
    return hive->ChildGroups(parent).contains(leaf);
  }

  // The stored key of a value name in a group, matched without regard to case.
  QString MatchValue(const QString& group, const QString& name) const {
    const QString escaped = EscapeName(name);
    for (const QString& key : hive->ChildKeys(group)) {
      if (key.compare(escaped, Qt::CaseInsensitive) == 0) return key;
    }
    // Empty can stand for "not found" because EscapeName gives even the default value a name that
    // is not empty.
    return QString();
  }

  void MarkKeys(const QString& group) {
    // Every level gets a marker so that empty keys survive in the file.
    const QStringList parts = group.split(u'/', Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
      path = path.isEmpty() ? part : path + "/" + part;
      // For "Software/Mavrel" this writes "Software/%k" and "Software/Mavrel/%k".
      hive->SetValue(path + "/" + kKeyMarker, QString());
    }
  }
};

TmvRegistry::TmvRegistry(TmvRootKey root) : root_(root), store_(std::make_unique<Store>(root)) {}

// The result of this flush is lost; a caller that must know whether the data was written calls
// Flush first.
TmvRegistry::~TmvRegistry() { Flush(); }

void TmvRegistry::SetRootKey(TmvRootKey root) {
  if (root == root_) return;
  // Closed while the old store is still in place, so that pending changes go to the old hive and
  // the group does not carry over to the new root.
  CloseKey();
  root_ = root;
  store_ = std::make_unique<Store>(root);
}

QString TmvRegistry::ResolvePath(const QString& key) const {
  QStringList names = SplitKey(key);
  // A key without a leading backslash is relative to the open key. With "Software\Mavrel" open,
  // "Tallymar" gives "Software/Mavrel/Tallymar", while "\Tallymar" starts at the root.
  if (!key.startsWith(u'\\') && open_ && !group_.isEmpty()) {
    QStringList base;
    // The parts are unescaped because MatchGroup escapes every name again; otherwise "%2F" would
    // turn into "%252F".
    for (const QString& part : group_.split(u'/')) base << UnescapeName(part);
    names = base + names;
  }
  return store_->MatchGroup(names);
}

bool TmvRegistry::OpenKey(const QString& key, bool canCreate) {
  const QString group = ResolvePath(key);
  if (!store_->GroupExists(group)) {
    // A failed open changes nothing: the key that was open before stays open.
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
  // WriteRaw and DeleteValue refuse to work while this is set; OpenKey and CloseKey clear it.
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
  // Split first and unescaped afterwards, so a "/" inside a name is not taken for a separator.
  for (const QString& part : group_.split(u'/', Qt::SkipEmptyParts)) names << UnescapeName(part);
  return names.join(u'\\');
}

bool TmvRegistry::KeyExists(const QString& key) const {
  return store_->GroupExists(ResolvePath(key));
}

bool TmvRegistry::CreateKey(const QString& key) {
  const QString group = ResolvePath(key);
  // An empty group is the root, which can be neither created here nor deleted below.
  if (group.isEmpty()) return false;
  if (!store_->GroupExists(group)) store_->MarkKeys(group);
  return true;
}

bool TmvRegistry::DeleteKey(const QString& key) {
  const QString group = ResolvePath(key);
  if (group.isEmpty() || !store_->GroupExists(group)) return false;
  store_->hive->Remove(group);
  // The added "/" limits this to real descendants: deleting "Soft/Ma" closes "Soft/Ma/X" but
  // leaves "Soft/Mav" open.
  if (open_ && (group_ == group || group_.startsWith(group + "/"))) {
    open_ = false;
    group_.clear();
  }
  return true;
}

QStringList TmvRegistry::GetKeyNames() const {
  if (!open_) return {};
  QStringList names;
  for (const QString& child : store_->hive->ChildGroups(group_)) names << UnescapeName(child);
  return names;
}

bool TmvRegistry::HasSubKeys() const { return !GetKeyNames().isEmpty(); }

QStringList TmvRegistry::GetValueNames() const {
  if (!open_) return {};
  QStringList names;
  for (const QString& key : store_->hive->ChildKeys(group_)) {
    // The marker is bookkeeping and is not shown; the default value is listed under an empty name.
    if (key != kKeyMarker) names << UnescapeName(key);
  }
  return names;
}

// Nothing is returned when no key is open or the value is missing, which differs from a value with
// empty text. A caller's "%k" is escaped to "%25k" and so cannot reach the marker.
std::optional<QString> TmvRegistry::ReadRaw(const QString& name) const {
  if (!open_) return std::nullopt;
  const QString key = store_->MatchValue(group_, name);
  if (key.isEmpty()) return std::nullopt;
  const QString path = group_.isEmpty() ? key : group_ + "/" + key;
  return store_->hive->Value(path);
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
    // Counted as UTF-16 with its terminating null: "abc" gives (3 + 1) * 2 = 8. The result can be
    // dereferenced because GetDataType has just found the value.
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
  store_->hive->Remove(group_.isEmpty() ? key : group_ + "/" + key);
  return true;
}

std::optional<QString> TmvRegistry::ReadString(const QString& name) const {
  const auto raw = ReadRaw(name);
  if (!raw) return std::nullopt;
  switch (GetDataType(name)) {
    case TmvRegDataType::String:
      // Text without a tag is returned whole.
      return raw->startsWith(kTagString) ? raw->mid(int(std::strlen(kTagString))) : *raw;
    case TmvRegDataType::ExpandString: return raw->mid(int(std::strlen(kTagExpand)));
    // A value of another type throws, while a missing one returns nothing; callers have to handle
    // the two cases separately.
    default: throw TmvRegistryError("Invalid data type for '" + name.toStdString() + "'");
  }
}

std::optional<qint32> TmvRegistry::ReadInteger(const QString& name) const {
  const auto raw = ReadRaw(name);
  if (!raw) return std::nullopt;
  bool ok = false;
  // Without the integer tag ok stays false, so a wrong type and unreadable or overflowing digits
  // end in the same exception.
  const qint32 value = raw->startsWith(kTagInteger)
                           ? raw->mid(int(std::strlen(kTagInteger))).toInt(&ok)
                           : 0;
  if (!ok) throw TmvRegistryError("Invalid data type for '" + name.toStdString() + "'");
  return value;
}

std::optional<bool> TmvRegistry::ReadBool(const QString& name) const {
  // Stored as an integer, so anything but 0 reads as true, and a value of another type throws from
  // ReadInteger.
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
  // The eight bytes are the double's bit pattern in little-endian order, independent of the
  // machine: 1.0 is stored as "bin:000000000000f03f".
  const quint64 bits = qFromLittleEndian<quint64>(data->constData());
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool TmvRegistry::WriteRaw(const QString& name, const QString& tagged) {
  if (!open_ || readOnly_) return false;
  QString key = store_->MatchValue(group_, name);
  // An existing value keeps its stored spelling, so writing "NAME" replaces "Name" instead of
  // adding a second entry.
  if (key.isEmpty()) key = EscapeName(name);
  store_->hive->SetValue(group_.isEmpty() ? key : group_ + "/" + key, tagged);
  return true;
}

bool TmvRegistry::WriteString(const QString& name, const QString& value) {
  // The tag goes in front of any text, so the string "dw:5" is stored as "sz:dw:5" and still reads
  // back as a string.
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
  // Copies the bits rather than converting the number, so ReadFloat gets back exactly the same
  // value.
  std::memcpy(&bits, &value, sizeof bits);
  QByteArray data(8, '\0');
  qToLittleEndian(bits, data.data());
  return WriteBinaryData(name, data);
}

// Having no store means there is nothing to write, which counts as success.
bool TmvRegistry::Flush() { return !store_ || store_->hive->Flush(); }

bool TmvRegistry::CanKeepHive(TmvRootKey root, QString* why) {
  // Building a store prepares the folder and refreshes the hive just as a registry object does, so
  // the problem reported is the one real use would meet.
  const Store store(root);
  const QString problem = store.hive->Problem();
  if (problem.isEmpty()) return true;
  // The problem text follows the file name directly and has to read as the rest of that sentence.
  if (why) *why = QStringLiteral("The settings file %1 %2.").arg(store.hive->File(), problem);
  return false;
}

}  // namespace tmplatform
