#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A reader of Windows INI files as the Windows profile functions read them:
// "[section]" headers and "key=value" lines, section and key names matched
// without regard to case, the first occurrence of a section or key winning,
// blanks around names and values dropped and one pair of matching quotes
// around a value removed. Lines starting with ";" are comments. The file is
// read once when the reader is made; a missing or unreadable file, and anything
// but a regular file in its place (tmRegularFile.h), reads as empty, so every read
// answers the caller's default.
//
// Text is decoded from UTF-16 or UTF-8 when the file starts with the byte-order
// mark of either, from UTF-8 when it is valid UTF-8, and from the ANSI code page
// setting (tmAnsiCodePage.h) otherwise.
namespace tmplatform {

class TmvIniFile {
 public:
  explicit TmvIniFile(const QString& fileName);
  ~TmvIniFile();
  TmvIniFile(const TmvIniFile&) = delete;
  TmvIniFile& operator=(const TmvIniFile&) = delete;

  const QString& FileName() const { return fileName_; }

  // True when the file holds a header of that section.
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  QStringList ReadSection(const QString& section) const;  // the key names, in file order

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  // Decimal text with an optional sign, or hexadecimal text after "0x"; any
  // other text (or a number outside 32 bits) answers the default.
  qint32 ReadInteger(const QString& section, const QString& key, qint32 defaultValue) const;
  // Read as an integer: 0 is false, any other number true; no number answers
  // the default.
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

  // Decodes the bytes of an INI file by the rule above.
  static QString DecodeText(const QByteArray& bytes);
  // The integer form of an INI value, or false when the text is no number.
  static bool ParseInteger(const QString& text, qint32& value);

 private:
  struct Section;
  const Section* FindSection(const QString& section) const;

  QString fileName_;
  std::vector<Section> sections_;
};

}  // namespace tmplatform
