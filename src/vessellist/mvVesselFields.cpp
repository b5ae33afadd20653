/*
 * Drives the writing and reading of vessel elements from one table, in which each entry names an
 * element, its kind and the vessel member that holds it. AppendElements walks the table in order
 * to write; a reader finds the entry of an element's name with FindField and passes it to
 * ReadElement, which converts the text by the entry's kind. An entry's position matters as well:
 * it sets the writing order, marks where the vessel document begins and serves as the field's
 * index in TmvTextPool. The pool keeps its state from one vessel to the next, so that repeated
 * texts share one string.
 */
#include "vessellist/mvVesselFields.h"

#include "common/text/mvUtils.h"

#include <QHash>

#include <array>
#include <charconv>
#include <vector>
#include <cmath>
#include <cstring>
#include <string>

namespace mvVesselFields {

namespace {

using K = TmvFieldKind;

// The element's name and the member's name come from the same token here, so renaming a member
// also changes the element that is written and looked for.
#define TM_VF_TEXT(name) {#name, K::fkText, &TmvVesselData::name, nullptr, nullptr, nullptr}
#define TM_VF_NUMBER(name) {#name, K::fkNumber, nullptr, &TmvVesselData::name, nullptr, nullptr}

// In an entry only the member pointer that fits its Kind is set. "ID" sets none, since its kind
// works on AVessel.ID directly. A new entry must be placed where its element is to be written, and
// one put before "TreeListName" moves the first particular.
const TmvVesselField kVesselFields[] = {
    {"ID", K::fkInteger, nullptr, nullptr, nullptr, nullptr},
    TM_VF_TEXT(UserID),
    TM_VF_TEXT(UserName),
    TM_VF_TEXT(UserPhone),
    TM_VF_TEXT(UserEmail),
    {"Created", K::fkUnixTime, nullptr, nullptr, nullptr, &TmvVesselData::Created},
    {"Modified", K::fkUnixTime, nullptr, nullptr, nullptr, &TmvVesselData::Modified},
    {"Shared", K::fkCacheFlag, nullptr, nullptr, &TmvVesselData::Shared, nullptr},
    {"Linked", K::fkCacheFlag, nullptr, nullptr, &TmvVesselData::Linked, nullptr},
    TM_VF_TEXT(Grant),
    // The particulars: the vessel document from here on.
    {"TreeListName", K::fkFolder, &TmvVesselData::TreeListName, nullptr, nullptr, nullptr},
    TM_VF_TEXT(MV),
    TM_VF_NUMBER(DWT),
    TM_VF_NUMBER(Grain),
    TM_VF_TEXT(GrainType),
    TM_VF_NUMBER(Bale),
    TM_VF_TEXT(TPCTPIType),
    TM_VF_NUMBER(TPCTPI),
    TM_VF_NUMBER(DailyHire),
    TM_VF_NUMBER(CEV),
    TM_VF_NUMBER(ILOHC),
    {"DailyHireCheck", K::fkFlag, nullptr, nullptr, &TmvVesselData::DailyHireCheck, nullptr},
    TM_VF_NUMBER(FSBallast),
    TM_VF_NUMBER(FSLaden),
    TM_VF_NUMBER(ECBallast),
    TM_VF_NUMBER(ECLaden),
    TM_VF_TEXT(FSFOType),
    TM_VF_NUMBER(FSFOBallast),
    TM_VF_NUMBER(FSFOLaden),
    TM_VF_NUMBER(FSFOIdle),
    TM_VF_NUMBER(FSFOWork),
    TM_VF_TEXT(FSDOType),
    TM_VF_NUMBER(FSDOSea),
    TM_VF_NUMBER(FSDOIdle),
    TM_VF_NUMBER(FSDOWork),
    TM_VF_TEXT(ECFOType),
    TM_VF_NUMBER(ECFOBallast),
    TM_VF_NUMBER(ECFOLaden),
    TM_VF_NUMBER(ECFOIdle),
    TM_VF_NUMBER(ECFOWork),
    TM_VF_TEXT(ECDOType),
    TM_VF_NUMBER(ECDOSea),
    TM_VF_NUMBER(ECDOIdle),
    TM_VF_NUMBER(ECDOWork),
    TM_VF_TEXT(FSLSFOType),
    TM_VF_NUMBER(FSLSFOBallast),
    TM_VF_NUMBER(FSLSFOLaden),
    TM_VF_NUMBER(FSLSFOIdle),
    TM_VF_NUMBER(FSLSFOWork),
    TM_VF_TEXT(FSLSDOType),
    TM_VF_NUMBER(FSLSDOSea),
    TM_VF_NUMBER(FSLSDOIdle),
    TM_VF_NUMBER(FSLSDOWork),
    TM_VF_TEXT(ECLSFOType),
    TM_VF_NUMBER(ECLSFOBallast),
    TM_VF_NUMBER(ECLSFOLaden),
    TM_VF_NUMBER(ECLSFOIdle),
    TM_VF_NUMBER(ECLSFOWork),
    TM_VF_TEXT(ECLSDOType),
    TM_VF_NUMBER(ECLSDOSea),
    TM_VF_NUMBER(ECLSDOIdle),
    TM_VF_NUMBER(ECLSDOWork),
    TM_VF_TEXT(IMO),
    TM_VF_TEXT(ShipType),
    TM_VF_TEXT(VesselClass),
    TM_VF_TEXT(PNI),
    TM_VF_NUMBER(SCNT),
    TM_VF_NUMBER(PCUMSNT),
    TM_VF_TEXT(VesselCode),
    TM_VF_TEXT(HullNo),
    TM_VF_TEXT(Owner),
    TM_VF_TEXT(CallSign),
    TM_VF_NUMBER(Built),
    TM_VF_TEXT(Flag),
    TM_VF_TEXT(GeneralType),
    TM_VF_NUMBER(Depth),
    TM_VF_TEXT(DepthType),
    TM_VF_NUMBER(Draft),
    TM_VF_TEXT(DraftType),
    TM_VF_NUMBER(LOA),
    TM_VF_TEXT(LOAType),
    TM_VF_NUMBER(Beam),
    TM_VF_TEXT(BeamType),
    TM_VF_NUMBER(DWCC),
    TM_VF_NUMBER(Constant),
    TM_VF_NUMBER(GRT),
    TM_VF_NUMBER(NRT),
    {"GearDesc", K::fkPlainText, &TmvVesselData::GearDesc, nullptr, nullptr, nullptr},
    TM_VF_NUMBER(HO),
    TM_VF_NUMBER(HA),
    TM_VF_TEXT(HOType),
    TM_VF_TEXT(HAType),
    TM_VF_NUMBER(TTSUpper),
    TM_VF_NUMBER(TTSTween),
    TM_VF_NUMBER(HatchCoverStrength),
    TM_VF_TEXT(Remark),
};

#undef TM_VF_TEXT
#undef TM_VF_NUMBER

constexpr std::size_t kVesselFieldCount = sizeof(kVesselFields) / sizeof(kVesselFields[0]);
// The position of "TreeListName": ten entries, "ID" (0) to "Grant" (9), come before it. The number
// is not derived from the table, so it must change together with the entries above that point.
constexpr std::size_t kFirstParticularIndex = 10;

const QString kRootFolder = QStringLiteral("Vessel Data");

// The value of each ASCII character in the Base64 alphabet; -1 outside it.
constexpr std::array<signed char, 128> kBase64Values = [] {
  std::array<signed char, 128> values{};
  for (signed char& value : values) value = -1;
  for (int i = 0; i < 26; ++i) {
    values[std::size_t('A' + i)] = static_cast<signed char>(i);
    values[std::size_t('a' + i)] = static_cast<signed char>(26 + i);
  }
  for (int i = 0; i < 10; ++i) values[std::size_t('0' + i)] = static_cast<signed char>(52 + i);
  values['+'] = 62;
  values['/'] = 63;
  return values;
}();

bool IsXMLCharacter(char32_t c) {
  // Of the control characters only tab, LF and CR are allowed.
  if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  return c != 0xFFFE && c != 0xFFFF;
}

// Base64 of UTF-8 decoded (characters outside the alphabet skipped), as
// mvUtils::DecodeBase64Text decodes it.
QString DecodeBase64(QStringView AText) {
  if (AText.isEmpty()) return {};
  return QString::fromUtf8(QByteArray::fromBase64(AText.toLatin1()));
}

// A number in the plain form "-?d+(.d+)?([eE][-+]?d+)?", read straight from the
// text (correctly rounded, as QLocale reads it). False for any other form, or a
// value out of range, which the general reader then decides on.
bool ReadPlainNumber(QStringView AText, double& AValue) {
  // Room for 63 characters at most; a longer number is left to the general reader.
  char digits[64];
  const qsizetype size = AText.size();
  if (size == 0 || size >= qsizetype(sizeof digits)) return false;
  qsizetype i = 0;
  const auto digit = [&](qsizetype k) { return k < size && AText[k] >= u'0' && AText[k] <= u'9'; };
  // Steps over one or more digits and fails when there is none, so "5." and ".5" are not plain
  // forms.
  const auto run = [&] {
    if (!digit(i)) return false;
    while (digit(i)) ++i;
    return true;
  };
  if (AText[0] == u'-') ++i;
  if (!run()) return false;
  // The comma expression steps past the point before it asks for digits. For "-12.5" the sign,
  // "12", the point and "5" are consumed and i ends at 5, the text's size; "12,5" stops at the
  // comma and is refused below.
  if (i < size && AText[i] == u'.' && (++i, !run())) return false;
  if (i < size && (AText[i] == u'e' || AText[i] == u'E')) {
    ++i;
    if (i < size && (AText[i] == u'-' || AText[i] == u'+')) ++i;
    if (!run()) return false;
  }
  if (i != size) return false;
  // Narrowing to char loses nothing, because the checks above let through only digits, signs, the
  // point and the exponent letter, which are all ASCII.
  for (qsizetype k = 0; k < size; ++k) digits[k] = char(AText[k].unicode());
  double value = 0;
  // from_chars takes no account of the locale, so the point is the decimal separator on every
  // system.
  const auto [end, error] = std::from_chars(digits, digits + size, value);
  if (error != std::errc() || end != digits + size || !std::isfinite(value)) return false;
  AValue = value;
  return true;
}

void SetError(QString* AError, const TmvVesselField& AField, const QString& AText) {
  if (AError) {
    *AError = QStringLiteral("The element \"%1\" holds \"%2\", which is not a valid value.")
                  .arg(QLatin1String(AField.Name), AText.left(40));
  }
}

}  // namespace

const TmvVesselField* Fields() { return kVesselFields; }

std::size_t FieldCount() { return kVesselFieldCount; }

std::size_t FirstParticular() { return kFirstParticularIndex; }

// The map is built at the first call. Its pointers lead into the static table and so stay valid as
// long as the program runs.
const TmvVesselField* FindField(const QString& AName) {
  static const QHash<QString, const TmvVesselField*> byName = [] {
    QHash<QString, const TmvVesselField*> names;
    for (const TmvVesselField& field : kVesselFields) names.insert(QLatin1String(field.Name), &field);
    return names;
  }();
  return byName.value(AName, nullptr);
}

// A file in the writer's order is matched with one comparison per element: after entry 12, entry
// 13 is tried first. An element out of order or unknown costs a search of the whole table. AAfter
// must point into kVesselFields, since its index comes from subtracting addresses.
const TmvVesselField* FindField(QStringView AName, const TmvVesselField* AAfter) {
  // The names in UTF-16, made once, compared unit by unit.
  static const std::vector<std::u16string> names = [] {
    std::vector<std::u16string> list;
    for (const TmvVesselField& field : kVesselFields) list.emplace_back(QString::fromLatin1(field.Name).toStdU16String());
    return list;
  }();
  const auto equal = [AName](const std::u16string& AFieldName) {
    // The sizes are compared first, so memcmp cannot read past the end of the shorter name.
    return std::size_t(AName.size()) == AFieldName.size() &&
           std::memcmp(AName.utf16(), AFieldName.data(), AFieldName.size() * sizeof(char16_t)) == 0;
  };
  const std::size_t next = AAfter ? std::size_t(AAfter - kVesselFields) + 1 : 0;
  if (next < kVesselFieldCount && equal(names[next])) return &kVesselFields[next];
  for (std::size_t i = 0; i < kVesselFieldCount; ++i)
    if (equal(names[i])) return &kVesselFields[i];
  return nullptr;
}

QString EscapeCharacterData(const QString& AText) {
  QString out;
  out.reserve(AText.size() + 16);
  const char16_t* p = reinterpret_cast<const char16_t*>(AText.constData());
  const char16_t* end = p + AText.size();
  while (p < end) {
    const char16_t c = *p++;
    // A pair is joined and judged as one character. A surrogate without its partner falls through
    // to the last branch, where IsXMLCharacter refuses it and it is dropped.
    if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
      const char32_t code = QChar::surrogateToUcs4(c, *p++);
      if (IsXMLCharacter(code)) out.append(QChar::fromUcs4(code));
    } else if (c == u'&') {
      out.append(QLatin1String("&amp;"));
    } else if (c == u'<') {
      out.append(QLatin1String("&lt;"));
    } else if (c == u'>') {
      out.append(QLatin1String("&gt;"));
    } else if (IsXMLCharacter(c)) {
      out.append(QChar(c));
    }
  }
  return out;
}

