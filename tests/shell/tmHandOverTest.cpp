#include "shell/tmHandOver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

namespace {

using K = TtmeCopyDataKind;

QString MakeFile(const QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  return path;
}

// A path of exactly `length` UTF-16 units below the folder (nested folders of
// 200 characters, as one name may not exceed 255 bytes).
QString PathOfLength(const QTemporaryDir& dir, int length, bool create) {
  QString path = dir.path();
  while (length - path.size() > 250) {
    path += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    if (create) QDir().mkpath(path);
  }
  const int rest = length - path.size() - 1 - 5;
  path += QLatin1Char('/') + QString(rest, QLatin1Char('f')) + QStringLiteral(".tmd3");
  if (create) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.size();
  }
  return path;
}

TEST(HandOverFrames, ArgumentsBecomeRequestsInOrder) {
  QTemporaryDir dir;
  const QString a = MakeFile(dir, "a.tmd3");
  const QString route = MakeFile(dir, "x.RDMLTEM");
  const QString other = MakeFile(dir, "notes.txt");
  const QString missing = dir.filePath("missing.tmd3");
  const QString exact = PathOfLength(dir, 1024, true);
  const QString tooLong = PathOfLength(dir, 1025, true);
  ASSERT_EQ(exact.size(), 1024);
  ASSERT_EQ(tooLong.size(), 1025);

  EXPECT_EQ(tmHandOver::FramesForArguments({}),
            (std::vector<TtmrHandOverFrame>{{K::tmeCdkOpenNew, {}}}));
  // Route files go as imports whatever the letter case; a file that is missing
  // or whose path is over 1,024 characters goes without its path; other files,
  // known or not, go as files to open.
  EXPECT_EQ(tmHandOver::FramesForArguments({a, missing, route, other, exact, tooLong}),
            (std::vector<TtmrHandOverFrame>{{K::tmeCdkOpenFile, a},
                                            {K::tmeCdkOpenNew, {}},
                                            {K::tmeCdkImportRoute, route},
                                            {K::tmeCdkOpenFile, other},
                                            {K::tmeCdkOpenFile, exact},
                                            {K::tmeCdkOpenNew, {}}}));
}

TEST(HandOverFrames, RelativePathsAreMadeAbsoluteBySender) {
  QTemporaryDir dir;
  const QString a = MakeFile(dir, "a.tmd3");
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  const auto frames = tmHandOver::FramesForArguments({"a.tmd3"});
  QDir::setCurrent(previous);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].Path, QFileInfo(a).absoluteFilePath());
}

TEST(HandOverFrames, DecodeAcceptsValidAndRefusesBadFrames) {
  const TtmrHandOverFrame good{K::tmeCdkOpenFile, QString::fromUtf8("/home/ü/ä.tmd3")};
  QByteArray bytes = tmHandOver::EncodeFrame(good);
  // Header: kind 1624 = 0x658, length 16 (12 ASCII characters, ü and ä two
  // bytes each: 12 + 4).
  EXPECT_EQ(bytes.left(8), QByteArray::fromHex("0000065800000010"));
  auto result = tmHandOver::DecodeFrame(bytes.left(bytes.size() - 1));
  EXPECT_EQ(result.Consumed, 0);  // incomplete: wait for more
  result = tmHandOver::DecodeFrame(bytes + "rest");
  ASSERT_TRUE(result.Frame);
  EXPECT_EQ(*result.Frame, good);
  EXPECT_EQ(result.Consumed, bytes.size());

  auto header = [](quint32 kind, QByteArray payload) {
    QByteArray b(8, '\0');
    qToBigEndian<quint32>(kind, b.data());
    qToBigEndian<quint32>(quint32(payload.size()), b.data() + 4);
    return b + payload;
  };
  struct Case {
    const char* what;
    QByteArray frame;
  } refused[] = {
      {"unknown kind", header(1000, "/a")},
      {"bad UTF-8", header(1624, "/a\xff\xfe")},
      {"path on open-new", header(1324, "/a")},
      {"no path on open-file", header(1624, "")},
      {"no path on route", header(9024, "")},
      {"path over 1024", header(1624, QByteArray(1025, 'p'))},
      {"NUL inside", header(1624, QByteArray("/a\0b", 4))},
  };
  for (const Case& c : refused) {
    result = tmHandOver::DecodeFrame(c.frame);
    EXPECT_TRUE(result.Refused) << c.what;
    EXPECT_FALSE(result.Frame) << c.what;
    EXPECT_EQ(result.Consumed, c.frame.size()) << c.what;
  }
  // 3,072 bytes is the most a 1,024-unit path takes; a larger length breaks the
  // stream.
  result = tmHandOver::DecodeFrame(header(1624, QByteArray(3073, 'p')));
  EXPECT_TRUE(result.Broken);
  EXPECT_EQ(tmHandOver::DecodeFrame(header(1624, QByteArray(1024, 'p'))).Frame->Path.size(), 1024);
}

