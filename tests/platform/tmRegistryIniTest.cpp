// The INI form of the registry hives, judged against QSettings, which wrote the hives
// of earlier builds and reads what the program writes now: what QSettings writes reads
// back with every value, what the program writes QSettings reads with every value,
// and hand-made files (comments, line ends, escapes, quotes, lists) read as QSettings
// reads them.

#include "platform/tmRegistryIni.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace {

using tmplatform::tmRegistryIni::TValues;

class RegistryIni : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // A file name QSettings has not seen in this process (it keeps what it read).
  QString FreshFile() { return dir_.filePath(QStringLiteral("hive%1.ini").arg(++files_)); }

  // The file QSettings writes for the values.
  QByteArray WrittenByQSettings(const TValues& AValues) {
    const QString path = FreshFile();
    {
      QSettings settings(path, QSettings::IniFormat);
      for (auto it = AValues.cbegin(); it != AValues.cend(); ++it) settings.setValue(it.key(), it.value());
      settings.sync();
      EXPECT_EQ(settings.status(), QSettings::NoError);
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  // The values QSettings reads from the bytes, as texts.
  TValues ReadByQSettings(const QByteArray& ABytes) {
    const QString path = FreshFile();
    {
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(ABytes);
    }
    QSettings settings(path, QSettings::IniFormat);
    TValues values;
    for (const QString& key : settings.allKeys()) values.insert(key, settings.value(key).toString());
    return values;
  }

  QTemporaryDir dir_;
  int files_ = 0;
};

// Names and values of the kinds the registry stores: escaped names ("%25", "%2F",
// "%5C"), the key marker, names with blanks, brackets and characters of any plane,
// and tagged texts with quotes, separators, control characters and "@".
TValues IniSample() {
  const QString tallymar = QStringLiteral("Software/Mavrel/Tallymar/");
  TValues values;
  values.insert(QStringLiteral("root"), QStringLiteral("sz:at the top"));
  values.insert(QStringLiteral("General/g"), QStringLiteral("dw:1"));
  values.insert(tallymar + QStringLiteral("%k"), QString());
  values.insert(tallymar + QStringLiteral("Correct Canal Margin"), QStringLiteral("dw:1"));
  values.insert(tallymar + QStringLiteral("RecentPortCharge/%k"), QString());
  values.insert(tallymar + QStringLiteral("RecentPortCharge/BUSAN (KR)"), QStringLiteral("sz:Dues,1200;Pilot,300"));
  values.insert(tallymar + QStringLiteral("RecentPortCharge/\u00DCn\u00EFc\u00F8d\u00E9 \u91DC\u5C71 \U0001F6A2"),
                QStringLiteral("sz:\u00E9\u20AC\U0001F600"));
  values.insert(tallymar + QStringLiteral("a%2Fb%5Cc%25d"), QStringLiteral("sz:separators in the name"));
  values.insert(tallymar + QStringLiteral("[brackets] = ; , \" '"), QStringLiteral("sz:a=b"));
  values.insert(tallymar + QStringLiteral("empty"), QStringLiteral(""));
  values.insert(tallymar + QStringLiteral("blanks"), QStringLiteral("   "));
  values.insert(tallymar + QStringLiteral("leading"), QStringLiteral(" sz:leading"));
  values.insert(tallymar + QStringLiteral("trailing"), QStringLiteral("sz:trailing "));
  values.insert(tallymar + QStringLiteral("quotes"), QStringLiteral("sz:\"quoted\" and \\back\\slash\\"));
  values.insert(tallymar + QStringLiteral("controls"), QStringLiteral("sz:tab\tline\ncr\r\a\b\f\v\x01" "a\x1F" "F\x7F"));
  values.insert(tallymar + QStringLiteral("nul"), QString::fromUtf16(u"sz:a\0" "1b", 7));
  values.insert(tallymar + QStringLiteral("at"), QStringLiteral("@at"));
  values.insert(tallymar + QStringLiteral("at twice"), QStringLiteral("@@twice"));
  values.insert(tallymar + QStringLiteral("at string"), QStringLiteral("@String(x)"));
  values.insert(tallymar + QStringLiteral("at invalid"), QStringLiteral("@Invalid()"));
  values.insert(tallymar + QStringLiteral("comment"), QStringLiteral("sz:;not a comment # nor this"));
  values.insert(tallymar + QStringLiteral("binary"), QStringLiteral("bin:00ff7f80"));
  values.insert(tallymar + QStringLiteral("integer"), QStringLiteral("dw:-2147483648"));
  values.insert(QStringLiteral("MavrelTallymar.tmd3/shell/open/command/%@"), QStringLiteral("sz:\"/opt/t\" \"%1\""));
  return values;
}

// Texts that QSettings itself does not read back from what it writes, and that the
// program writes so that they do: a U+FEFF where a value, or a piece of it after an
// escape, begins (a UTF-8 decoder drops it as a byte-order mark) and lone surrogates
// (which UTF-8 cannot hold; a damaged hive's escape can make one).
TValues TextsQSettingsLoses() {
  const QString tallymar = QStringLiteral("Software/Mavrel/Tallymar/");
  const QChar high(char16_t(0xD800)), low(char16_t(0xDC00)), mark(char16_t(0xFEFF));
  TValues values;
  values.insert(tallymar + QStringLiteral("leading U+FEFF"), mark + QStringLiteral("sz:after the mark"));
  values.insert(tallymar + QStringLiteral("U+FEFF alone"), QString(mark));
  values.insert(tallymar + QStringLiteral("U+FEFF after an escape"), QStringLiteral("sz:\t") + mark + u'b');
  values.insert(tallymar + QStringLiteral("U+FEFF before a hex digit"), QString(mark) + QStringLiteral("1f"));
  values.insert(tallymar + QStringLiteral("U+FEFF quoted"), QString(mark) + QStringLiteral(" a;b "));
  values.insert(tallymar + QStringLiteral("lone high surrogate"), QStringLiteral("sz:a") + high + u'b');
  values.insert(tallymar + QStringLiteral("lone low surrogate at the end"), QStringLiteral("sz:a") + low);
  values.insert(tallymar + QStringLiteral("lone surrogates before hex digits"), QString(low) + u'a' + high + u'0');
  values.insert(tallymar + QStringLiteral("swapped pair"), QString(low) + high);
  values.insert(tallymar + QStringLiteral("name ") + high + mark, QStringLiteral("sz:odd name"));
  return values;
}

TEST_F(RegistryIni, WhatQSettingsWritesReadsBackWithEveryValue) {
  const TValues values = IniSample();
  EXPECT_EQ(tmplatform::tmRegistryIni::Read(WrittenByQSettings(values)), values);
}

TEST_F(RegistryIni, WhatIsWrittenQSettingsReadsWithEveryValue) {
  TValues values = IniSample();
  values.insert(TextsQSettingsLoses());
  EXPECT_EQ(ReadByQSettings(tmplatform::tmRegistryIni::Write(values)), values);
  // And it reads back here.
  EXPECT_EQ(tmplatform::tmRegistryIni::Read(tmplatform::tmRegistryIni::Write(values)), values);
}

TEST_F(RegistryIni, HandMadeFilesReadAsQSettingsReadsThem) {
  const std::vector<std::pair<const char*, QByteArray>> files = {
      {"comments", "; a comment\n[Software]\n; another\nMavrel\\a=1 ; after the value\n# no comment=2\nno equals\n"},
      {"line ends", "[Software]\r\na=1\r\nb=2\n\rc=3\rd=4"},
      {"a byte-order mark", "\xef\xbb\xbf[Software]\na=1\n"},
      {"continued lines", "[Software]\na=one \\\n  two\nb=\"quoted\nacross\" lines\nc=x\\\r\ny\n"},
      {"quotes and blanks", "[Software]\na =   \" kept \"  \nb= plain  \nc=\"a\"b\"c\"\nd=  \"\"  \ne=\"x\" y \n"},
      {"escapes", "[Software]\na=\\x41\\101\\x\\q\\?\\'\nb=\\x263a\\u\\0x\nc=end\\\nd=end\\x\ne=tab \\t \n"},
      {"lists", "[Software]\na=1,2\nb=\"1,2\"\nc=one,\nd=\",\"\n"},
      {"at forms", "[Software]\na=@@x\nb=@ByteArray(bytes)\nc=@String(s)\nd=@Invalid()\ne=@Variant(x)\nf=@other\n"},
      {"sections", "[General]\nr=1\n[%General]\ng=2\n[general]\nh=3\n[ spaced ]\ns=4\n[Soft%20ware]\nt=5\n[unclosed\nu=6\n"},
      {"names", "[Software]\n%U00e9%zz%4=1\na\\b\\c=2\n%U12=4\n  padded  =5\n"},
      {"twice", "[Software]\na=1\na=2\n[Software]\nb=3\n"},
      {"utf-8", "[Software]\n\xc3\xa9=\xe2\x82\xac \xf0\x9f\x98\x80\nbad=\xff\xfe\n"},
      {"a byte-order mark in values",
       "[Software]\na=\xef\xbb\xbfx\nb=\"\xef\xbb\xbfy\"\nc=\\t\xef\xbb\xbfz\nd=x\xef\xbb\xbf\ne= \xef\xbb\xbf\n"},
      {"escaped lone surrogates",
       "[Software]\na=\\xd800\nb=\\xdc00x\nc=\\xd83d\\xde00\nd=\\xde00\\xd83d\ne=\\154000\nf=\"\\xdbff\"\n"},
      {"empty", ""},
  };
  for (const auto& [title, bytes] : files) {
    SCOPED_TRACE(title);
    EXPECT_EQ(tmplatform::tmRegistryIni::Read(bytes), ReadByQSettings(bytes));
  }
}

// Names and texts drawn at random from characters the form treats apart: every
// value reads back through QSettings both ways.
TEST_F(RegistryIni, RandomNamesAndTextsGoBothWays) {
  const QString alphabet = QStringLiteral("aZ09_-. %/\\\"'=;,[]@#\t\n\r\x01\x7F\u00E9\u20AC\U0001F600");
  // The characters of the alphabet as they come, a pair of surrogates as one.
  QStringList pieces;
  for (qsizetype i = 0; i < alphabet.size(); ++i)
    pieces << (alphabet[i].isHighSurrogate() ? alphabet.mid(i++, 2) : alphabet.mid(i, 1));
  quint32 seed = 128;
  const auto next = [&seed](int AUpTo) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % quint32(AUpTo));
  };
  const auto text = [&](int ALongest, bool AName) {
    QString out;
    for (int n = next(ALongest) + (AName ? 1 : 0); n > 0; --n) {
      const QString piece = pieces[next(int(pieces.size()))];
      // "/" parts names: no empty part.
      out += AName && piece == u'/' ? QStringLiteral("x") : piece;
    }
    return out;
  };
  for (int round = 0; round < 20; ++round) {
    TValues values;
    for (int i = 0; i < 12; ++i) values.insert(text(3, true) + u'/' + text(8, true), text(12, false));
    SCOPED_TRACE(round);
    EXPECT_EQ(tmplatform::tmRegistryIni::Read(WrittenByQSettings(values)), ReadByQSettings(WrittenByQSettings(values)));
    EXPECT_EQ(ReadByQSettings(tmplatform::tmRegistryIni::Write(values)), ReadByQSettings(WrittenByQSettings(values)));
  }
}

}  // namespace
