#include "tmRegistryIni.h"

#include <QStringDecoder>

namespace tmplatform::tmRegistryIni {

namespace {

bool IsIniSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }
bool IsIniSpecial(char ch) {
  return ch == '\n' || ch == '\r' || ch == '"' || ch == ';' || ch == '=' || ch == '\\';
}

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}
int OctValue(char ch) { return ch >= '0' && ch <= '7' ? ch - '0' : -1; }

// The next line that holds anything: its start and length in the data, and where its
// first "=" outside quotes stands (-1 without one). A line ends at a CR or LF outside
// quotes, or at a ";" that starts a comment; a comment line is passed over; a "\"
// keeps the character after it (a line end too) in the line.
bool NextLine(QByteArrayView data, qsizetype& pos, qsizetype& start, qsizetype& length, qsizetype& equals) {
  const qsizetype size = data.size();
  bool inQuotes = false;
  equals = -1;
  start = pos;
  while (start < size && IsIniSpace(data[start])) ++start;
  qsizetype i = start;
  while (i < size) {
    const char ch = data[i++];
    if (!IsIniSpecial(ch)) continue;
    if (ch == '=') {
      if (!inQuotes && equals == -1) equals = i - 1;
    } else if (ch == '\n' || ch == '\r') {
      if (i == start + 1) {
        ++start;
      } else if (!inQuotes) {
        --i;
        break;
      }
    } else if (ch == '\\') {
      if (i < size) {
        const char next = data[i++];
        if (i < size && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n'))) ++i;
      }
    } else if (ch == '"') {
      inQuotes = !inQuotes;
    } else if (i == start + 1) {  // ";" at the start: a comment line
      while (i < size && data[i] != '\n' && data[i] != '\r') ++i;
      while (i < size && IsIniSpace(data[i])) ++i;
      start = i;
    } else if (!inQuotes) {  // ";" after something: the rest is a comment
      --i;
      break;
    }
  }
  pos = i;
  length = i - start;
  return length > 0;
}

// A name as written: "\" for "/", %XX and %UXXXX for characters; a "%" without its
// digits stays.
QString UnescapedName(QByteArrayView AText) {
  const QString decoded = QString::fromUtf8(AText);
  QString name;
  name.reserve(decoded.size());
  for (qsizetype i = 0; i < decoded.size();) {
    const QChar ch = decoded[i];
    if (ch == u'\\') {
      name += u'/';
      ++i;
      continue;
    }
    if (ch != u'%' || i == decoded.size() - 1) {
      name += ch;
      ++i;
      continue;
    }
    const bool wide = decoded[i + 1] == u'U';
    const qsizetype first = i + 1 + (wide ? 1 : 0);
    const qsizetype digits = wide ? 4 : 2;
    bool ok = false;
    const ushort code = first + digits <= decoded.size() ? decoded.mid(first, digits).toUShort(&ok, 16) : 0;
    if (!ok) {
      name += u'%';
      ++i;
      continue;
    }
    name += QChar(code);
    i = first + digits;
  }
  return name;
}

void ChopTrailingBlanks(QString& AText, qsizetype ALimit) {
  qsizetype n = AText.size();
  while (n > ALimit && (AText[n - 1] == u' ' || AText[n - 1] == u'\t')) --n;
  AText.truncate(n);
}

// The text of a value as written after "="; True when it is a list (texts separated
// by commas outside quotes).
bool UnescapedValue(QByteArrayView AText, QString& AValue) {
  static const char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'},  {'t', '\t'},
                                     {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
  const qsizetype size = AText.size();
  QStringDecoder fromUtf8(QStringDecoder::Utf8);
  bool isList = false;
  bool inQuotes = false;
  bool quoted = false;
  qsizetype i = 0;
  const auto skipBlanks = [&] {
    while (i < size && (AText[i] == ' ' || AText[i] == '\t')) ++i;
  };
  skipBlanks();
  // Blanks at the end of a part go, but none that an escape or a quote kept, and
  // none before a "\" or "\x" that ends the text.
  qsizetype keep = 0;
  bool cut = false;
  while (i < size) {
    const char ch = AText[i];
    if (ch == '\\') {
      cut = ++i >= size || (AText[i] == 'x' && i + 1 >= size);
      if (cut) break;
      const char code = AText[i++];
      bool known = false;
      for (const auto& escape : kEscapes) {
        if (code == escape[0]) {
          AValue += QLatin1Char(escape[1]);
          known = true;
          break;
        }
      }
      const int octal = OctValue(code);
      if (!known && (code == 'x' || octal >= 0)) {
        const bool hex = code == 'x';
        char32_t value = hex ? 0 : char32_t(octal);
        const qsizetype digitsFrom = i;
        for (int digit = 0; i < size && (digit = hex ? HexValue(AText[i]) : OctValue(AText[i])) >= 0; ++i)
          value = (value << (hex ? 4 : 3)) + char32_t(digit);
        // "\x" without a digit stands for nothing.
        if (!hex || i > digitsFrom) AValue += QChar(char16_t(value));
      } else if (!known && (code == '\n' || code == '\r')) {
        // A line continued: CR LF and LF CR count as one line end.
        if (i < size && (AText[i] == '\n' || AText[i] == '\r') && AText[i] != code) ++i;
      }
      keep = AValue.size();
    } else if (ch == '"') {
      ++i;
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) {
        skipBlanks();
        keep = AValue.size();
      }
    } else if (ch == ',' && !inQuotes) {
      // A list: read on to its end, and given as no text.
      isList = true;
      AValue.clear();
      quoted = false;
      ++i;
      skipBlanks();
      keep = 0;
    } else {
      qsizetype j = i + 1;
      while (j < size && AText[j] != '\\' && AText[j] != '"' && AText[j] != ',') ++j;
      AValue += fromUtf8(AText.sliced(i, j - i));
      i = j;
    }
  }
  if (!quoted && !cut) ChopTrailingBlanks(AValue, keep);
  return isList;
}

// A text as QSettings gives it from the value's written form.
QString ValueText(QByteArrayView AText) {
  QString text;
  if (UnescapedValue(AText, text)) return {};
  if (!text.startsWith(u'@')) return text;
  if (text.endsWith(u')')) {
    if (text.startsWith(QLatin1String("@ByteArray(")))
      return QString::fromUtf8(QStringView(text).sliced(11).chopped(1).toLatin1());
    if (text.startsWith(QLatin1String("@String("))) return text.sliced(8).chopped(1);
    for (const char* form : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point(", "@Invalid("})
      if (text.startsWith(QLatin1String(form))) return {};
  }
  return text.startsWith(QLatin1String("@@")) ? text.sliced(1) : text;
}

void AppendEscapedName(const QString& AName, QByteArray& AOut) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const QChar qch : AName) {
    const char16_t ch = qch.unicode();
    if (ch == u'/') {
      AOut += '\\';
    } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
               ch == u'_' || ch == u'-' || ch == u'.') {
      AOut += char(ch);
    } else if (ch <= 0xFF) {
      AOut += '%';
      AOut += kHex[ch / 16];
      AOut += kHex[ch % 16];
    } else {
      AOut += "%U";
      for (int shift = 12; shift >= 0; shift -= 4) AOut += kHex[(ch >> shift) & 0xF];
    }
  }
}

void AppendEscapedValue(const QString& AValue, QByteArray& AOut) {
  QString text = AValue;
  if (text.contains(QChar(u'\0')))
    text = QStringLiteral("@String(") + text + u')';
  else if (text.startsWith(u'@'))
    text.prepend(u'@');
  const qsizetype from = AOut.size();
  bool needsQuotes = false;
  bool escapeHexDigit = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i].unicode();
    if (ch == u';' || ch == u',' || ch == u'=') needsQuotes = true;
    // A hex digit right after a numeric escape would be read as part of it.
    if (escapeHexDigit && ch < 0x80 && HexValue(char(ch)) >= 0) {
      AOut += "\\x" + QByteArray::number(int(ch), 16);
      continue;
    }
    escapeHexDigit = false;
    switch (ch) {
      case u'\0': AOut += "\\0"; escapeHexDigit = true; break;
      case u'\a': AOut += "\\a"; break;
      case u'\b': AOut += "\\b"; break;
      case u'\f': AOut += "\\f"; break;
      case u'\n': AOut += "\\n"; break;
      case u'\r': AOut += "\\r"; break;
      case u'\t': AOut += "\\t"; break;
      case u'\v': AOut += "\\v"; break;
      case u'"':
      case u'\\':
        AOut += '\\';
        AOut += char(ch);
        break;
      default: {
        // A character outside the BMP goes as its pair, in one piece.
        const bool pair = QChar::isHighSurrogate(ch) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        // Escaped: control characters; U+FEFF, which a reader's UTF-8 decoder takes
        // for a byte-order mark and drops where a value (or a piece after an escape)
        // begins; and a lone surrogate, which UTF-8 cannot hold.
        if (ch <= 0x1F || ch == 0xFEFF || (QChar::isSurrogate(ch) && !pair)) {
          AOut += "\\x" + QByteArray::number(int(ch), 16);
          escapeHexDigit = true;
        } else {
          AOut += QStringView(text).sliced(i, pair ? 2 : 1).toUtf8();
          if (pair) ++i;
        }
      }
    }
  }
  if (needsQuotes || (AOut.size() > from && (AOut[from] == ' ' || AOut.back() == ' '))) {
    AOut.insert(from, '"');
    AOut += '"';
  }
}

}  // namespace