TEST(HandOverNames, DependOnUserAndHomeAndStayShort) {
  const auto a = tmHandOver::InstanceNames("/run/user/1000", "alice", "/home/alice/h1");
  const auto b = tmHandOver::InstanceNames("/run/user/1000", "alice", "/home/alice/h2");
  const auto c = tmHandOver::InstanceNames("/run/user/1000", "bob", "/home/alice/h1");
  EXPECT_TRUE(a.Error.isEmpty());
  EXPECT_TRUE(a.ServerName.startsWith("/run/user/1000/tallymar-alice-"));
  EXPECT_TRUE(a.LockPath.endsWith(".lock"));
  EXPECT_NE(a.ServerName, b.ServerName);
  EXPECT_NE(a.ServerName, c.ServerName);
  EXPECT_EQ(a.ServerName, tmHandOver::InstanceNames("/run/user/1000", "alice", "/home/alice/h1/").ServerName);
  // "/tallymar-" 10 + user at most 16 + "-" + 16 hex + ".sock" 5 = 48 bytes after
  // the folder; a folder of 60 bytes gives 108 with the terminator: too long.
  const QString folder59 = "/" + QString(58, 'r');
  const QString folder60 = "/" + QString(59, 'r');
  EXPECT_TRUE(tmHandOver::InstanceNames(folder59, QString(40, 'u'), "/h").Error.isEmpty());
  const auto tooLong = tmHandOver::InstanceNames(folder60, QString(40, 'u'), "/h");
  EXPECT_FALSE(tooLong.Error.isEmpty());
  EXPECT_TRUE(tooLong.ServerName.isEmpty());
  EXPECT_FALSE(tmHandOver::InstanceNames("", "alice", "/h").Error.isEmpty());
}

// In-process: a second lock fails while the first is held; frames sent from
// another thread arrive in order, each answered after its handling.
TEST(SingleInstance, LockAndHandOverInProcess) {
  QTemporaryDir dir;
  const auto names = tmHandOver::InstanceNames(dir.path(), "tester", dir.path());
  TtmSingleInstance first(names);
  ASSERT_TRUE(first.TryLock());
  TtmSingleInstance second(names);
  EXPECT_FALSE(second.TryLock());

  std::vector<TtmrHandOverFrame> received;
  ASSERT_TRUE(first.Listen([&](const TtmrHandOverFrame& f) { received.push_back(f); }));
  // Only the owner may read or write the socket.
  const QFile::Permissions perms = QFileInfo(names.ServerName).permissions();
  EXPECT_FALSE(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));

  const std::vector<TtmrHandOverFrame> frames{{K::tmeCdkOpenFile, "/x/a.tmd3"},
                                              {K::tmeCdkOpenNew, {}},
                                              {K::tmeCdkImportRoute, "/x/b.rdmltem"}};
  bool sent = false;
  std::thread sender([&] { sent = tmHandOver::SendFrames(names.ServerName, frames, 10000); });
  QElapsedTimer timer;
  timer.start();
  while (received.size() < frames.size() && timer.elapsed() < 10000) QTest::qWait(10);
  sender.join();
  EXPECT_TRUE(sent);
  EXPECT_EQ(received, frames);

  first.Close();
  EXPECT_FALSE(tmHandOver::SendFrames(names.ServerName, frames, 1000));
  first.ReleaseLock();
  EXPECT_TRUE(second.TryLock());
}

