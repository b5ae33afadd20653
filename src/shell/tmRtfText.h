#pragma once

#include <QByteArray>
#include <QString>

// A small reader that turns rich text (RTF) into plain text for display: \par
// and \line become line breaks, \tab a tab, \'hh a windows-1252 character, \uN
// the Unicode character (skipping its \ucN fallback characters), \{ \} \\ the
// characters themselves. Destination groups (font and colour tables, style
// sheets, document information, \* groups, pictures) are left out, as are all
// other control words. Answers nothing for input that is not RTF.
namespace tmRtfText {
bool ToPlainText(const QByteArray& rtf, QString& text);
}
