#pragma once

// The one table of a vessel's elements, in the order the cache file writes them,
// that drives writing and reading of both the vessel document and the cache file,
// so that the two stay symmetric. The vessel document holds the particulars only:
// the entries from "TreeListName" on (kFirstParticular). Internal to the vessel
// list; callers use TmvVLS.

#include "common/types/mvTypesForGEO.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

namespace mvVesselFields {

enum class TmvFieldKind {
  fkInteger,  // decimal integer (ID)
  fkUnixTime,  // a date-time as whole Unix seconds (Created, Modified)
  fkCacheFlag,  // "true" / "false" (Shared, Linked)
  fkText,  // Base64 of the UTF-8 bytes
  fkFolder,  // fkText; an empty (trimmed) folder reads as "Vessel Data"
  fkNumber,  // FloatToDotStr, read with "." or ","
  fkFlag,  // "True" / "False" (DailyHireCheck)
  fkPlainText,  // written as escaped character data; lines end in CR LF (GearDesc)
};

struct TmvVesselField {
  const char* Name;
  TmvFieldKind Kind;
  QString TmvVesselData::*Text;
  double TmvVesselData::*Number;
  bool TmvVesselData::*Flag;
  TDateTime TmvVesselData::*Time;
};

// Every element of a cache file's "Vessel", in order.
const TmvVesselField* Fields();
std::size_t FieldCount();
// The index of "TreeListName": the first element of the vessel document.
std::size_t FirstParticular();
// The entry of an element name (matched exactly), or nullptr.
const TmvVesselField* FindField(const QString& AName);
// The same for a name met while streaming. AAfter, the entry found last in the
// same vessel (or nullptr), is where the writer's order says to look first.
const TmvVesselField* FindField(QStringView AName, const TmvVesselField* AAfter);

// Appends "<Name>value</Name>" for the entries [AFirst, FieldCount()).
void AppendElements(QString& AOut, const TmvVesselData& AVessel, std::size_t AFirst);
// Stores the element's text in the vessel. False, with the reason, for a text that
// its kind cannot read (a number that is no number, a flag that is no flag).
// Numbers are read as StrToFloatAnySeparator reads them; the plain form the writer
// writes ("-12.5", "1.5E-7") is read straight from the text, as thousands of
// vessels bring a hundred thousand of them.
// The Base64 texts of a whole list decoded, those that repeat from vessel to vessel
// (the owner's name and address, units, fuel grades, flags, types) held once: a
// reader of many vessels keeps the text it met first of each, which the records then
// share, and decodes into buffers of its own. A field whose texts are mostly new
// (a name, an IMO number, a call sign: one per vessel) stops being looked up once
// that shows, so that the look-up table holds the repeating texts only.
class TmvTextPool {
 public:
  // ABase64 decoded as DecodeBase64Text decodes it; AField is the entry's index.
  QString Text(std::size_t AField, QStringView ABase64);

 private:
  struct TField {
    // The last text met (its UTF-8 bytes and the text), which the next vessel most
    // often repeats.
    QByteArray LastBytes;
    QString Last;
    qint64 Read = 0;
    qint64 New = 0;  // texts met for the first time
    bool Pooled = true;
  };
  QByteArray FBuffer;
  std::vector<TField> FFields;
  QSet<QString> FTexts;
};

bool ReadElement(const TmvVesselField& AField, QStringView AText, TmvVesselData& AVessel, QString* AError,
                 TmvTextPool* APool = nullptr);

// Text escaped as XML character data: "&", "<" and ">" become entities; characters
// that XML 1.0 cannot carry at all (control characters other than tab, CR and LF,
// unpaired surrogates, U+FFFE and U+FFFF) are left out, so the document stays
// well-formed.
QString EscapeCharacterData(const QString& AText);
// A flag text: "true" or "false" in any letter case.
bool ReadFlagText(QStringView AText, bool& AValue);

}  // namespace mvVesselFields
