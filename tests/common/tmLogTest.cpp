/*
 * Checks the log from its line formats up to the files it leaves. The format tests call the
 * helpers directly; the others start the services through the fixture, switch the mode, write
 * entries and compare the captured console or the file. In file mode an entry may reach the disk
 * after the call returns, so tests wait for its text before they turn the log off and read.
 * Turning file mode on also copies the last log and removes old copies, which is checked by
 * counting files.
 */
#include "common/runtime/tmLog.h"

#include "tmCommonRuntimeFixture.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Gives empty bytes for a file that cannot be opened, so a waiting test treats a log not yet made
// like one without the text.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the contents, and is true only if the write took the full length.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Waits up to five seconds for the file to contain the text.
bool WaitForContent(const QString& path, const QByteArray& text) {
  // The steady clock does not follow changes of the system time, so the five seconds hold. The
  // text is looked for before the time is checked, so there is at least one read.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!ReadAll(path).contains(text)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// Counts names ending in .log only, sorted by name.
QStringList LogFiles() {
  return QDir(tmLog::LogDir()).entryList({"*.log"}, QDir::Files, QDir::Name);
}

TEST(LogFormat, ConsoleLinePadsOrCutsTheSourceToTwentyFiveCharacters) {
  struct Case {
    const char* source;
    const char* expected;
  } cases[] = {
      {"TtmSheetModel", "[INFOR: TtmSheetModel            ] text"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", "[INFOR: ABCDEFGHIJKLMNOPQRSTUVWXY] text"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "[INFOR: ABCDEFGHIJKLMNOPQRSTUV...] text"},
      {"", "[INFOR:                          ] text"},
  };
  for (const auto& c : cases) {
    // 25 characters fit as they are. With 26 the first 22 are kept and "..." fills the field to
    // 25, so the closing brackets stay in one column.
    EXPECT_EQ(tmLog::FormatConsoleLine("INFOR", c.source, "text"), QString(c.expected)) << c.source;
  }
}

TEST(LogFormat, FileLineIsTrimmedAndKeepsOneEntryOnOneLine) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"plain", "WARNI\tTtmSource\tplain"},
      {"  \t padded \r\n", "WARNI\tTtmSource\tpadded"},
      {"a\r\nb", "WARNI\tTtmSource\ta\vb"},
      {"a\r\n\r\nb", "WARNI\tTtmSource\ta\v\vb"},
      // Only carriage-return-line-feed pairs are joined.
      {"a\nb", "WARNI\tTtmSource\ta\nb"},
  };
  for (const auto& c : cases) {
    // Blanks and line ends at both sides go; inside the text each pair becomes one vertical tab,
    // so two pairs in a row give two.
    EXPECT_EQ(tmLog::FormatFileLine("WARNI", "TtmSource", c.text), QString(c.expected)) << c.text;
  }
}

TEST(LogFormat, TagsOfTheWrittenTypes) {
  EXPECT_EQ(tmLog::LogTypeTag(TtmeLogType::tmeLtInfo), "INFOR");
  EXPECT_EQ(tmLog::LogTypeTag(TtmeLogType::tmeLtWarn), "WARNI");
  EXPECT_EQ(tmLog::LogTypeTag(TtmeLogType::tmeLtDebug), "DEBUG");
  EXPECT_EQ(tmLog::LogTypeTag(TtmeLogType::tmeLtProfile), "PROFL");
}

TEST(LogFormat, FormatTextFollowsPrintf) {
  struct Case {
    const char* format;
    QVariantList args;
    const char* expected;
  } cases[] = {
      {"SetPortItem: %s", {QString("Tokyo")}, "SetPortItem: Tokyo"},
      {"InsertCargoItem [%d]", {3}, "InsertCargoItem [3]"},
      {"AddOrSet CanalToll [%.2f]", {1234.5}, "AddOrSet CanalToll [1234.50]"},
      {"[%-6s|%5d|%x]", {QString("ab"), 42, 255}, "[ab    |   42|ff]"},
      {"100%% of %s", {QString("it")}, "100% of it"},
      // A conversion without an argument stays as written.
      {"%s and %s", {QString("x")}, "x and %s"},
      {"Refresh ResultView (%d)", {qint64(5000000000)}, "Refresh ResultView (5000000000)"},
  };
  for (const auto& c : cases) {
    // Arguments are used up from left to right, and the type of the value counts: 5000000000 does
    // not fit in 32 bits but is written in full by %d.
    EXPECT_EQ(tmLog::FormatText(c.format, c.args), QString(c.expected)) << c.format;
  }
}