bool ReadFlagText(QStringView AText, bool& AValue) {
  if (AText.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
    AValue = true;
    return true;
  }
  if (AText.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
    AValue = false;
    return true;
  }
  return false;
}

// Only the plain text kind needs escaping: Base64, numbers and flag words contain none of the
// characters that XML reserves.
void AppendElements(QString& AOut, const TmvVesselData& AVessel, std::size_t AFirst) {
  for (std::size_t i = AFirst; i < kVesselFieldCount; ++i) {
    const TmvVesselField& field = kVesselFields[i];
    const QLatin1String name(field.Name);
    AOut += QLatin1Char('<') + name + QLatin1Char('>');
    switch (field.Kind) {
      case K::fkInteger:
        AOut += QString::number(AVessel.ID);
        break;
      case K::fkUnixTime:
        AOut += QString::number(tmDateTime::DateTimeToUnix(AVessel.*field.Time));
        break;
      case K::fkCacheFlag:
        AOut += (AVessel.*field.Flag) ? QLatin1String("true") : QLatin1String("false");
        break;
      case K::fkText:
      case K::fkFolder:
        AOut += mvUtils::EncodeBase64Text(AVessel.*field.Text);
        break;
      case K::fkNumber:
        AOut += mvUtils::FloatToDotStr(AVessel.*field.Number);
        break;
      case K::fkFlag:
        // Capitalised, unlike the cache flags above; ReadFlagText ignores case, so both spellings
        // are read alike.
        AOut += (AVessel.*field.Flag) ? QLatin1String("True") : QLatin1String("False");
        break;
      case K::fkPlainText:
        AOut += EscapeCharacterData(AVessel.*field.Text);
        break;
    }
    AOut += QLatin1String("</") + name + QLatin1Char('>');
  }
}

