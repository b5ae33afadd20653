#include "common/text/tmFormatFloat.h"

#include <QHash>
#include <QHashFunctions>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// One section split into its parts.
struct Section {
  QString Prefix;
  QString Suffix;
  int MinIntDigits = 0;   // "0" before the decimal point
  int MinFracDigits = 0;  // "0" after it
  int MaxFracDigits = 0;  // "0" and "#" after it
  bool Thousands = false;
  bool HasPlaceholder = false;
};

// Splits the format at ";" outside quotes.
QStringList SplitSections(const QString& format) {
  QStringList sections{QString()};
  QChar quote;
  for (QChar c : format) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      sections.last() += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      sections.last() += c;
    } else if (c == ';') {
      sections << QString();
    } else {
      sections.last() += c;
    }
  }
  return sections;
}

Section Parse(const QString& text) {
  Section s;
  bool afterPoint = false;
  bool numberDone = false;
  QChar quote;
  for (QChar c : text) {
    if (!quote.isNull()) {
      if (c == quote) {
        quote = QChar();
      } else {
        (s.HasPlaceholder ? s.Suffix : s.Prefix) += c;
      }
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      if (s.HasPlaceholder) numberDone = true;
      continue;
    }
    const bool placeholder = c == '0' || c == '#';
    if (placeholder && !numberDone) {
      s.HasPlaceholder = true;
      if (afterPoint) {
        ++s.MaxFracDigits;
        if (c == '0') s.MinFracDigits = s.MaxFracDigits;
      } else if (c == '0') {
        ++s.MinIntDigits;
      }
    } else if (c == '.' && !afterPoint && !numberDone) {
      afterPoint = true;
      s.HasPlaceholder = true;
    } else if (c == ',' && !numberDone) {
      s.Thousands = true;
    } else {
      if (s.HasPlaceholder) {
        numberDone = true;
        s.Suffix += c;
      } else {
        s.Prefix += c;
      }
    }
  }
  return s;
}

// The digits of |value| rounded half away from zero to the given decimals:
// integer digits and fraction digits (exactly `decimals` of them).
void RoundedDigits(double value, int decimals, QString& integer, QString& fraction) {
  // The decimal figure as the user would read it: 15 significant digits.
  QString text = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde±x
  const qsizetype e = text.indexOf('e');
  const int exponent = text.mid(e + 1).toInt();
  QString digits = text.left(e).remove('.');  // 15 digits
  // Position of the decimal point within digits.
  int point = exponent + 1;
  if (point < 0) {
    digits = QString(-point, '0') + digits;
    point = 0;
  }
  if (point > digits.size()) digits += QString(point - digits.size(), '0');
  const int keep = point + decimals;
  if (keep < digits.size()) {
    const bool up = keep >= 0 && digits[keep] >= '5';
    digits.truncate(std::max(keep, 0));
    if (up) {
      int i = int(digits.size()) - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        digits[i] = QChar(digits[i].unicode() + 1);
      } else {
        digits.prepend('1');
        ++point;
      }
    }
  } else {
    digits += QString(keep - digits.size(), '0');
  }
  integer = digits.left(point);
  fraction = digits.mid(point);
  if (fraction.size() < decimals) fraction += QString(decimals - fraction.size(), '0');
  while (integer.size() > 1 && integer[0] == '0') integer.remove(0, 1);
  if (integer == "0") integer.clear();
}

QString Apply(const Section& s, double value, bool withSign, const QLocale& locale) {
  if (!s.HasPlaceholder) return s.Prefix + s.Suffix;
  QString integer;
  QString fraction;
  RoundedDigits(value, s.MaxFracDigits, integer, fraction);
  // Optional trailing decimals are dropped while zero.
  while (fraction.size() > s.MinFracDigits && fraction.endsWith('0')) fraction.chop(1);
  if (integer.size() < s.MinIntDigits) integer = QString(s.MinIntDigits - integer.size(), '0') + integer;
  if (s.Thousands && integer.size() > 3) {
    const QString group = locale.groupSeparator();
    for (qsizetype i = integer.size() - 3; i > 0; i -= 3) integer.insert(i, group);
  }
  QString number = integer;
  if (!fraction.isEmpty()) number += locale.decimalPoint() + fraction;
  const auto isNonZero = [](QChar c) { return c >= u'1' && c <= u'9'; };
  const bool allZero = std::none_of(integer.cbegin(), integer.cend(), isNonZero) &&
                       std::none_of(fraction.cbegin(), fraction.cend(), isNonZero);
  const QString sign = withSign && value < 0 && !allZero ? QStringLiteral("-") : QString();
  return s.Prefix + sign + number + s.Suffix;
}

// A format split and parsed: the section for each sign of the value.
struct ParsedFormat {
  Section Positive;
  Section Negative;  // the number without its sign
  Section Zero;
  bool HasNegative = false;
  bool HasZero = false;
};

ParsedFormat ParseFormat(const QString& format) {
  const QStringList sections = SplitSections(format);
  auto section = [&sections](int index) {
    return index < sections.size() && !sections[index].isEmpty() ? sections[index] : sections[0];
  };
  ParsedFormat parsed;
  parsed.Positive = Parse(sections[0]);
  parsed.HasNegative = sections.size() >= 2 && !sections[1].isEmpty();
  if (parsed.HasNegative) parsed.Negative = Parse(section(1));
  parsed.HasZero = sections.size() >= 3;
  if (parsed.HasZero) parsed.Zero = Parse(section(2));
  return parsed;
}

// The grids format every cell through a handful of formats: each is parsed once
// per thread and kept (the store is emptied should it ever grow large).
const ParsedFormat& KnownFormat(const QString& format) {
  thread_local QHash<QString, ParsedFormat> known;
  const auto found = known.constFind(format);
  if (found != known.cend()) return *found;
  if (known.size() >= 256) known.clear();
  return *known.insert(format, ParseFormat(format));
}

// A figure already written in a format and locale. A grid writes the same
// figures on every paint and every refresh: each is worked out once and kept
// (the store is emptied should it grow large).
struct WrittenFigure {
  QString Format;
  quint64 Bits = 0;  // the value's bit pattern: -0 and 0 are told apart, as written
  QLocale Locale;
  bool operator==(const WrittenFigure& AOther) const {
    return Bits == AOther.Bits && Format == AOther.Format && Locale == AOther.Locale;
  }
};

size_t qHash(const WrittenFigure& AFigure, size_t ASeed = 0) {
  return qHashMulti(ASeed, AFigure.Format, AFigure.Bits);
}

QString FormatFigure(const QString& format, double value, const QLocale& locale) {
  const ParsedFormat& parsed = KnownFormat(format);
  if (value == 0 && parsed.HasZero) return Apply(parsed.Zero, value, false, locale);
  if (value < 0 && parsed.HasNegative) return Apply(parsed.Negative, value, false, locale);
  return Apply(parsed.Positive, value, true, locale);
}

}  // namespace

QString tmFormatFloat(const QString& format, double value, const QLocale& locale) {
  if (format.isEmpty()) return locale.toString(value, 'g', 15);
  thread_local QHash<WrittenFigure, QString> written;
  WrittenFigure figure{format, 0, locale};
  std::memcpy(&figure.Bits, &value, sizeof value);
  const auto found = written.constFind(figure);
  if (found != written.cend()) return *found;
  if (written.size() >= 4096) written.clear();
  return *written.insert(figure, FormatFigure(format, value, locale));
}