// The two roles of the two-process test below; they run only when that test
// starts this executable with TM_HANDOVER_PROBE set.
TEST(HandOverProbe, Role) {
  const QByteArray role = qgetenv("TM_HANDOVER_PROBE");
  if (role.isEmpty()) GTEST_SKIP() << "started only by the two-process test";
  // The test main gives every process a home of its own; both roles share one.
  qputenv("TALLYMAR_HOME", qgetenv("TM_HANDOVER_HOME"));
  TtmSingleInstance instance;
  if (role == "first") {
    ASSERT_TRUE(instance.TryLock());
    int count = 0;
    ASSERT_TRUE(instance.Listen([&](const TtmrHandOverFrame& f) {
      std::printf("frame %u %s\n", unsigned(f.Kind), f.Path.toUtf8().constData());
      std::fflush(stdout);
      ++count;
    }));
    std::printf("ready\n");
    std::fflush(stdout);
    const int expected = qEnvironmentVariableIntValue("TM_HANDOVER_FRAMES");
    QElapsedTimer timer;
    timer.start();
    while (count < expected && timer.elapsed() < 20000) QTest::qWait(10);
    std::printf("done %d\n", count);
  } else {
    ASSERT_FALSE(instance.TryLock()) << "the first instance holds the lock";
    const QStringList args = qEnvironmentVariable("TM_HANDOVER_ARGS").split('|', Qt::SkipEmptyParts);
    EXPECT_TRUE(tmHandOver::SendFrames(instance.Names().ServerName,
                                       tmHandOver::FramesForArguments(args)));
  }
}

TEST(SingleInstance, SecondProcessHandsOverAndEnds) {
  QTemporaryDir home;
  const QString a = MakeFile(home, "a.tmd3");
  const QString b = MakeFile(home, "b.tmd3");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TM_HANDOVER_HOME", home.path());
  env.insert("TM_HANDOVER_FRAMES", "3");

  QProcess first;
  QProcessEnvironment firstEnv = env;
  firstEnv.insert("TM_HANDOVER_PROBE", "first");
  first.setProcessEnvironment(firstEnv);
  first.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=HandOverProbe.Role"});
  ASSERT_TRUE(first.waitForStarted());
  QByteArray out;
  QElapsedTimer timer;
  timer.start();
  // A loaded machine may take seconds to start a sanitized process.
  while (!out.contains("ready\n") && timer.elapsed() < 60000 &&
         first.state() == QProcess::Running) {
    first.waitForReadyRead(200);
    out += first.readAllStandardOutput();
  }
  ASSERT_TRUE(out.contains("ready\n")) << out.constData();

  QProcess second;
  QProcessEnvironment secondEnv = env;
  secondEnv.insert("TM_HANDOVER_PROBE", "second");
  secondEnv.insert("TM_HANDOVER_ARGS", a + "|" + home.filePath("gone.tmd3") + "|" + b);
  second.setProcessEnvironment(secondEnv);
  second.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=HandOverProbe.Role"});
  ASSERT_TRUE(second.waitForFinished(30000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardOutput().constData();
  // The first process still runs after the second has ended.
  EXPECT_EQ(first.state(), QProcess::Running);

  ASSERT_TRUE(first.waitForFinished(30000));
  out += first.readAllStandardOutput();
  EXPECT_EQ(first.exitCode(), 0);
  // 1624 for a, 1324 for the missing file, 1624 for b, in command-line order.
  const QByteArray expected = "frame 1624 " + a.toUtf8() + "\nframe 1324 \nframe 1624 " +
                              b.toUtf8() + "\ndone 3\n";
  EXPECT_TRUE(out.contains(expected)) << out.constData();
}

}  // namespace
