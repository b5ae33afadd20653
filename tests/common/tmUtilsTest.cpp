/*
 * Checks the general helpers: index and format rules, number parsing, program folders, the memory
 * report, sending mail, the clipboard, the machine identity and the recycle bin. The mail and
 * recycle bin tests first create a RecordingShell, whose lists show what the helpers asked of the
 * desktop and whose answer fields decide whether that request succeeds. Failures are read from
 * GlobalError, which is shared by the whole program, so a test clears it before the call whose
 * record it inspects.
 */
#include "common/runtime/tmError.h"
#include "common/types/tmUserMessage.h"
#include "common/text/tmUtils.h"
#include "common/system/tmmvUtility.h"
#include "common/widgets/tmUtilsWidgets.h"

#include "tmRecordingShell.h"
#include "tmScopedSettings.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

TEST(Utils, ChoicesAndIndexes) {
  EXPECT_EQ(TtmUtils::IfThen(true, 1, 2), 1);
  EXPECT_EQ(TtmUtils::IfThen(false, QString("a"), QString("b")), "b");
  EXPECT_EQ(TtmUtils::IfThen(false, true, false), false);
  EXPECT_EQ(TtmUtils::IfThen(true, 1.5, 2.5), 1.5);

  // With a count of 3 the valid indexes are 0 to 2. The third argument also admits the index equal
  // to the count, the place just past the end, which makes 0 valid for an empty list. A negative
  // index is refused either way.
  EXPECT_FALSE(TtmUtils::IsAvailableIndex(3, 3));
  EXPECT_TRUE(TtmUtils::IsAvailableIndex(3, 3, true));
  EXPECT_TRUE(TtmUtils::IsAvailableIndex(0, 1));
  EXPECT_FALSE(TtmUtils::IsAvailableIndex(0, 0));
  EXPECT_TRUE(TtmUtils::IsAvailableIndex(0, 0, true));
  EXPECT_FALSE(TtmUtils::IsAvailableIndex(-1, 3));
  EXPECT_FALSE(TtmUtils::IsAvailableIndex(-1, 3, true));
}

