/*
 * Checks that the CRC-32 of a byte array, a raw buffer and a file agree with known values and with
 * one another. The known values pin the in-memory calls first; a file of several blocks is then
 * compared with the in-memory result for the same bytes. Results come back through a reference
 * argument, so the tests preset it to a value the call has to replace.
 */
#include "common/crypto/CRC32.h"

#include "tmFifoWatchdog.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

TEST(CRC32, StandardCheckValues) {
  struct Case {
    QByteArray data;
    quint32 expected;
  };
  const Case cases[] = {
      {"123456789", 0xCBF43926u},  // the check value of CRC-32
      {"", 0u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const auto& c : cases) {
    // Starting at 1 shows that the call writes its result: the empty input expects 0, which a
    // preset 0 would hide.
    quint32 value = 1;
    CRC32::StringCRC32(c.data, value);
    EXPECT_EQ(value, c.expected) << c.data.constData();
    value = 1;
    CRC32::BufferCRC32(c.data.constData(), c.data.size(), value);
    EXPECT_EQ(value, c.expected) << c.data.constData();
  }
}

TEST(CRC32, FileIsReadAcrossBlocksAndMissingOrEmptyFilesGiveZero) {
  tmtest::ScopedHome home;
  // 200,000 bytes: more than three read blocks, the last one partial.
  QByteArray data;
  for (int i = 0; i < 200000; ++i) data.append(static_cast<char>((i * 31) ^ (i >> 8)));
  const QString path = home.Path() + "/download.bin";
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
  }
  // The two presets differ, so calls that wrote nothing could not make the comparison below pass.
  quint32 fromFile = 0;
  quint32 fromBuffer = 1;
  CRC32::FileCRC32(path, fromFile);
  CRC32::StringCRC32(data, fromBuffer);
  EXPECT_EQ(fromFile, fromBuffer);
  EXPECT_NE(fromFile, 0u);

  const QString empty = home.Path() + "/empty.bin";
  {
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  quint32 value = 1;
  CRC32::FileCRC32(empty, value);
  EXPECT_EQ(value, 0u);
  value = 1;
  CRC32::FileCRC32(home.Path() + "/missing.bin", value);
  EXPECT_EQ(value, 0u);
  // A FIFO or a folder in a file's place is no file: 0 at once.
  const QString fifo = home.Path() + "/fifo.bin";
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkdir(home.Path() + "/folder.bin"));
  for (const QString& path : {fifo, home.Path() + "/folder.bin"}) {
    value = 1;
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here.
    EXPECT_TRUE(tmtest::ReturnsAtOnce({fifo}, [&] { CRC32::FileCRC32(path, value); })) << path.toStdString();
    EXPECT_EQ(value, 0u);
  }
}

}  // namespace
