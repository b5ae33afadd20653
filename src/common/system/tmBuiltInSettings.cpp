/*
 * Resolves built-in keys and addresses by looking up a table entry and then searching the registry
 * for an override. Key and Address try the roots in the order of kRoots, take the first usable
 * value and otherwise return the table's default. Key overrides are converted by ReadKeyOverride
 * and then judged by IsUsable, whereas ReadAddressOverride does both steps for addresses. An
 * unusable override is passed over silently, so a wrong registry entry shows only in the value
 * that comes back. The tables are constant and nothing is cached, so the calls need no set-up or
 * order.
 */
#include "common/system/tmBuiltInSettings.h"

#include "platform/tmRegistry.h"

#include <cctype>
#include <optional>

namespace tmBuiltInSettings {

namespace {

// One row per key. The length counts bytes after decoding, so a hexadecimal key with length 32 is
// written with 64 digits. The value name is what installations use in the registry; renaming it
// would make their existing overrides go unnoticed.
struct KeyEntry {
  TtmeBuiltInKey key;
  const char* valueName;
  bool hex;        // default and text override are hexadecimal digits
  int length;      // required length in bytes, 0 for any
  const char* value;
};

// The shipped values. Every existing file of a format, and the service, need
// exactly these.
constexpr KeyEntry kKeys[] = {
    {TtmeBuiltInKey::bkWorkbookDatabase, "WorkbookDatabaseKey", false, 0,
     "qrtvmhoy!pelgnux@fwicatbemqv#unrojex$806%"},
    {TtmeBuiltInKey::bkServiceAESKey, "ServiceAESKey", true, 32,
     "6f1d83b2e05a9c47d2e8b16f3a0c95e7b4d28f61c3a07e59d1b4f28a6c03e97d"},
    {TtmeBuiltInKey::bkServiceAESIV, "ServiceAESIV", true, 16,
     "8d3f61a9c4e20b7d5e19a6c83e07b2d4"},
    // The build ships no value for the inner layer of stream replies: until an
    // installation configures one, such replies cannot be deciphered.
    {TtmeBuiltInKey::bkServiceStreamAESKey, "ServiceStreamAESKey", true, 32, ""},
    {TtmeBuiltInKey::bkOldWorkbookFormat, "OldWorkbookFormatKey", false, 0,
     "_HOLMVIK_REDASKOV_BQZK_"},
    {TtmeBuiltInKey::bkOldVesselFile, "OldVesselFileKey", false, 0, "_HOLMVIK_REDASKOV_BQZK_"},
    {TtmeBuiltInKey::bkWorkbookInfo, "WorkbookInfoKey", false, 0, "quarnfelbodix!@#872"},
    {TtmeBuiltInKey::bkVesselListFile, "VesselListFileKey", false, 0, "quarnfelbodix!@#872"},
    {TtmeBuiltInKey::bkRouteStoredForm, "RouteStoredFormKey", false, 0, "quarnfelbodix!@#872"},
    {TtmeBuiltInKey::bkWaypointList, "WaypointListKey", true, 0,
     "b71e4c09a3f65d28e1c7b94a06d3f82e5b19c7a40e6d2f83b5a91c07e4d6f28b"
     "3c90a5e17d4b2f6c08e3a97d15b4c2e6"},
    {TtmeBuiltInKey::bkHandOff, "HandOffKey", false, 0, "glomerathquivenbyd%^&817"},
    {TtmeBuiltInKey::bkPortFile, "PortFileKey", true, 0,
     "e49a2c71f05b8d3e6a1c94f27b0e5d83c6a19f42e07b5d38a2c96e14f7b03d5a"
     "8c2e61f94b07d3a5e8c1f62b94d07a3e"},
    {TtmeBuiltInKey::bkPolygonFile, "PolygonFileKey", true, 0,
     "3a7c91e05bd24f68c1a9073e5d82b6f4019ce7a35b60d28f4e17ac93605bd7e2"
     "f18a4c06b93d72e5a01f6c48d9b3e750"},
    {TtmeBuiltInKey::bkSignInUserID, "SignInUserIDKey", false, 0, "BrunvikOtterHallsQZ%^&*"},
    {TtmeBuiltInKey::bkSignInPassword, "SignInPasswordKey", false, 0,
     "GlendorFrostMarrowQuilbyx%^&*"},
};

// Addresses are plain text, so unlike KeyEntry a row needs neither a digit format nor a length.
struct AddressEntry {
  TtmeMakerAddress address;
  const char* valueName;
  const char* value;
};

// The maker's real host names are not part of this build: the defaults use the
// reserved ".example" domain so that nothing (above all no sign-in data) goes
// to a stranger's host until an installation configures the real ones.
constexpr AddressEntry kAddresses[] = {
    {TtmeMakerAddress::maMainHost, "MainHost", "www.mavrel.example"},
    {TtmeMakerAddress::maAlternativeHost, "AlternativeHost", "alt.mavrel.example"},
    {TtmeMakerAddress::maWebSite, "WebSite", "http://www.mavrel.example"},
    {TtmeMakerAddress::maSupportMail, "SupportMail", "support@mavrel.example"},
    {TtmeMakerAddress::maPortFileService, "PortFileService", "www.mavrel.example"},
    {TtmeMakerAddress::maFileServer, "FileServer", "files.mavrel.example"},
    {TtmeMakerAddress::maTestEndpoint1, "TestEndpoint1", "test1.mavrel.example"},
    {TtmeMakerAddress::maTestEndpoint2, "TestEndpoint2", "test2.mavrel.example"},
    {TtmeMakerAddress::maTestEndpoint3, "TestEndpoint3", "test3.mavrel.example"},
    {TtmeMakerAddress::maTestHost, "TestHost", "test.mavrel.example"},
    {TtmeMakerAddress::maVQServiceHost, "VQServiceHost", "vq.mavrel.example"},
    {TtmeMakerAddress::maWebServiceHost, "WebServiceHost", "ws.mavrel.example"},
    {TtmeMakerAddress::maDomain, "Domain", "mavrel.example"},
    {TtmeMakerAddress::maFirewallHosts, "FirewallHosts",
     "www.mavrel.example, alt.mavrel.example, ws.mavrel.example, files.mavrel.example, "
     "download.mavrel.example"},
    {TtmeMakerAddress::maAlternativeServerIP, "AlternativeServerIP", "192.0.2.10"},
    {TtmeMakerAddress::maDownloadPage, "DownloadPage", "https://download.mavrel.example/tallymar"},
    {TtmeMakerAddress::maServiceCertificates, "ServiceCertificates", ""},
    {TtmeMakerAddress::maFullVersionInstaller, "FullVersionInstaller",
     "https://download.mavrel.example/ftp/MavrelTallymar.exe"},
    {TtmeMakerAddress::maToolsServer, "ToolsServer", "tools.mavrel.example"},
};

// Searches by enumerator rather than by position, so the rows may stand in any order. A new
// enumerator needs its own row: without one the search would end at the first row and quietly hand
// out another key's name and value.
const KeyEntry& EntryOf(TtmeBuiltInKey key) {
  for (const auto& e : kKeys)
    if (e.key == key) return e;
  return kKeys[0];  // unreachable: every enumerator has an entry
}

const AddressEntry& EntryOf(TtmeMakerAddress address) {
  for (const auto& e : kAddresses)
    if (e.address == address) return e;
  // Reached only for an enumerator without a row, which would then answer with the main host's
  // entry.
  return kAddresses[0];
}

// Bytes of a text in hexadecimal digits; nothing when it is not exactly that.
std::optional<QByteArray> FromHex(const QString& text) {
  const QByteArray digits = text.trimmed().toLatin1();
  // Two digits make one byte, so "0aff" gives two bytes while "0af" is refused.
  if (digits.isEmpty() || digits.size() % 2 != 0) return std::nullopt;
  // Checked by hand because QByteArray::fromHex skips characters that are not digits, which would
  // turn a mistyped key into a different, shorter one. The cast is needed since isxdigit is
  // undefined for negative char values.
  for (char c : digits)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return QByteArray::fromHex(digits);
}

// The override under one hive, when there is a value of that name.
std::optional<QByteArray> ReadKeyOverride(tmplatform::TmvRootKey root, const KeyEntry& e) {
  tmplatform::TmvRegistry reg(root);
  if (!reg.OpenKeyReadOnly(QString::fromLatin1(kRegistryKey))) return std::nullopt;
  const QString name = QString::fromLatin1(e.valueName);
  try {
    // The stored type decides how the data is read. Binary data is taken as it is, even for
    // hexadecimal keys, while the text "41" gives the single byte 0x41 for a hexadecimal key and
    // the two characters "4" and "1" for any other.
    switch (reg.GetDataType(name)) {
      case tmplatform::TmvRegDataType::Binary:
        return reg.ReadBinaryData(name);
      case tmplatform::TmvRegDataType::String:
      case tmplatform::TmvRegDataType::ExpandString: {
        const std::optional<QString> text = reg.ReadString(name);
        if (!text) return std::nullopt;
        if (e.hex) return FromHex(*text);
        // Not trimmed, unlike hexadecimal text and addresses: blanks at either end become part of
        // the key.
        return text->toLatin1();
      }
      default:
        return std::nullopt;
    }
  } catch (const tmplatform::TmvRegistryError&) {
    // A registry error counts as no override, so Key goes on to the next root instead of failing.
    return std::nullopt;
  }
}

// Applies to overrides only; the defaults do not pass through here. A row with length 32 refuses
// 31 or 33 bytes, and a row with length 0 takes 1 to 256.
bool IsUsable(const KeyEntry& e, const QByteArray& value) {
  if (value.isEmpty() || value.size() > 256) return false;
  return e.length == 0 || value.size() == e.length;
}

std::optional<QString> ReadAddressOverride(tmplatform::TmvRootKey root, const AddressEntry& e) {
  tmplatform::TmvRegistry reg(root);
  if (!reg.OpenKeyReadOnly(QString::fromLatin1(kRegistryKey))) return std::nullopt;
  try {
    std::optional<QString> text = reg.ReadString(QString::fromLatin1(e.valueName));
    // A blank text counts as no override, so an address cannot be switched off by storing an empty
    // value; the next root or the default applies instead.
    if (text && !text->trimmed().isEmpty()) return text->trimmed();
  } catch (const tmplatform::TmvRegistryError&) {
  }
  return std::nullopt;
}

// The order is the precedence: a usable value of the current user hides the one set for the whole
// machine.
constexpr tmplatform::TmvRootKey kRoots[] = {tmplatform::TmvRootKey::CurrentUser,
                                            tmplatform::TmvRootKey::LocalMachine};

}  // namespace

QByteArray DefaultKey(TtmeBuiltInKey key) {
  const KeyEntry& e = EntryOf(key);
  const QByteArray text(e.value);
  // Hexadecimal rows are decoded without the strict check of FromHex, so a digit mistyped in the
  // table would not be reported.
  return e.hex ? QByteArray::fromHex(text) : text;
}

QByteArray Key(TtmeBuiltInKey key) {
  const KeyEntry& e = EntryOf(key);
  for (auto root : kRoots) {
    const std::optional<QByteArray> value = ReadKeyOverride(root, e);
    // An unusable value does not end the search. If the user's override for a 32-byte key has 16
    // bytes, it is skipped and a 32-byte value of the machine root is still found.
    if (value && IsUsable(e, *value)) return *value;
  }
  // Returned without a length check, so callers must be ready for an empty result where the build
  // supplies no value.
  return DefaultKey(key);
}

// Taken from the same row that the lookup reads, so code that stores an override under this name
// is sure to match it.
QString KeyValueName(TtmeBuiltInKey key) { return QString::fromLatin1(EntryOf(key).valueName); }

bool IsHexKey(TtmeBuiltInKey key) { return EntryOf(key).hex; }

int RequiredKeyLength(TtmeBuiltInKey key) { return EntryOf(key).length; }

QString DefaultAddress(TtmeMakerAddress address) {
  return QString::fromLatin1(EntryOf(address).value);
}

QString Address(TtmeMakerAddress address) {
  const AddressEntry& e = EntryOf(address);
  for (auto root : kRoots) {
    // The text arrives trimmed and not blank, but its form is not examined: whether it is a host
    // name, a mail address or a full URL is left to the caller.
    if (std::optional<QString> value = ReadAddressOverride(root, e)) return *value;
  }
  return DefaultAddress(address);
}

QString AddressValueName(TtmeMakerAddress address) {
  return QString::fromLatin1(EntryOf(address).valueName);
}

}  // namespace tmBuiltInSettings