// Only 0 to 3 places are honoured; 4 and -1 both fall back to two places. The edit format is the
// currency format without its leading comma.
TEST(Utils, GridFormats) {
  const struct {
    int places;
    const char* currency;
    const char* edit;
  } cases[] = {{0, ",0", "0"},        {1, ",0.0", "0.0"},   {2, ",0.00", "0.00"},
               {3, ",0.000", "0.000"}, {4, ",0.00", "0.00"}, {-1, ",0.00", "0.00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TtmUtils::GetCurrencyFormat(c.places), c.currency) << c.places;
    EXPECT_EQ(TtmUtils::GetEditFormat(c.places), c.edit) << c.places;
  }
}

TEST(Utils, DotStrToFloatUnderACommaLocale) {
  // In this locale the comma is the decimal sign and the dot groups thousands, yet both "1,5" and
  // "1.5" must read as 1.5.
  tmtest::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
  double value = 7;
  EXPECT_TRUE(TtmUtils::DotStrToFloat("1,5", value));
  EXPECT_EQ(value, 1.5);
  // Put back to 7 so that the next check proves a fresh write and not the 1.5 left by the call
  // before.
  value = 7;
  EXPECT_TRUE(TtmUtils::DotStrToFloat("1.5", value));
  EXPECT_EQ(value, 1.5);
  // Empty text counts as success and writes 0, unlike unreadable text, which fails.
  EXPECT_TRUE(TtmUtils::DotStrToFloat("", value));
  EXPECT_EQ(value, 0);
  value = 7;
  EXPECT_FALSE(TtmUtils::DotStrToFloat("abc", value));
  // A number with both separators is refused, not guessed at. Neither failure touches the output,
  // which is why value still holds 7 below.
  EXPECT_FALSE(TtmUtils::DotStrToFloat("1.000,5", value));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(TtmUtils::DotStrToFloatDef("2,25", 9), 2.25);
  EXPECT_EQ(TtmUtils::DotStrToFloatDef("x", 9), 9);
}

TEST(Utils, FoldersOfTheProgram) {
  EXPECT_EQ(TtmUtils::GetExecutionDirectoryPath(), QCoreApplication::applicationDirPath());
  // Callers add their own separator, as the template path below shows; a slash at the end here
  // would double it.
  EXPECT_FALSE(TtmUtils::GetExecutionDirectoryPath().endsWith('/'));
  EXPECT_EQ(TtmUtils::GetPrintTemplateDirectoryFile("voyage.fr3"),
            QCoreApplication::applicationDirPath() + "/voyage.fr3");
}

TEST(Utils, MemoryReportListsTheFieldsInOrder) {
  const QString report = TtmUtils::GetMemoryStr();
  const QStringList lines = report.split("\r\n");
  // Two braces and eight fields. This has to be fatal because the checks below index into the
  // list.
  ASSERT_EQ(lines.size(), 10) << report.toStdString();
  EXPECT_EQ(lines.first(), "{");
  EXPECT_EQ(lines.last(), "}");
  const char* names[] = {"UsePercentage",    "TotalPhys(KB)",    "AvailPhys(KB)",
                         "TotalPage(KB)",    "AvailPage(KB)",    "TotalVirtual(KB)",
                         "AvailVirtual(KB)", "AvailExtendedVirtual(KB)"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(lines[i + 1].startsWith(QStringLiteral("  ") + names[i] + ": "))
        << lines[i + 1].toStdString();
  }
  // The physical total is the kernel's MemTotal, already in KB.
  QFile meminfo("/proc/meminfo");
  ASSERT_TRUE(meminfo.open(QIODevice::ReadOnly));
  const QRegularExpression total("MemTotal:\\s+(\\d+) kB");
  const QString memTotal = total.match(QString::fromLatin1(meminfo.readAll())).captured(1);
  EXPECT_EQ(lines[2], "  TotalPhys(KB): " + memTotal);
  EXPECT_EQ(lines[8], "  AvailExtendedVirtual(KB): 0");
}

TEST(Utils, SendEmailChecksAttachmentsBeforeAnyMailProgram) {
  tmtest::ScopedHome home;
  tmtest::RecordingShell shell;
  GlobalError.Clear();
  EXPECT_FALSE(TtmUtils::SendEmail("s", "b", 0, {home.Path() + "/missing.tmd3"}));
  // No start and no opened link shows that the attachment check comes before any contact with a
  // mail program.
  EXPECT_TRUE(shell.Starts.isEmpty());
  EXPECT_TRUE(shell.OpenedUrls.isEmpty());
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  EXPECT_EQ(GlobalError.FLevel, TtmeErrorLevel::tmeElError);
  EXPECT_EQ(GlobalError.FMessage, TtmUserMessage::MsgNotFoundFile());
}

TEST(Utils, SendEmailHandsTheFileToTheMailProgram) {
  tmtest::ScopedHome home;
  tmtest::RecordingShell shell;
  // The blank and the ampersand show that the name reaches the mail program as one argument, with
  // no quoting or splitting.
  const QString path = home.Path() + "/Voyage & Co.tmd3";
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  GlobalError.Clear();
  // This overload makes both texts from the file name: the subject is the bare name, the body the
  // name plus an empty line.
  EXPECT_TRUE(TtmUtils::SendEmail(path, 0));
  ASSERT_EQ(shell.Starts.size(), 1);
  const QStringList args = shell.Starts[0].Arguments;
  // If an option were missing, indexOf would give -1 and the lookup would take argument 0, so the
  // comparison fails without reading outside the list.
  EXPECT_EQ(args.value(args.indexOf("--subject") + 1), "Voyage & Co.tmd3");
  EXPECT_EQ(args.value(args.indexOf("--body") + 1), "Voyage & Co.tmd3\r\n\r\n");
  EXPECT_EQ(args.value(args.indexOf("--attach") + 1), path);
  EXPECT_FALSE(GlobalError.IsError());
}

TEST(Utils, SendEmailFallsBackToAnEncodedMailtoLink) {
  tmtest::ScopedHome home;
  tmtest::RecordingShell shell;
  shell.StartAnswer = false;  // no compose window to start
  EXPECT_TRUE(TtmUtils::SendEmail("Q&A? 100%", "a=b&c", 0, {}));
  ASSERT_EQ(shell.OpenedUrls.size(), 1);
  // An unencoded "&" would end the item early and the subject would read back as "Q".
  const QUrlQuery query(shell.OpenedUrls[0]);
  EXPECT_EQ(query.queryItemValue("Subject", QUrl::FullyDecoded), "Q&A? 100%");
  EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "a=b&c");

  shell.OpenUrlAnswer = false;  // and no mail handler either
  GlobalError.Clear();
  EXPECT_FALSE(TtmUtils::SendEmail("s", "b", 0, {}));
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  // A missing mail program is only a warning, whereas a missing attachment is recorded as an
  // error.
  EXPECT_EQ(GlobalError.FLevel, TtmeErrorLevel::tmeElWarn);
  EXPECT_EQ(GlobalError.FMessage, "Not found Mail Client.");
  GlobalError.Clear();
}

