/*
 * Extracts the plain text of an RTF document in one pass over its bytes. A stack holds the
 * settings of the open groups, and each piece of text goes through one helper that drops it in a
 * skipped group or when it is a fallback for a Unicode character. Control words that are not
 * handled vanish without leaving text.
 */
#include "shell/tmRtfText.h"

#include <QStringDecoder>

#include <cctype>
#include <vector>

namespace {

// Destinations whose content is data or page furniture rather than body text. The match is exact
// and case-sensitive.
bool IsSkippedDestination(const QByteArray& word) {
  static const char* const kWords[] = {"fonttbl", "colortbl", "stylesheet", "info",   "pict",
                                       "header",  "footer",   "listtable",  "object", "themedata",
                                       "latentstyles", "rsidtbl", "generator", "xmlnstbl"};
  for (const char* w : kWords)
    if (word == w) return true;
  return false;
}

struct Group {
  bool skip = false;
  int uc = 1;
};

}  // namespace

namespace tmRtfText {

// Returns false, with text emptied, only when the RTF signature is missing; input that breaks off
// early still gives true and the text read so far.
bool ToPlainText(const QByteArray& rtf, QString& text) {
  text.clear();
  if (!rtf.startsWith("{\\rtf")) return false;
  QStringDecoder cp1252("windows-1252");
  std::vector<Group> stack{Group{}};
  int skipChars = 0;  // fallback characters still to skip after \uN
  const int n = rtf.size();
  // Each call counts as one character against skipChars, so an escape such as \'e9 uses up one
  // fallback, not four.
  auto put = [&](const QString& s) {
    if (stack.back().skip) return;
    if (skipChars > 0) {
      --skipChars;
      return;
    }
    text += s;
  };
  for (int i = 0; i < n; ++i) {
    const char c = rtf[i];
    if (c == '{') {
      stack.push_back(stack.back());
      continue;
    }
    if (c == '}') {
      // The base entry is never popped, so stack.back() stays valid even with surplus closing
      // braces.
      if (stack.size() > 1) stack.pop_back();
      skipChars = 0;
      continue;
    }
    if (c == '\r' || c == '\n') continue;
    if (c != '\\') {
      put(cp1252.decode(QByteArray(1, c)));
      continue;
    }
    if (++i >= n) break;
    const char d = rtf[i];
    if (d == '\\' || d == '{' || d == '}') {
      put(QString(QChar::fromLatin1(d)));
      continue;
    }
    if (d == '*') {
      // \* marks a destination that a reader may ignore if it does not know it; here the whole
      // group is skipped, nested groups included.
      stack.back().skip = true;
      continue;
    }
    if (d == '\'') {
      if (i + 2 < n) {
        bool ok = false;
        // For \'e9 the two digits give 0xE9, which windows-1252 decodes to é. Afterwards i rests
        // on the second digit, and the loop moves past it.
        const int value = rtf.mid(i + 1, 2).toInt(&ok, 16);
        if (ok) put(cp1252.decode(QByteArray(1, char(value))));
        i += 2;
      }
      continue;
    }
    if (d == '\r' || d == '\n') {
      put(QStringLiteral("\n"));
      continue;
    }
    if (d == '~') {
      put(QString(QChar(0xA0)));
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(d))) continue;  // other control symbols
    int start = i;
    while (i < n && std::isalpha(static_cast<unsigned char>(rtf[i]))) ++i;
    const QByteArray word = rtf.mid(start, i - start);
    int numStart = i;
    if (i < n && rtf[i] == '-') ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(rtf[i]))) ++i;
    const bool hasNumber = i > numStart;
    const int number = hasNumber ? rtf.mid(numStart, i - numStart).toInt() : 0;
    // A space ending a control word is swallowed with it. Any other character is stepped back over
    // so that the loop reads it next: in "\par\tab" the second backslash must start its own word.
    if (i < n && rtf[i] != ' ') --i;  // the delimiter belongs to the text
    if (word == "par" || word == "line") {
      put(QStringLiteral("\n"));
    } else if (word == "tab") {
      put(QStringLiteral("\t"));
    } else if (word == "uc") {
      stack.back().uc = number;
    } else if (word == "u" && hasNumber) {
      put(QString(QChar(char16_t(number < 0 ? number + 65536 : number))));
      // Set only after put, or the character itself would be counted as its own fallback. Skipped
      // groups leave the count alone because put does not reduce it there.
      if (!stack.back().skip) skipChars = stack.back().uc;
    } else if (IsSkippedDestination(word)) {
      stack.back().skip = true;
    }
  }
  return true;
}

}  // namespace tmRtfText
