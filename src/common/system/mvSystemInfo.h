#pragma once

#include <QString>

// Answers about the machine and the session, most of them for the
// identification attributes of the program's requests. Folder answers end in
// "/". Questions that only make sense on Windows (Internet Explorer, Office,
// the Windows version) answer what the machine offers instead, as each
// function says. No state, no instances.
class TmvSystemInfo {
 public:
  // The operating system's root folder, "/".
  static QString GetWindowsDir();
  // There is no separate system folder here: empty.
  static QString GetSystemDir();
  // The roaming application-data folder; empty when it cannot be named.
  static QString GetApplicationDataDir();
  // The documents folder; when it cannot be named, the application-data
  // folder + "Mavrel" (created, without a trailing separator).
  static QString GetMyDocumentsDir();
  // The per-user temporary folder (created when missing).
  static QString GetUserTempDir();
  // "0": the process belongs to no Windows session.
  static QString GetWindowsSessionID();
  static QString GetWindowsUserName();
  // The host name in NetBIOS form: without its domain, in capitals, at most
  // 15 characters.
  static QString GetComputerName();
  static bool IsAdmin();
  // Whether a 32-bit build runs on a 64-bit system.
  static bool IsWin64();
  // "MSIE " + the Version value of the HKEY_LOCAL_MACHINE key
  // "SOFTWARE\Microsoft\Internet Explorer" (+ " " + the MinorVersion value of
  // the Internet Settings key);
  // empty when the key is missing, as it is outside Windows.
  static QString GetIEVersion();
  // The operating system's name and version ("Debian GNU/Linux 12 (bookworm)").
  static QString GetOS();
  // False: no Windows older than Vista runs this build.
  static bool isOSLessThenWidowsVista();
  // The processor's model name and, when its clock is known, " " + GHz in the
  // form "2.80GHz".
  static QString GetCPU();
  // The serial of the file system that holds the system root, as "XXXX-XXXX"
  // (upper-case hexadecimal); empty when it cannot be read.
  static QString GetHDDSerial();
  // The default value of HKEY_LOCAL_MACHINE "SOFTWARE\Clients\Mail"; empty
  // when missing.
  static QString GetDefaultMUA();
  // Empty: there is no Outlook whose version could name the Office generation.
  static QString GetMSOfficeVersion();
  // Screen width + "x" + height in pixels; empty without a screen.
  static QString GetResolution();

  // The processor text from a model name and a clock in MHz (0: unknown).
  static QString FormatCPU(const QString& name, int megahertz);
  // A 32-bit serial as "XXXX-XXXX".
  static QString FormatSerial(quint32 serial);
};
