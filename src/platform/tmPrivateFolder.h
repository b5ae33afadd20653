#pragma once

#include <QString>

// Folders that only the current user may enter, for the single-instance lock and the
// hand-over socket. A folder counts as private when it is a real folder (not a
// link), belongs to the user and gives no one else any access.
namespace tmplatform {

// Whether the folder is private; AReason says why not.
bool IsPrivateFolder(const QString& AFolder, QString* AReason = nullptr);
// Makes the folder (0700) when it is missing, narrows a folder of the user with
// wider rights to 0700, and then checks it. False, with the reason, for a folder of
// another user, a link, or one that cannot be made.
bool MakePrivateFolder(const QString& AFolder, QString* AReason = nullptr);

// The folder for the lock and socket: the desktop's runtime folder (ARuntimeDir,
// normally XDG_RUNTIME_DIR) when it is private; otherwise one the program makes
// private: "tallymar-<uid>" in ATempDir, or, when that one is another user's,
// "run" in AFallbackDir. Empty with the reasons of every refusal in AReason when
// none can be had.
QString PrivateRuntimeFolder(const QString& ARuntimeDir, const QString& ATempDir,
                             const QString& AFallbackDir, QString* AReason = nullptr);
// The same from the environment: XDG_RUNTIME_DIR, the temporary folder and the
// product's data folder.
QString PrivateRuntimeFolder(QString* AReason = nullptr);

}  // namespace tmplatform
