/*
 * Checks how TmvIniFile parses integers, finds sections and keys, strips quotes, decodes a file's
 * bytes and answers when there is no file. Tests that need content write raw bytes into a scratch
 * home and open a reader on the returned path, so line ends and encodings reach the parser exactly
 * as spelled here. Integer parsing is checked through a static call that needs no file.
 */
#include "platform/tmIniFile.h"

#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using tmplatform::TmvIniFile;

namespace {

// Puts the byte order mark FF FE first, then each UTF-16 code unit low byte first: the euro sign,
// U+20AC, becomes AC 20.
QByteArray Utf16Le(const QString& text) {
  QByteArray bytes("\xFF\xFE");
  for (QChar c : text) {
    bytes += char(c.unicode() & 0xFF);
    bytes += char(c.unicode() >> 8);
  }
  return bytes;
}

class IniFileTest : public ::testing::Test {
 protected:
  // Each call truncates and rewrites the same config.ini, so a test can loop over several
  // contents. The QFile closes on return, which flushes the bytes before a reader opens the path.
  QString Write(const QByteArray& bytes) {
    const QString path = home_.Path() + "/config.ini";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
  }
  tmtest::ScopedHome home_;
};

TEST_F(IniFileTest, IntegersAreDecimalOrHexAfter0x) {
  // Hex may fill all 32 bits, so 0xFFFFFFFF reads as -1, while decimal 2147483648, one above the
  // qint32 maximum, is refused.
  struct Case {
    const char* text;
    bool ok;
    qint32 value;
  } const cases[] = {
      {"5", true, 5},          {" 42 ", true, 42},       {"-7", true, -7},
      {"+8", true, 8},         {"0x4", true, 4},         {"0X1f", true, 31},
      {"0xFFFFFFFF", true, -1}, {"2147483647", true, 2147483647},
      {"2147483648", false, 0}, {"four", false, 0},       {"", false, 0},
      {"0x", false, 0},         {"0xG1", false, 0},       {"3.5", false, 0},
      {"12abc", false, 0},      {"-", false, 0},          {"$10", false, 0},
  };
  for (const Case& c : cases) {
    // No case expects 99, so a parse that reports success without storing a result fails below.
    qint32 value = 99;
    EXPECT_EQ(TmvIniFile::ParseInteger(QString::fromUtf8(c.text), value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST_F(IniFileTest, ReadsAsTheWindowsProfileFunctionsDo) {
  const QString path = Write(
      "; written by hand\r\n"
      "orphan=1\r\n"
      "[general]\r\n"
      "SheetCount = 5 \r\n"
      "sheetcount=9\r\n"
      "ShowTips=0\r\n"
      "DecimalPlaces=three\r\n"
      "Flag=0x10\r\n"
      "[Privacy]\r\n"
      "Name=\"  Kim Lee  \"\r\n"
      "Title='Mr'\r\n"
      "Company=Acme \"Shipping\"\r\n"
      "Phone=\r\n"
      "[GENERAL]\r\n"
      "Later=1\r\n");
  TmvIniFile ini(path);
  EXPECT_TRUE(ini.SectionExists("General"));
  EXPECT_TRUE(ini.SectionExists("PRIVACY"));
  EXPECT_FALSE(ini.SectionExists("Other"));
  EXPECT_EQ(ini.ReadInteger("General", "SHEETCOUNT", 3), 5);  // first one wins
  // The default is the opposite of the stored value, so the answer can only come from the file.
  EXPECT_FALSE(ini.ReadBool("General", "ShowTips", true));
  // 0x10 is 16: a number other than 1 also counts as true.
  EXPECT_TRUE(ini.ReadBool("General", "Flag", false));
  EXPECT_EQ(ini.ReadInteger("General", "DecimalPlaces", 3), 3);  // not a number
  EXPECT_TRUE(ini.ReadBool("General", "DecimalPlaces", true));
  EXPECT_FALSE(ini.ReadBool("General", "DecimalPlaces", false));
  EXPECT_EQ(ini.ReadInteger("General", "Later", 0), 1);  // a repeated header continues the section
  // One pair of quotes around the whole value goes and the blanks inside stay; quotes around only
  // a part, as in Company, are kept.
  EXPECT_EQ(ini.ReadString("Privacy", "Name", "x"), "  Kim Lee  ");
  EXPECT_EQ(ini.ReadString("Privacy", "Title", "x"), "Mr");
  EXPECT_EQ(ini.ReadString("Privacy", "Company", "x"), "Acme \"Shipping\"");
  // A key with nothing after "=" gives the empty string, not the default, which is for a missing
  // key such as EMail.
  EXPECT_EQ(ini.ReadString("Privacy", "Phone", "x"), "");
  EXPECT_EQ(ini.ReadString("Privacy", "EMail", "x"), "x");
  EXPECT_FALSE(ini.ValueExists("General", "orphan"));
  // Keys come in file order under their first spelling; the second sheetcount is not listed again.
  EXPECT_EQ(ini.ReadSection("General"), (QStringList{"SheetCount", "ShowTips", "DecimalPlaces",
                                                     "Flag", "Later"}));
}

TEST_F(IniFileTest, DecodesUtf16Utf8AndTheAnsiCodePage) {
  // The euro sign is byte 80 in windows-1252 but a control character in Latin-1, so the name tells
  // these two apart. The last case's FC byte is never valid UTF-8, which rules that reading out.
  const QString name = QStringLiteral("Jürgen Øster €");
  struct Case {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"utf-16le", Utf16Le("[Privacy]\r\nName=" + name)},
      {"utf-8 bom", "\xEF\xBB\xBF[Privacy]\nName=" + name.toUtf8()},
      {"utf-8", "[Privacy]\nName=" + name.toUtf8()},
      {"windows-1252", QByteArray("[Privacy]\nName=J\xFCrgen \xD8ster \x80")},
  };
  for (const Case& c : cases) {
    TmvIniFile ini(Write(c.bytes));
    EXPECT_EQ(ini.ReadString("Privacy", "Name", ""), name) << c.what;
  }
}

TEST_F(IniFileTest, MissingFileReadsDefaults) {
  TmvIniFile ini(home_.Path() + "/none.ini");
  EXPECT_FALSE(ini.SectionExists("General"));
  EXPECT_EQ(ini.ReadInteger("General", "SheetCount", 3), 3);
  EXPECT_EQ(ini.ReadString("Privacy", "Name", "d"), "d");
}

}  // namespace
