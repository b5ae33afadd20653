#pragma once

// The one rule by which both Excel writers (.xls and .xlsx) make every text
// one that any reader opens. Nothing is cut: each UTF-16 unit that one of the
// two formats cannot hold becomes one replacement character U+FFFD, so the
// text keeps its length and every other character its place:
// - NUL and the other control characters below U+0020 except tab, line feed
//   and carriage return (an XML document cannot hold them);
// - a lone surrogate: a high one without its low one after it, a low one
//   without its high one before it (no UTF-16 or UTF-8 reader decodes it);
// - U+FFFE and U+FFFF (an XML document cannot hold them).
// A character beyond U+FFFF (emoji, rare CJK), a pair of surrogates, is kept
// whole; the writers never put the two halves of a pair into different
// records or cut a name between them.

#include <QString>
#include <QStringView>

namespace tmspreadsheet {

inline constexpr char16_t kExcelReplacementCharacter = u'\uFFFD';

QString ExcelText(const QString& AText);

// (Where a text must be cut, the writers cut it by tmWholeCharacters::Units,
// the rule every cap of the program keeps.)

}  // namespace tmspreadsheet
