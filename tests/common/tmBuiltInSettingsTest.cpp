/*
 * Checks where a built-in key or service address comes from: the shipped default, or an override
 * stored in the registry. The first test pins the defaults byte for byte, so a change to one of
 * them fails here. The other two write values under the registry key, ask for the setting straight
 * afterwards, and expect the override or, if it cannot be used, the default. An override therefore
 * has to take effect without a reload call in between.
 */
#include "common/system/tmBuiltInSettings.h"
#include "platform/tmRegistry.h"

#include "tmTestSupport.h"

#include <gtest/gtest.h>

using namespace tmBuiltInSettings;
using tmplatform::TmvRegistry;
using tmplatform::TmvRootKey;

namespace {

class BuiltInSettingsTest : public ::testing::Test {
 protected:
  // Stores a binary override. The ASSERT macros return from this helper only, so a failed write
  // marks the test as failed while its body still runs on.
  static void Write(TmvRootKey root, const QString& name, const QByteArray& binary) {
    TmvRegistry reg(root);
    ASSERT_TRUE(reg.OpenKey(kRegistryKey, true));
    ASSERT_TRUE(reg.WriteBinaryData(name, binary));
  }
  // Stores a text override; the argument type picks the overload. A plain literal converts to both
  // QByteArray and QString, so callers have to wrap it in QString(...).
  static void Write(TmvRootKey root, const QString& name, const QString& text) {
    TmvRegistry reg(root);
    ASSERT_TRUE(reg.OpenKey(kRegistryKey, true));
    ASSERT_TRUE(reg.WriteString(name, text));
  }
  tmtest::ScopedHome home_;
};

// The shipped values exactly as the formats and the service need them.
TEST_F(BuiltInSettingsTest, DefaultsAreTheShippedValues) {
  struct TextCase {
    TtmeBuiltInKey key;
    QByteArray text;
  };
  const TextCase texts[] = {
      {TtmeBuiltInKey::bkWorkbookDatabase, "qrtvmhoy!pelgnux@fwicatbemqv#unrojex$806%"},
      {TtmeBuiltInKey::bkOldWorkbookFormat, "_HOLMVIK_REDASKOV_BQZK_"},
      {TtmeBuiltInKey::bkOldVesselFile, "_HOLMVIK_REDASKOV_BQZK_"},
      {TtmeBuiltInKey::bkWorkbookInfo, "quarnfelbodix!@#872"},
      {TtmeBuiltInKey::bkVesselListFile, "quarnfelbodix!@#872"},
      {TtmeBuiltInKey::bkRouteStoredForm, "quarnfelbodix!@#872"},
      {TtmeBuiltInKey::bkHandOff, "glomerathquivenbyd%^&817"},
      {TtmeBuiltInKey::bkSignInUserID, "BrunvikOtterHallsQZ%^&*"},
      {TtmeBuiltInKey::bkSignInPassword, "GlendorFrostMarrowQuilbyx%^&*"},
  };
  for (const auto& c : texts) {
    EXPECT_EQ(Key(c.key), c.text) << KeyValueName(c.key).toStdString();
    EXPECT_FALSE(IsHexKey(c.key));
  }
  // Lengths as the formats describe them: 41, 23, 19, 24, 23 and 29 characters.
  EXPECT_EQ(Key(TtmeBuiltInKey::bkWorkbookDatabase).size(), 41);
  EXPECT_EQ(Key(TtmeBuiltInKey::bkHandOff).size(), 24);
  EXPECT_EQ(Key(TtmeBuiltInKey::bkSignInPassword).size(), 29);

  struct HexCase {
    TtmeBuiltInKey key;
    QByteArray hex;
  };
  const HexCase hexes[] = {
      {TtmeBuiltInKey::bkServiceAESKey,
       "6f1d83b2e05a9c47d2e8b16f3a0c95e7b4d28f61c3a07e59d1b4f28a6c03e97d"},
      {TtmeBuiltInKey::bkServiceAESIV, "8d3f61a9c4e20b7d5e19a6c83e07b2d4"},
      {TtmeBuiltInKey::bkWaypointList,
       "b71e4c09a3f65d28e1c7b94a06d3f82e5b19c7a40e6d2f83b5a91c07e4d6f28b3c90a5e17d4b2f6c08e3a97d1"
       "5b4c2e6"},
      {TtmeBuiltInKey::bkPortFile,
       "e49a2c71f05b8d3e6a1c94f27b0e5d83c6a19f42e07b5d38a2c96e14f7b03d5a8c2e61f94b07d3a5e8c1f62b9"
       "4d07a3e"},
      {TtmeBuiltInKey::bkPolygonFile,
       "3a7c91e05bd24f68c1a9073e5d82b6f4019ce7a35b60d28f4e17ac93605bd7e2f18a4c06b93d72e5a01f6c48d"
       "9b3e750"},
  };
  for (const auto& c : hexes) {
    // toHex() gives lower-case digits without separators, so the table has to be written that way
    // to match.
    EXPECT_EQ(Key(c.key).toHex(), c.hex) << KeyValueName(c.key).toStdString();
    EXPECT_TRUE(IsHexKey(c.key));
  }
  // Sizes count bytes, two hexadecimal digits each: 64 digits give 32 bytes and 32 digits give 16.
  EXPECT_EQ(Key(TtmeBuiltInKey::bkServiceAESKey).size(), 32);
  EXPECT_EQ(Key(TtmeBuiltInKey::bkServiceAESIV).size(), 16);
  EXPECT_EQ(Key(TtmeBuiltInKey::bkPortFile).size(), 48);
  // The build ships no inner stream key.
  EXPECT_TRUE(Key(TtmeBuiltInKey::bkServiceStreamAESKey).isEmpty());
}

TEST_F(BuiltInSettingsTest, RegistryOverridesTakeTheirTypeAndCurrentUserWins) {
  const QByteArray streamKey = QByteArray::fromHex(
      "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
  // Binary under HKLM, then HKCU overrides with hexadecimal text.
  Write(TmvRootKey::LocalMachine, KeyValueName(TtmeBuiltInKey::bkServiceStreamAESKey),
        QByteArray(32, '\x5a'));
  // The default of this key is empty, so a registry value alone is enough to supply it.
  EXPECT_EQ(Key(TtmeBuiltInKey::bkServiceStreamAESKey), QByteArray(32, '\x5a'));
  Write(TmvRootKey::CurrentUser, KeyValueName(TtmeBuiltInKey::bkServiceStreamAESKey),
        QString::fromLatin1(streamKey.toHex()));
  // The HKLM value is still in place, so this shows precedence and not replacement. The 64 digits
  // arrive decoded as 32 bytes.
  EXPECT_EQ(Key(TtmeBuiltInKey::bkServiceStreamAESKey), streamKey);

  // A text key takes a text value as its bytes.
  Write(TmvRootKey::CurrentUser, KeyValueName(TtmeBuiltInKey::bkHandOff), QString("other key"));
  // No fixed length applies to this text key: 9 bytes are accepted where the default has 24.
  EXPECT_EQ(Key(TtmeBuiltInKey::bkHandOff), "other key");
  // DefaultKey() still gives the shipped value while Key() returns the override.
  EXPECT_EQ(DefaultKey(TtmeBuiltInKey::bkHandOff), "glomerathquivenbyd%^&817");

  // Addresses.
  EXPECT_EQ(Address(TtmeMakerAddress::maMainHost), DefaultAddress(TtmeMakerAddress::maMainHost));
  Write(TmvRootKey::LocalMachine, AddressValueName(TtmeMakerAddress::maMainHost),
        QString(" www.example.org "));
  // The blanks around the stored text are dropped, and the HKLM value counts because HKCU holds
  // none under this name.
  EXPECT_EQ(Address(TtmeMakerAddress::maMainHost), "www.example.org");
}

TEST_F(BuiltInSettingsTest, UnusableOverridesLeaveTheDefault) {
  const QByteArray aesKey = DefaultKey(TtmeBuiltInKey::bkServiceAESKey);
  const QString name = KeyValueName(TtmeBuiltInKey::bkServiceAESKey);
  // QByteArray::fromHex() skips characters that are not digits and pads an odd count with a
  // leading zero, so 63 digits would still decode to 32 bytes. A length check on the decoded key
  // alone would let that case through.
  const QString cases[] = {
      QString("0011"),                       // 2 bytes where 32 are needed
      QString(64, QChar('g')),               // not hexadecimal
      QString(63, QChar('a')),               // odd number of digits
      QString(),                             // empty
  };
  for (const auto& text : cases) {
    Write(TmvRootKey::CurrentUser, name, text);
    EXPECT_EQ(Key(TtmeBuiltInKey::bkServiceAESKey), aesKey) << text.toStdString();
  }
  // Binary values obey the length rule too: 31 bytes is one short of the 32 needed.
  Write(TmvRootKey::CurrentUser, name, QByteArray(31, '\x01'));
  EXPECT_EQ(Key(TtmeBuiltInKey::bkServiceAESKey), aesKey);
  // An integer value is the wrong type.
  TmvRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kRegistryKey, true));
  ASSERT_TRUE(reg.WriteInteger(KeyValueName(TtmeBuiltInKey::bkPortFile), 7));
  EXPECT_EQ(Key(TtmeBuiltInKey::bkPortFile), DefaultKey(TtmeBuiltInKey::bkPortFile));
}

}  // namespace
