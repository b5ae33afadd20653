/*
 * Checks the facts reported about the machine: folders, processor, disk serial, computer name,
 * installed programs and screen size. Where the answer depends on the host, a test checks only its
 * form or compares it with what Qt reports; pure formatting functions are checked with fixed
 * numbers. Answers that come from the registry are tested first without the keys and then after
 * writing them, so the order of the steps within that test matters.
 */
#include "common/system/mvRegUtils.h"
#include "common/system/mvSystemInfo.h"

#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>

using mvRegUtils::TmvRootKey;

namespace {

class SystemInfoTest : public ::testing::Test {
 protected:
  tmtest::ScopedHome home_;
};

TEST_F(SystemInfoTest, FoldersEndInASeparatorAndFollowTheHome) {
  EXPECT_EQ(TmvSystemInfo::GetApplicationDataDir(), home_.Path() + "/AppData/Roaming/");
  EXPECT_EQ(TmvSystemInfo::GetMyDocumentsDir(), home_.Path() + "/Documents/");
  const QString temp = TmvSystemInfo::GetUserTempDir();
  EXPECT_EQ(temp, home_.Path() + "/Temp/");
  EXPECT_TRUE(QFileInfo(temp).isDir());  // callers write into it at once
  EXPECT_TRUE(TmvSystemInfo::GetWindowsDir().endsWith('/'));
}

TEST_F(SystemInfoTest, CpuTextCarriesTheClockInGigahertzInTheCLocale) {
  // The default locale belongs to the whole process, so it is set back below for the tests that
  // follow. The checks in between are EXPECTs, which do not leave the function, so the reset is
  // reached even when one fails.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // decimal comma
  // The clock is given in megahertz: 2800 / 1000 gives 2.80, and 3501 is shown as 3.50. A clock of
  // 0 counts as unknown and adds nothing to the name.
  EXPECT_EQ(TmvSystemInfo::FormatCPU("Intel(R) Xeon(R) CPU", 2800), "Intel(R) Xeon(R) CPU 2.80GHz");
  EXPECT_EQ(TmvSystemInfo::FormatCPU("AMD EPYC", 3501), "AMD EPYC 3.50GHz");
  EXPECT_EQ(TmvSystemInfo::FormatCPU("ARM", 0), "ARM");
  QLocale::setDefault(QLocale::c());
  EXPECT_FALSE(TmvSystemInfo::GetCPU().isEmpty());
}

TEST_F(SystemInfoTest, DiskSerialIsTwoGroupsOfFourHexDigits) {
  // The upper 16 bits form the first group and the lower 16 the second, each filled with zeros to
  // four digits, so 0xABC becomes 0000-0ABC.
  EXPECT_EQ(TmvSystemInfo::FormatSerial(0x1A2B3C4Du), "1A2B-3C4D");
  EXPECT_EQ(TmvSystemInfo::FormatSerial(0xABCu), "0000-0ABC");
  const QString serial = TmvSystemInfo::GetHDDSerial();
  // An empty serial is accepted, as not every host can supply one.
  if (!serial.isEmpty()) {
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{4}-[0-9A-F]{4}$").match(serial).hasMatch()) << serial.toStdString();
  }
}

TEST_F(SystemInfoTest, ComputerNameHasNetBiosForm) {
  const QString name = TmvSystemInfo::GetComputerName();
  // NetBIOS names have at most 15 characters, and a full host name would show up here by its dots.
  EXPECT_LE(name.size(), 15);
  EXPECT_EQ(name, name.toUpper());
  EXPECT_FALSE(name.contains('.'));
}

TEST_F(SystemInfoTest, MachineKeysAreReadFromTheRegistryWhenPresent) {
  EXPECT_EQ(TmvSystemInfo::GetIEVersion(), "");
  EXPECT_EQ(TmvSystemInfo::GetDefaultMUA(), "");

  // The spaces around the version are there on purpose: the answer must come out trimmed.
  mvRegUtils::RegWriteString("SOFTWARE\\Microsoft\\Internet Explorer", "Version", " 9.11.19041.0 ",
                             TmvRootKey::LocalMachine);
  EXPECT_EQ(TmvSystemInfo::GetIEVersion(), "MSIE 9.11.19041.0");
  // The minor version sits in a different key and is added after a space when present; the check
  // above shows that the answer also works without it.
  mvRegUtils::RegWriteString("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                             "MinorVersion", "0", TmvRootKey::LocalMachine);
  EXPECT_EQ(TmvSystemInfo::GetIEVersion(), "MSIE 9.11.19041.0 0");

  mvRegUtils::RegWriteString("SOFTWARE\\Clients\\Mail", "", "Quillpost Mail", TmvRootKey::LocalMachine);
  EXPECT_EQ(TmvSystemInfo::GetDefaultMUA(), "Quillpost Mail");
  // A value of another type leaves the answer empty instead of raising.
  mvRegUtils::RegWriteInteger("SOFTWARE\\Clients\\Mail", "", 7, TmvRootKey::LocalMachine);
  EXPECT_EQ(TmvSystemInfo::GetDefaultMUA(), "");
}

TEST_F(SystemInfoTest, WindowsOnlyAnswersAreNeutral) {
  EXPECT_EQ(TmvSystemInfo::GetMSOfficeVersion(), "");
  EXPECT_EQ(TmvSystemInfo::GetWindowsSessionID(), "0");
  EXPECT_FALSE(TmvSystemInfo::isOSLessThenWidowsVista());
  EXPECT_FALSE(TmvSystemInfo::GetOS().isEmpty());
}

TEST_F(SystemInfoTest, ResolutionIsThePrimaryScreensPixels) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  // Qt gives the size in device-independent pixels, so it is multiplied by the ratio: 1280 × 720
  // at 1.5 is 1920 × 1080.
  const QSize pixels = screen->size() * screen->devicePixelRatio();
  EXPECT_EQ(TmvSystemInfo::GetResolution(),
            QString("%1x%2").arg(pixels.width()).arg(pixels.height()));
}

}  // namespace