using LogTest = CommonRuntimeTest;

TEST_F(LogTest, ConsoleModeWritesEnabledEntriesOnly) {
  testing::internal::CaptureStdout();
  TtmLog::Info("not written while off", "TtmA");
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  TtmLog::Info("Activate Sheet", "TtmSheetViewModel");
  TtmLog::Warn("Error occured [%s]", {QString("boom")}, "TtmPopup");
  // Turns off debug entries only; the info entry after the dropped one is still written.
  TtmLog::EnableLogging({TtmeLogType::tmeLtDebug}, false);
  TtmLog::Debug("Flush Sheet Event", "TtmSheetViewModel");
  TtmLog::Info("InsertCargoItem [%d]", {2}, "TtmCargoViewModel");
  TtmLog::EnableLogging({TtmeLogType::tmeLtDebug}, true);
  TtmLog::Debug("Refresh SheetTabView (%d)", {7}, "TtmSheetTabView");
  TtmLog::Profile("Memory %s", {QString("12 MB")}, "TtmWorkbookFactory");
  // The log goes off before the capture is read, so the next entry must leave no trace in the
  // output.
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);
  TtmLog::Info("not written after", "TtmA");
  const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());

  EXPECT_EQ(out,
            "[INFOR: TtmSheetViewModel        ] Activate Sheet\n"
            "[WARNI: TtmPopup                 ] Error occured [boom]\n"
            "[INFOR: TtmCargoViewModel        ] InsertCargoItem [2]\n"
            "[DEBUG: TtmSheetTabView          ] Refresh SheetTabView (7)\n"
            "[PROFL: TtmWorkbookFactory       ] Memory 12 MB\n");
}

TEST_F(LogTest, EndProfileWritesTheElapsedMilliseconds) {
  testing::internal::CaptureStdout();
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  TtmLog::StartProfile();
  // sleep_for() waits at least the time given, so 30 is a firm lower bound. The upper one is wide
  // to allow for a busy machine.
  std::this_thread::sleep_for(30ms);
  TtmLog::EndProfile("SheetTab Refresh Duration", "TtmSheetTabView");
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);
  const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());

  // The name has 15 characters, so ten blanks fill the field to 25; the captured group is the
  // number of milliseconds.
  const QRegularExpression line(
      R"(^\[PROFL: TtmSheetTabView          \] SheetTab Refresh Duration: \[(\d+) ms\]\n$)");
  const auto match = line.match(out);
  ASSERT_TRUE(match.hasMatch()) << out.toStdString();
  EXPECT_GE(match.captured(1).toInt(), 30);
  EXPECT_LT(match.captured(1).toInt(), 5000);
}

TEST_F(LogTest, FileModeKeepsACopyOfTheLastLogAndThirtyFilesAtMost) {
  // Local to the test, so it ends before the fixture stops the services. The log therefore has to
  // be switched off within the test, while its folder still exists.
  tmtest::ScopedHome home;
  const QString dir = tmLog::LogDir();
  ASSERT_TRUE(QDir().mkpath(dir));
  ASSERT_TRUE(WriteFile(dir + "/tallymar.log", "\xEF\xBB\xBFold run\r\n"));
  // With the current log, 40 log files in all; the copies are named by time.
  for (int i = 0; i < 39; ++i) {
    // The number in the name stands for the seconds, so sorting by name puts the oldest copy
    // first.
    ASSERT_TRUE(WriteFile(dir + QString::asprintf("/tallymar-20200101-0000%02d.log", i), "x"));
  }
  ASSERT_TRUE(WriteFile(dir + "/notes.txt", "not a log"));

  // Switching the mode does the copying and the removal of old files before the first entry is
  // written.
  TtmLog::SetMode(TtmeLogMode::tmeLmFile);
  TtmLog::Info("  first\r\nline  ", "TtmSource");
  ASSERT_TRUE(WaitForContent(tmLog::LogFilePath(), "first"));
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);

  const QStringList files = LogFiles();
  // 28 old copies, the new copy and the current log make 30. Of the 39 old copies 11 went, numbers
  // 00 to 10.
  EXPECT_EQ(files.size(), 30);
  // The copy of the last run plus the current log leave room for the 28 newest
  // of the old copies: 00 to 10 went.
  EXPECT_FALSE(files.contains("tallymar-20200101-000010.log"));
  EXPECT_TRUE(files.contains("tallymar-20200101-000011.log"));
  EXPECT_TRUE(files.contains("tallymar-20200101-000038.log"));
  EXPECT_TRUE(files.contains("tallymar.log"));
  const QStringList copies =
      files.filter(QRegularExpression(R"(^tallymar-\d{8}-\d{6}\.log$)")).filter(QRegularExpression("^(?!tallymar-2020)"));
  ASSERT_EQ(copies.size(), 1) << files.join(' ').toStdString();
  // The copy holds the old log byte for byte, including its byte-order mark.
  EXPECT_EQ(ReadAll(dir + "/" + copies.first()), QByteArray("\xEF\xBB\xBFold run\r\n"));
  EXPECT_TRUE(QFile::exists(dir + "/notes.txt"));

  // The current log was emptied and starts again with the byte-order mark.
  EXPECT_EQ(ReadAll(tmLog::LogFilePath()), QByteArray("\xEF\xBB\xBFINFOR\tTtmSource\tfirst\vline\r\n"));
}

