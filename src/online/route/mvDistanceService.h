#pragma once

// The legs of a voyage route as the distance service delivers them, and the route
// documents shared with the standalone distance program (RDML):
//  - reads the service's distance reply and RDML documents (a failed read answers
//    False and keeps the legs it had);
//  - builds the RDML text kept in workbooks (untrimmed names, "seca" on every point)
//    and the hand-off file for the distance program (trimmed names, an empty Author,
//    enciphered, written in a folder private to the user);
//  - reads hand-off files, also with the compact enciphered waypoint list.
// Numbers are written in general format with "." whatever the locale, and read with
// "," or "." as the decimal separator.

#include "model/tmDistanceObject.h"

#include <QString>

#include <vector>

class QDomDocument;
class QDomElement;

// The program that writes a hand-off file.
enum class TSavePCType {
  spctOV = 0,  // the standalone distance program (files addressed to this program)
  spctTY = 1,  // this program (files addressed to the distance program)
};

class TDistanceData {
 public:
  // The most legs a reply or route document may hold: a port rotation has at most
  // 22 ports, with via points a few dozen legs; a document with more is refused.
  static constexpr int kMaxLegs = 1000;

  TDistanceData() = default;
  virtual ~TDistanceData() = default;
  TDistanceData(const TDistanceData&) = default;
  TDistanceData& operator=(const TDistanceData&) = default;

  int Count() const { return int(FItems.size()); }
  // A copy of leg AIndex; an empty leg outside 0 .. Count - 1.
  _DISTANCE_DATA GetItem(int AIndex) const;
  double TotalDistance() const { return FTotalDistance; }
  bool CrossSECA() const { return FCrossSECA; }

  // A distance reply: the root's first child carries "crossSECA" (kept as it was
  // when missing), its first child "totalDistance" (0 when missing) and one child per
  // leg. False, and nothing changes, when the document is not such a reply, holds a
  // number that cannot be read or more than kMaxLegs legs.
  bool ImportResponseXML(const QDomDocument& AXMLDocument);
  // Every leg with waypoints takes the names of its first and last waypoints as its
  // ports; an unnamed end waypoint keeps the service's port name.
  void NameLegsByWayPoints();
  // The legs of the last "Body" child of the root (TotalDistance becomes 0,
  // CrossSECA stays). False, and nothing changes, without a Body or with a number
  // that cannot be read.
  bool ImportResponseRDML(const QDomDocument& AXMLDocument);
  // Reads an RDML file, enciphered with the hand-off key when ACryptData. Only the
  // Body's "Section" children are legs; "WPList" or the compact "WPData" give the
  // waypoints. A missing file, an empty enciphered file (which is deleted), a file
  // that is no RDML or a value that cannot be read answer False and keep the legs.
  bool LoadFromRDML(const QString& AFileName, bool ACryptData);

  // The RDML document of the legs (for storage: untrimmed names, "seca" written).
  QDomDocument GetRDMLDocument() const;
  // Its text: the declaration, indented elements, lines joined by CR LF.
  QString RDMLString() const;
  // Writes the hand-off file for the product type and has the shell open it. For
  // spctTY the distance program must be installed (CheckDistanceProgram); otherwise
  // nothing is written. False when nothing was written.
  bool SaveToRDMLEx(TSavePCType AProductType, const QString& ASSID) const;
  // Whether the standalone distance program is installed and recent enough (its
  // registry values "ProductBuild" of at least 3110 and "InstallDir" holding
  // "distance.exe"). When not, shows the install message, opens the download page
  // with the sign-on id and answers False.
  static bool CheckDistanceProgram(const QString& ASSID);

  // The hand-off file text (trimmed names, empty Author, no "seca").
  QString HandOffRDMLString() const;
  // Where the hand-off file of the product type is written: a folder of the user's
  // temporary folder that only the user can enter.
  static QString HandOffFilePath(TSavePCType AProductType);
  // The download page of the distance program for the sign-on id.
  static QString DownloadPageURL(const QString& ASSID);
  // A coordinate in general number format: at most 15 significant digits, fixed
  // notation from 0.00001 up to 15 integer digits, "." as the decimal separator.
  static QString FormatGeneral(double AValue);

 protected:
  // Called after an import has replaced the legs.
  virtual void LegsChanged() {}

  std::vector<_DISTANCE_DATA> FItems;
  double FTotalDistance = 0;
  bool FCrossSECA = false;

 private:
  QString BuildRDMLText(bool AHandOff) const;
};

// The registry key of the standalone distance program (under HKEY_CURRENT_USER).
inline constexpr char kDistanceProgramKey[] = "Software\\Mavrel\\Distance";
// The message shown when the distance program is missing or too old.
inline constexpr char kInstallDistanceMessage[] =
    "Please install the latest version of Mavrel Distance first for using this function.";
