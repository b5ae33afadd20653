#pragma once

#include <QByteArray>
#include <QString>

// The values that the build supplies and every installation shares: the keys,
// initialisation vectors and passwords of the stored formats and of the service
// envelope, and the maker's host names. This unit is the only place in the code
// that spells them.
//
// Each value has a shipped default (the one every existing file and the service
// expect). An installation can override a value in the registry, under
//   HKEY_CURRENT_USER  "Software\Mavrel\Tallymar\BuiltInSettings"   (checked first)
//   HKEY_LOCAL_MACHINE "Software\Mavrel\Tallymar\BuiltInSettings"
// with the value name that KeyValueName / AddressValueName give:
//   - a binary value is taken byte for byte;
//   - a text value is taken as hexadecimal digits for the keys whose default is
//     written in hexadecimal (IsHexKey), otherwise as the key text itself (its
//     Latin-1 bytes);
//   - the maker's addresses are text values.
// An override that cannot be used (wrong type, bad hexadecimal, a wrong length
// for the AES key and vectors, an empty value) is ignored and the default holds.
// Values are read on every call, so a changed override takes effect at once;
// callers in a loop fetch the value once.
namespace tmBuiltInSettings {

// The registry key (below the hive) that holds the overrides.
inline constexpr char kRegistryKey[] = "Software\\Mavrel\\Tallymar\\BuiltInSettings";

enum class TtmeBuiltInKey {
  bkWorkbookDatabase,     // page encryption of workbook database files
  bkServiceAESKey,        // AES-256 key of the distance-service envelope (32 bytes)
  bkServiceAESIV,         // its initialisation vector (16 bytes)
  bkServiceStreamAESKey,  // AES-256 key of the inner layer of binary stream replies (32 bytes)
  bkOldWorkbookFormat,    // RC4: older XML workbook formats
  bkOldVesselFile,        // RC4: old vessel files
  bkWorkbookInfo,         // RC4: the workbook-info document beside each workbook
  bkVesselListFile,       // RC4: the per-user vessel-list cache file
  bkRouteStoredForm,      // RC4: the stored byte form of a route
  bkWaypointList,         // RC4: compact waypoint lists
  bkHandOff,              // RC4: the route hand-off file of the standalone distance program
  bkPortFile,             // RC4: the port table file
  bkPolygonFile,          // RC4: the ECA polygon files
  bkSignInUserID,         // RC4: user ids remembered by earlier versions
  bkSignInPassword,       // RC4: passwords remembered by earlier versions
};

enum class TtmeMakerAddress {
  maMainHost,         // host name of the maker's main secure web host and services
  maAlternativeHost,  // host name of the alternative server (same domain, other first label)
  maWebSite,          // the maker's web site for help pages (plain http), no trailing "/"
  maSupportMail,      // the support team's mail address
  maPortFileService,  // host name of the port-file download service (getDistancePortFile.php)
  maFileServer,       // host name of the file server that holds ports.ptd directly
  maTestEndpoint1,    // internal test endpoints of the service (addresses, reached over http, port 80)
  maTestEndpoint2,
  maTestEndpoint3,
  maTestHost,         // the service's test host (reached over http)
  maVQServiceHost,    // the service host of the product "VQ"
  maWebServiceHost,   // host name of the web service that answers the temporary-server check
  maDomain,           // the maker's domain, named in the firewall advice
  maFirewallHosts,    // the hosts of the domain named in the firewall advice (text as shown)
  maAlternativeServerIP,  // the alternative server's IP address, named in the firewall advice
  maDownloadPage,     // the download page of the latest version, named in the firewall advice
  // A PEM file of certificates trusted for the service's hosts in place of the
  // system's trust store; empty (the default): the system's trust store. The
  // development service double points a run home at its own certificate here.
  maServiceCertificates,
  // The download address of the full installer (the updater's "Download full version.").
  maFullVersionInstaller,
  // Host name of the maker's tools server (the time service "/gmtYear.php" of the
  // about box), reached over https.
  maToolsServer,
};

// The key, vector or password: the override when one is usable, else the default.
QByteArray Key(TtmeBuiltInKey key);
// The shipped default (empty for a value the build does not supply).
QByteArray DefaultKey(TtmeBuiltInKey key);
QString KeyValueName(TtmeBuiltInKey key);
// True for keys whose default and text override are written in hexadecimal.
bool IsHexKey(TtmeBuiltInKey key);
// The required length in bytes, 0 when any length of 1 to 256 bytes serves.
int RequiredKeyLength(TtmeBuiltInKey key);

QString Address(TtmeMakerAddress address);
QString DefaultAddress(TtmeMakerAddress address);
QString AddressValueName(TtmeMakerAddress address);

}  // namespace tmBuiltInSettings