// Decodes into FBuffer, then looks for the text in two steps: first against the field's previous
// text, by bytes and without building a string, then in FTexts, which all fields share. The state
// changes with each call, so one pool must not be used from two threads at once.
QString TmvTextPool::Text(std::size_t AField, QStringView ABase64) {
  // A field stops being looked up when this many of its texts were new and they
  // are more than half of those read.
  constexpr qint64 kNewBeforeUnpooled = 256;
  if (ABase64.isEmpty()) return {};
  // Decoded straight from the text into the buffer, every character outside the
  // alphabet skipped (line breaks, padding, anything else), as QByteArray::fromBase64
  // decodes the text's Latin-1 form.
  FBuffer.resize(ABase64.size() / 4 * 3 + 3);
  // Four characters give three bytes, and the extra three cover an incomplete last group: 7
  // characters reserve 6 bytes and need 5.
  char* out = FBuffer.data();
  unsigned bits = 0;
  int count = 0;
  for (const QChar c : ABase64) {
    const char16_t unit = c.unicode();
    if (unit >= kBase64Values.size()) continue;
    const int value = kBase64Values[unit];
    if (value < 0) continue;
    // Each character adds six bits, and a byte leaves as soon as eight are waiting. For "TQ==", T
    // (19) and Q (16) make 1232 with 12 bits; shifted right by 4 that is 77, the letter "M". The
    // four bits left over are never written, and "=" was skipped as outside the alphabet.
    bits = (bits << 6) | unsigned(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      *out++ = char(bits >> count);
      // Keeps only the bits not yet written, so the accumulator stays small however long the text
      // is.
      bits &= (1u << count) - 1;
    }
  }
  FBuffer.truncate(out - FBuffer.constData());
  if (FFields.size() <= AField) FFields.resize(AField + 1);
  TField& field = FFields[AField];
  ++field.Read;
  // Such a hit counts in Read but not in New, so runs of the same text keep the field pooled.
  if (!field.Last.isNull() && field.LastBytes == FBuffer) return field.Last;
  QString text = QString::fromUtf8(FBuffer);
  if (field.Pooled) {
    const auto found = FTexts.constFind(text);
    if (found != FTexts.constEnd()) {
      // Takes the stored string in place of the new one, so the equal texts share their data.
      text = *found;
    } else {
      FTexts.insert(text);
      ++field.New;
      // With 256 new texts among 400 read, 512 exceeds 400 and the field leaves the pool; among
      // 600 read it stays. Leaving is final for this pool, though the comparison with the last
      // text goes on, and the texts already inserted remain.
      if (field.New >= kNewBeforeUnpooled && field.New * 2 > field.Read) field.Pooled = false;
    }
  }
  // Copied into the field's own buffer, which keeps its room.
  field.LastBytes.resize(FBuffer.size());
  // A plain assignment would make both arrays share one block, and the next call would then have
  // to allocate a new one for FBuffer.
  std::memcpy(field.LastBytes.data(), FBuffer.constData(), std::size_t(FBuffer.size()));
  field.Last = text;
  return text;
}

