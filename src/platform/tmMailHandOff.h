#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A mail handed to the desktop's mail helper (xdg-email, or xdg-open with a mailto
// link) and what became of it. The helper answers by its exit status: 0 when a mail
// program took the mail, anything else (3, 4: no mail program set up) when none did.
// Some helpers stay running for as long as the mail program shows the mail, so a
// helper that has not answered within the wait counts as taken.
//
// The helper runs detached, through the current shell backend: no process of the
// program owns it, it may outlive the program, and a shell started with it writes
// its exit status into a status file of the hand-off folder. The program reads that
// file on its event loop, never blocking a window. Each hand-off also leaves a record
// there (the program's process, the helper's, the files made for the mail) until it
// is decided, so that a start of the program decides what an earlier run left open.
namespace tmplatform {

// What a caller asks of a hand-off beyond the mail.
struct TmvMailHandOff {
  // Files made for this mail alone: removed (regular files only) when no mail
  // program takes it. Files the user had before (a workbook) never go here.
  QStringList MadeForMail;
  // Called once, later, on the event loop, when the helper answered that no mail
  // program took the mail; the files made for it are gone by then. Not called when
  // the mail is taken, nor when no helper started (the start answers False then and
  // the caller tells).
  std::function<void()> OnNotTaken;
};

// How long a hand-off waits for the helper's answer before it counts the mail as
// taken, in milliseconds (4000 unless set).
int MailHandOffWait();
void SetMailHandOffWait(int milliseconds);

// The folder of the hand-offs' records and status files (per user, below the
// machine-local application data).
QString MailHandOffFolder();

// Starts the helper (looked up on PATH) with the arguments and watches for its
// answer. False when it is not installed or does not start: then nothing waits and
// nothing is removed.
bool StartMailHandOff(const QString& program, const QStringList& arguments, const TmvMailHandOff& handOff);

// The number of hand-offs of this run still waiting for their helper's answer.
int PendingMailHandOffs();

// Stops waiting for every helper's answer, as the end of the program does: nothing is
// told or removed any more, and each hand-off's record stays for the next start.
void AbandonMailHandOffs();

// Decides the hand-offs that earlier runs of the program left open (their program
// has ended): where the helper answered that no mail program took the mail, the
// files made for it are removed; where it answered that one did, they stay; a
// helper that still runs is left to a later start. Hand-offs of another program still
// running (another installation's) are left alone. Run at a start, before this run
// hands anything off.
void CleanUpMailHandOffs();

}  // namespace tmplatform