TValues Read(QByteArrayView data) {
  if (data.startsWith("\xef\xbb\xbf")) data = data.sliced(3);
  TValues values;
  QString section;  // with its "/", or empty for [General]
  qsizetype pos = 0;
  qsizetype start = 0;
  qsizetype length = 0;
  qsizetype equals = -1;
  while (NextLine(data, pos, start, length, equals)) {
    const QByteArrayView line = data.sliced(start, length);
    if (line.startsWith('[')) {
      const qsizetype close = line.indexOf(']');
      const QByteArrayView name = line.first(close < 0 ? length : close).sliced(1).trimmed();
      if (qstrnicmp(name.data(), name.size(), "general", -1) == 0) {
        section.clear();
      } else {
        // A group of that name is written "%General".
        section = qstrnicmp(name.data(), name.size(), "%general", -1) == 0 ? QString::fromLatin1(name.sliced(1))
                                                                             : UnescapedName(name);
        section += u'/';
      }
      continue;
    }
    if (equals < 0) continue;  // a line without "=" holds nothing
    const qsizetype at = equals - start;
    values.insert(section + UnescapedName(line.first(at).trimmed()), ValueText(line.sliced(at + 1)));
  }
  return values;
}

QByteArray Write(const TValues& values) {
  // Sections by the key's first name, [General] (keys of one name) first.
  QMap<QString, TValues> sections;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    const qsizetype slash = it.key().indexOf(u'/');
    sections[slash < 0 ? QString() : it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
  }
  QByteArray out;
  for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
    if (!out.isEmpty()) out += '\n';
    QByteArray name;
    AppendEscapedName(section.key(), name);
    if (name.isEmpty())
      name = "General";
    else if (qstricmp(name.constData(), "general") == 0)
      name = "%General";
    out += '[' + name + "]\n";
    for (auto it = section->cbegin(); it != section->cend(); ++it) {
      AppendEscapedName(it.key(), out);
      out += '=';
      AppendEscapedValue(it.value(), out);
      out += '\n';
    }
  }
  return out;
}

}  // namespace tmplatform::tmRegistryIni