TEST_F(LogTest, FileModeWithoutACurrentLogCopiesAndDeletesNothing) {
  tmtest::ScopedHome home;
  const QString dir = tmLog::LogDir();
  ASSERT_TRUE(QDir().mkpath(dir));
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(WriteFile(dir + QString::asprintf("/tallymar-20200101-0000%02d.log", i), "x"));
  }

  TtmLog::SetMode(TtmeLogMode::tmeLmFile);
  TtmLog::Warn("only line", "TtmSource");
  ASSERT_TRUE(WaitForContent(tmLog::LogFilePath(), "only line"));
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);

  // The 40 old files and the new log make 41. Without a current log to copy, the limit of 30 is
  // not applied.
  EXPECT_EQ(LogFiles().size(), 41);
  EXPECT_EQ(ReadAll(tmLog::LogFilePath()), QByteArray("\xEF\xBB\xBFWARNI\tTtmSource\tonly line\r\n"));
}

TEST_F(LogTest, SwitchingToFileModeTwiceKeepsOneWriter) {
  tmtest::ScopedHome home;
  TtmLog::SetMode(TtmeLogMode::tmeLmFile);
  TtmLog::Info("one", "TtmSource");
  ASSERT_TRUE(WaitForContent(tmLog::LogFilePath(), "one"));
  // A second start would copy and empty the log again.
  TtmLog::SetMode(TtmeLogMode::tmeLmFile);
  TtmLog::Info("two", "TtmSource");
  ASSERT_TRUE(WaitForContent(tmLog::LogFilePath(), "two"));
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);

  // Both entries stand in one file after a single byte-order mark, so the second switch did not
  // begin a new log.
  EXPECT_EQ(ReadAll(tmLog::LogFilePath()),
            QByteArray("\xEF\xBB\xBFINFOR\tTtmSource\tone\r\nINFOR\tTtmSource\ttwo\r\n"));
  // A copy made by the second switch would show up here as another file.
  EXPECT_EQ(LogFiles(), QStringList{"tallymar.log"});
}

TEST_F(LogTest, EntriesFromManyThreadsAreWrittenWhole) {
  testing::internal::CaptureStdout();
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value, because the loop changes t while the threads run.
    threads.emplace_back([t] {
      for (int i = 0; i < 25; ++i) TtmLog::Info("line %d-%d", {t, i}, "TtmWorker");
    });
  }
  // Joined before the log is turned off; a thread still running would lose its remaining entries.
  for (auto& thread : threads) thread.join();
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);
  const QStringList lines =
      QString::fromStdString(testing::internal::GetCapturedStdout()).split('\n', Qt::SkipEmptyParts);
  // Four threads with 25 entries each. Their order is left open, as the threads may interleave.
  ASSERT_EQ(lines.size(), 100);
  const QRegularExpression whole(R"(^\[INFOR: TtmWorker {16}\] line \d-\d+$)");
  // Nine letters and 16 blanks fill the source field. Text from two threads mixed in one line
  // would break the pattern.
  for (const QString& line : lines) EXPECT_TRUE(whole.match(line).hasMatch()) << line.toStdString();
}

}  // namespace
