/*
 * Maps each kind of per-user folder to a path, either below TALLYMAR_HOME or at the desktop's
 * standard location. The override is looked up first and covers every kind, so the two sets of
 * locations do not mix. Paths are only computed here; creating them is left to the caller.
 */
#include "tmPlatformPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace tmplatform {

namespace {
// Read anew on each call, so a changed variable takes effect at the next lookup.
QString Home() { return qEnvironmentVariable("TALLYMAR_HOME"); }

QString Clean(const QString& path) { return QDir::cleanPath(QDir::fromNativeSeparators(path)); }
}  // namespace

bool HasHomeOverride() { return !Home().isEmpty(); }

QString SpecialFolder(TmvSpecialFolder folder) {
  const QString home = Home();
  // With TALLYMAR_HOME=/srv/t/ the Temp folder is "/srv/t//Temp", which Clean reduces to
  // "/srv/t/Temp".
  if (!home.isEmpty()) {
    switch (folder) {
      case TmvSpecialFolder::AppData: return Clean(home + "/AppData/Roaming");
      case TmvSpecialFolder::LocalAppData: return Clean(home + "/AppData/Local");
      case TmvSpecialFolder::Documents: return Clean(home + "/Documents");
      case TmvSpecialFolder::Desktop: return Clean(home + "/Desktop");
      case TmvSpecialFolder::Temp: return Clean(home + "/Temp");
      case TmvSpecialFolder::Registry: return Clean(home + "/Registry");
    }
  }
  switch (folder) {
    case TmvSpecialFolder::AppData:
      return Clean(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    case TmvSpecialFolder::LocalAppData:
      // Machine-local data lies in the user's cache location.
      return Clean(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    case TmvSpecialFolder::Documents:
      return Clean(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    case TmvSpecialFolder::Desktop:
      return Clean(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case TmvSpecialFolder::Temp:
      return Clean(QDir::tempPath());
    case TmvSpecialFolder::Registry:
      return Clean(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   "/Mavrel/Registry");
  }
  return {};
}

}  // namespace tmplatform
