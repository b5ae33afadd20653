/*
 * Checks the ANSI code page conversions, the machine identifier and the memory figures, which do
 * not depend on each other. Functions that take text get fixed input and are held to exact results
 * or relations between them; those that read the running system are held only to relations that
 * fit different machines.
 */
#include "platform/tmAnsiCodePage.h"
#include "platform/tmMachineId.h"
#include "platform/tmMemoryStatus.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

namespace {

TEST(AnsiCodePage, Windows1252ByDefaultAndSwitchable) {
  EXPECT_EQ(tmplatform::AnsiCodePage(), "windows-1252");
  EXPECT_EQ(tmplatform::StringToAnsi(u"Sète €"), QByteArray("S\xE8te \x80"));
  EXPECT_EQ(tmplatform::AnsiToString("S\xE8te \x80"), QStringLiteral("Sète €"));
  // A character the code page lacks becomes one "?".
  EXPECT_EQ(tmplatform::StringToAnsi(u"aЖ😀b"), QByteArray("a??b"));

  // A refused name leaves the current code page in force.
  EXPECT_FALSE(tmplatform::SetAnsiCodePage("no-such-code-page"));
  EXPECT_EQ(tmplatform::AnsiCodePage(), "windows-1252");
  ASSERT_TRUE(tmplatform::SetAnsiCodePage("windows-1251"));
  EXPECT_EQ(tmplatform::StringToAnsi(u"Жé"), QByteArray("\xC6?"));
  EXPECT_EQ(tmplatform::AnsiToString("\xC6"), QStringLiteral("Ж"));
  // The choice outlives the test, so the default is put back for whatever runs next in this
  // process.
  ASSERT_TRUE(tmplatform::SetAnsiCodePage("windows-1252"));
}

TEST(MachineId, StableSaltedAndShort) {
  const QString a = tmplatform::MachineIdentifierFrom("3d1219c7c4c5404aaa1f6d2a48adfda4\n");
  // The trailing newline makes no difference, so the raw content of /etc/machine-id can be passed
  // in below.
  EXPECT_EQ(a, tmplatform::MachineIdentifierFrom("3d1219c7c4c5404aaa1f6d2a48adfda4"));
  EXPECT_NE(a, tmplatform::MachineIdentifierFrom("3d1219c7c4c5404aaa1f6d2a48adfda5"));
  EXPECT_TRUE(QRegularExpression("^[0-9A-F]{64}$").match(a).hasMatch()) << a.toStdString();
  // The salt keeps it apart from the plain hash of the id.
  const QByteArray plain = QCryptographicHash::hash("3d1219c7c4c5404aaa1f6d2a48adfda4",
                                                    QCryptographicHash::Sha256);
  EXPECT_NE(a, QString::fromLatin1(plain.toHex().toUpper()));
  // No id gives no identifier, rather than a hash of the salt alone.
  EXPECT_EQ(tmplatform::MachineIdentifierFrom(""), "");

  QFile machineId("/etc/machine-id");
  if (machineId.open(QIODevice::ReadOnly)) {
    EXPECT_EQ(tmplatform::GetCUID(), tmplatform::MachineIdentifierFrom(machineId.readAll()));
  }
  EXPECT_EQ(tmplatform::GetCUID(), tmplatform::GetCUID());
}

TEST(MemoryStatus, ReadFromProcTexts) {
  const QByteArray meminfo =
      "MemTotal:        8000000 kB\n"
      "MemFree:          500000 kB\n"
      "MemAvailable:    2000000 kB\n"
      "SwapTotal:       1000000 kB\n"
      "SwapFree:         250000 kB\n";
  const QByteArray self = "Name:\ttallymar\nVmSize:\t  1048576 kB\n";
  tmplatform::TmvMemoryStatus s;
  ASSERT_TRUE(tmplatform::MemoryStatusFrom(meminfo, self, s));
  EXPECT_EQ(s.TotalPhys, 8000000ULL * 1024);
  // Taken from MemAvailable; MemFree would give 500000 kB and a load above 93.
  EXPECT_EQ(s.AvailPhys, 2000000ULL * 1024);
  EXPECT_EQ(s.MemoryLoad, 75u);  // 6 of 8 million kB in use
  // The page file figures are memory plus swap: 8000000 + 1000000 kB in total, 2000000 + 250000 kB
  // available.
  EXPECT_EQ(s.TotalPageFile, 9000000ULL * 1024);
  EXPECT_EQ(s.AvailPageFile, 2250000ULL * 1024);
  // Only the difference is checked, which is VmSize: 1048576 kB * 1024 = 2^30 bytes.
  EXPECT_EQ(s.TotalVirtual - s.AvailVirtual, 1ULL << 30);
  EXPECT_EQ(s.AvailExtendedVirtual, 0u);

  EXPECT_FALSE(tmplatform::MemoryStatusFrom("garbage", self, s));
  ASSERT_TRUE(tmplatform::GetMemoryStatus(s));
  EXPECT_GT(s.TotalPhys, 0u);
  EXPECT_LE(s.AvailPhys, s.TotalPhys);
}

}  // namespace