// AField must be the table's own entry, not a copy, because its index for the pool is worked out
// from its address. Without a pool each text is decoded on its own, which suits the reading of a
// single vessel. The text kinds accept whatever they are given; only integers, times, flags and
// numbers can fail.
bool ReadElement(const TmvVesselField& AField, QStringView AText, TmvVesselData& AVessel, QString* AError,
                 TmvTextPool* APool) {
  bool ok = true;
  switch (AField.Kind) {
    case K::fkInteger: {
      // Converted into a local, so a text that is no integer leaves the vessel's ID unchanged.
      const int value = AText.trimmed().toInt(&ok);
      if (ok) AVessel.ID = value;
      break;
    }
    case K::fkUnixTime: {
      const qint64 seconds = AText.trimmed().toLongLong(&ok);
      if (ok) AVessel.*AField.Time = tmDateTime::UnixToDateTime(seconds);
      break;
    }
    case K::fkCacheFlag:
    case K::fkFlag:
      ok = ReadFlagText(AText.trimmed(), AVessel.*AField.Flag);
      break;
    case K::fkText:
      AVessel.*AField.Text = APool ? APool->Text(std::size_t(&AField - kVesselFields), AText) : DecodeBase64(AText);
      break;
    case K::fkFolder: {
      const QString folder = APool ? APool->Text(std::size_t(&AField - kVesselFields), AText) : DecodeBase64(AText);
      // The trimmed form only decides whether the folder counts as empty; a folder with a name is
      // stored with its spaces.
      AVessel.*AField.Text = folder.trimmed().isEmpty() ? kRootFolder : folder;
      break;
    }
    case K::fkNumber:
      // The plain reader leaves the member untouched when it refuses, so the general one can then
      // decide on forms such as "12,5".
      ok = ReadPlainNumber(AText, AVessel.*AField.Number) ||
           mvUtils::TryStrToFloatAnySeparator(AText.toString(), AVessel.*AField.Number);
      break;
    case K::fkPlainText: {
      // The parser has turned every line end into LF; the program's texts end
      // their lines in CR LF.
      QString text = AText.toString();
      if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        // The order matters: pairs are reduced to LF first, then lone CRs, and only then is each
        // LF widened. "a CR LF b CR c" so becomes two lines ending in CR LF; widening first would
        // double the CR of an existing pair.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
      }
      AVessel.*AField.Text = text;
      break;
    }
  }
  if (!ok) SetError(AError, AField, AText.toString());
  return ok;
}

}  // namespace mvVesselFields