// A helper that answers later that no mail program took the mail: the record reads
// "Not found Mail Client." when the caller is told, the files made for the mail gone
// and the user's own file still there.
TEST(Utils, SendEmailTellsTheCallerWhenTheHelperAnswersThatNoMailProgramTookIt) {
  tmtest::ScopedHome home;
  tmtest::RecordingShell shell;
  shell.NoMailProgram(true);
  const QString made = home.Path() + "/Voyage_Portrait.pdf";
  const QString own = home.Path() + "/Voyage.tmd3";
  for (const QString& path : {made, own}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  GlobalError.Clear();
  QStringList told;
  // True means only that the helper was started. The last argument pairs the files to delete
  // afterwards with the function to call once the answer is in.
  EXPECT_TRUE(TtmUtils::SendEmail("s", "b", 0, {made, own},
                                  {{made}, [&told] { told << GlobalError.GetMessage(); }}));
  // Checked before waiting, to show that neither the record nor the callback is touched until the
  // helper answers.
  EXPECT_FALSE(GlobalError.IsError());
  EXPECT_TRUE(told.isEmpty());
  ASSERT_TRUE(tmtest::AwaitMailVerdicts());
  // The callback reads GlobalError itself, so this holds only if the record is written before the
  // caller is told.
  EXPECT_EQ(told, QStringList{"Not found Mail Client."});
  EXPECT_EQ(GlobalError.FLevel, TtmeErrorLevel::tmeElWarn);
  EXPECT_FALSE(QFileInfo::exists(made));
  EXPECT_TRUE(QFileInfo::exists(own));
  GlobalError.Clear();
}

TEST(Utils, ClipboardTakesPlainText) {
  TtmUtilsWidgets::CopyToClipBoard(QStringLiteral("35º 27' 00\" N"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("35º 27' 00\" N"));
}

TEST(MvUtility, IdentityAndRecycleBin) {
  EXPECT_EQ(tmmvUtility::GetMachineCUID(), tmmvUtility::GetMachineCUID());
  EXPECT_LE(tmmvUtility::GetMachineCUID().size(), 255);
  const QString guid = tmmvUtility::NewGUIDText();
  // 32 hexadecimal digits and 4 hyphens; the braces of the usual Qt form would make it 38.
  EXPECT_EQ(guid.size(), 36);
  EXPECT_FALSE(guid.contains('{'));

  tmtest::ScopedHome home;
  tmtest::RecordingShell shell;
  const QString path = home.Path() + "/old.tmd3";
  // No file exists at this path; the shell's answer alone decides the result.
  EXPECT_TRUE(tmmvUtility::MoveToRecycleBinConfirmed(path));
  EXPECT_EQ(shell.Trashed, QStringList{path});
  shell.TrashAnswer = false;
  EXPECT_FALSE(tmmvUtility::MoveToRecycleBinConfirmed(path));
}

}  // namespace
