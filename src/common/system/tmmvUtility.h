#pragma once

#include <QString>

class QWidget;

// Who the machine and the user are, and the shell's recycle bin: the product's
// answers drawn from the system information and the platform layer.
namespace tmmvUtility {

// The stable identifier of this machine (tmplatform::GetCUID): at most 255
// single-byte characters; empty when the system has none.
QString GetMachineCUID();
// The serial number of the system drive, "XXXX-XXXX".
QString GetDiskSerial();
// A new GUID as 36 upper-case characters without braces; empty on failure.
QString NewGUIDText();
// The user's documents folder.
QString GetDocumentsFolder();
// Whether the user holds administrator rights.
bool IsAdministrator();
// Moves the file or folder into the trash; True when that succeeded. The
// owner (may be none) stands for the window the shell would attach a
// confirmation to; the desktop's trash asks none.
bool MoveToRecycleBinConfirmed(const QString& path, QWidget* owner = nullptr);

}  // namespace tmmvUtility
