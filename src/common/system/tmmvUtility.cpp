/*
 * Passes each question on to the system information, the text helpers or the platform layer and
 * keeps no state; only the machine identifier is altered on the way, by cutting it to 255
 * characters.
 */
#include "common/system/tmmvUtility.h"

#include "common/system/mvSystemInfo.h"
#include "common/text/mvUtils.h"
#include "platform/tmMachineId.h"
#include "platform/tmShell.h"

namespace tmmvUtility {

QString GetMachineCUID() { return tmplatform::GetCUID().left(255); }

QString GetDiskSerial() { return TmvSystemInfo::GetHDDSerial(); }

QString NewGUIDText() { return mvUtils::CreateGUIDText(); }

QString GetDocumentsFolder() { return TmvSystemInfo::GetMyDocumentsDir(); }

bool IsAdministrator() { return TmvSystemInfo::IsAdmin(); }

bool MoveToRecycleBinConfirmed(const QString& path, QWidget* owner) {
  Q_UNUSED(owner);
  return tmplatform::ShellDeleteFiles(path, false, true);
}

}  // namespace tmmvUtility
