#pragma once

#include <QString>

// Where per-user files live. The environment variable TALLYMAR_HOME moves all of
// them (and the registry store) below one folder, which tests and portable
// installs use; without it the desktop's standard locations apply.
namespace tmplatform {

enum class TmvSpecialFolder {
  AppData,       // roaming per-user application data
  LocalAppData,  // per-user, machine-local application data
  Documents,     // the user's documents
  Desktop,       // the user's desktop
  Temp,          // temporary files
  Registry,      // the files that stand in for the Windows registry hives
};

// The folder, without a trailing separator. It is not created.
QString SpecialFolder(TmvSpecialFolder folder);

// True when TALLYMAR_HOME is set and not empty.
bool HasHomeOverride();

}  // namespace tmplatform
