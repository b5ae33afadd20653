/*
 * Parses the file's text once into a list of sections with their key and value pairs, then answers
 * lookups from that list, which does not change after the constructor. Lookups find the section
 * through FindSection and scan its pairs in order. Values stay text until a typed read: ReadBool
 * calls ReadInteger, which parses what ReadString returns.
 */
#include "tmIniFile.h"

#include "tmAnsiCodePage.h"
#include "tmRegularFile.h"

#include <QStringDecoder>

#include <utility>
#include <vector>

namespace tmplatform {

struct TmvIniFile::Section {
  QString name;
  std::vector<std::pair<QString, QString>> values;  // key, value; first one wins
};

namespace {

// Removes one pair only: "'x'" keeps its inner quotes, and a lone quote character stays because it
// has no partner.
QString StripQuotes(const QString& value) {
  if (value.size() >= 2) {
    const QChar first = value.front();
    if ((first == u'"' || first == u'\'') && value.back() == first) {
      return value.mid(1, value.size() - 2);
    }
  }
  return value;
}

}  // namespace

QString TmvIniFile::DecodeText(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xFE")) {
    return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
  }
  if (bytes.startsWith("\xFE\xFF")) {
    return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
  }
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    return QStringDecoder(QStringDecoder::Utf8).decode(bytes.mid(3));
  }
  // Stateless decoding counts a character cut off at the end of the bytes as an error, so such
  // text goes to the code page.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return AnsiToString(bytes);
}

bool TmvIniFile::ParseInteger(const QString& text, qint32& value) {
  const QString trimmed = text.trimmed();
  bool ok = false;
  qint64 number = 0;
  if (trimmed.size() > 2 && trimmed[0] == u'0' && (trimmed[1] == u'x' || trimmed[1] == u'X')) {
    const QString digits = trimmed.mid(2);
    for (QChar c : digits) {
      // Checked before converting, so that a sign or a second "0x" after the prefix is refused:
      // "0x-1" gives false.
      if (!(c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'))) return false;
    }
    // Hexadecimal text gives the 32-bit pattern, as the Windows reader does.
    const quint64 bits = digits.toULongLong(&ok, 16);
    if (!ok || bits > 0xFFFFFFFFull) return false;
    value = qint32(quint32(bits));
    return true;
  }
  // A bare "0x" is too short for the branch above and fails here at the "x"; a lone sign fails
  // here too.
  for (qsizetype i = 0; i < trimmed.size(); ++i) {
    const QChar c = trimmed[i];
    if (!(c.isDigit() || (i == 0 && (c == u'-' || c == u'+') && trimmed.size() > 1))) return false;
  }
  if (trimmed.isEmpty()) return false;
  number = trimmed.toLongLong(&ok, 10);
  if (!ok || number < INT32_MIN || number > INT32_MAX) return false;
  value = qint32(number);
  return true;
}

TmvIniFile::TmvIniFile(const QString& fileName) : fileName_(fileName) {
  // Only a regular file is read: anything else in its place reads as empty.
  QByteArray bytes;
  if (!ReadRegularFile(fileName, bytes)) return;
  const QString text = DecodeText(bytes);
  Section* current = nullptr;
  std::vector<Section> sections;
  for (QString line : text.split(u'\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.startsWith(u'[')) {
      const qsizetype close = line.indexOf(u']');
      const QString name = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed();
      current = nullptr;
      // A repeated header continues the earlier section: after [A] x=1, a later [a] with x=2 and
      // y=3 leaves x=1 and adds y=3.
      for (Section& section : sections) {
        if (section.name.compare(name, Qt::CaseInsensitive) == 0) {
          current = &section;
          break;
        }
      }
      if (!current) {
        sections.push_back(Section{name, {}});
        // push_back may move the sections in memory, so the pointer is taken after it.
        current = &sections.back();
      }
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    // Drops lines before the first header, lines without "=" and lines that start with it.
    if (!current || eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    if (key.isEmpty()) continue;
    bool known = false;
    for (const auto& [name, value] : current->values) {
      if (name.compare(key, Qt::CaseInsensitive) == 0) {
        known = true;
        break;
      }
    }
    // Trimming comes before the quotes are removed, so blanks inside the quotes survive as part of
    // the value.
    if (!known) current->values.emplace_back(key, StripQuotes(line.mid(eq + 1).trimmed()));
  }
  sections_ = std::move(sections);
}

// Defaulted here, where Section is complete, because destroying the vector needs the full type.
TmvIniFile::~TmvIniFile() = default;

// The pointer refers into sections_ and is valid as long as this reader lives; null means no such
// section.
const TmvIniFile::Section* TmvIniFile::FindSection(const QString& section) const {
  for (const Section& s : sections_) {
    if (s.name.compare(section.trimmed(), Qt::CaseInsensitive) == 0) return &s;
  }
  return nullptr;
}

bool TmvIniFile::SectionExists(const QString& section) const { return FindSection(section) != nullptr; }

bool TmvIniFile::ValueExists(const QString& section, const QString& key) const {
  const Section* s = FindSection(section);
  if (!s) return false;
  for (const auto& [name, value] : s->values) {
    if (name.compare(key.trimmed(), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

QStringList TmvIniFile::ReadSection(const QString& section) const {
  QStringList keys;
  if (const Section* s = FindSection(section)) {
    for (const auto& [name, value] : s->values) keys << name;
  }
  return keys;
}

QString TmvIniFile::ReadString(const QString& section, const QString& key,
                               const QString& defaultValue) const {
  const Section* s = FindSection(section);
  if (!s) return defaultValue;
  for (const auto& [name, value] : s->values) {
    if (name.compare(key.trimmed(), Qt::CaseInsensitive) == 0) return value;
  }
  return defaultValue;
}

qint32 TmvIniFile::ReadInteger(const QString& section, const QString& key, qint32 defaultValue) const {
  if (!ValueExists(section, key)) return defaultValue;
  qint32 value = 0;
  // An empty or non-numeric value makes ParseInteger return false and so ends in the default too.
  return ParseInteger(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool TmvIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  // The default travels as 1 or 0, so text such as "yes", which is no number, gives the caller's
  // default back.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

}  // namespace tmplatform
