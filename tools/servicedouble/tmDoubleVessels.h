#pragma once

// The vessel-list service of the development double: every method of the
// vessel-list requests over a store of vessels, shares and share codes kept per
// user, in a file of the run home when one is given (read at the start, written
// after every change, so it survives a restart).
//
// - Vessel ids count from 1 across all users; owner name and e-mail are made from
//   the owner's user id; times are whole Unix seconds, and a change always moves a
//   vessel's "modified" on by at least a second.
// - "GetMyModifiedVessel" answers the user's own vessels and those of every owner
//   sharing with the user that changed or that the request does not list, "deleted"
//   for listed ids that are gone, and one "LinkedVesselCharts" per owner sharing
//   with the user, with the grant.
// - Share codes last 7 days; the share link's page ("/myaccount/linkvoyage?code=")
//   lets a colleague type a user id that then holds the code's share.
// - Refusals (modifying a vessel shared read only, a vessel of another user, or
//   deleting another user's) answer code 250 with a message; what can be done of
//   the request is done.
// Thread-safe: one lock guards the store.

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>
#include <mutex>
#include <vector>

class QDomElement;

namespace tmservicedouble {

class TDoubleVesselStore {
 public:
  // A page of the share link, with its HTTP status.
  struct TPage {
    int Status = 200;
    QString Html;
  };

  TDoubleVesselStore();

  // Keeps the store in AFile: an existing file is read (False with AError when it
  // cannot be; the store then starts empty and the file is replaced at the first
  // change).
  bool Open(const QString& AFile, QString& AError);

  static bool IsVesselMethod(const QString& AMethod);
  // The plain reply to a vessel-list request, acting for AUserID (the user of the
  // request's session).
  QString Answer(const QString& AUserID, const QString& AMethod, const QDomElement& ARequest);

  // Stores a vessel of the user as "AddVessel" does; answers its id.
  int AddVessel(const QString& AUserID, const QString& AName, const QString& ADocument);
  // Stores many vessels of the user (name and document each) with one write of the
  // store file; answers the id of the last.
  int AddVessels(const QString& AUserID, const QList<QPair<QString, QString>>& ANamesAndDocuments);
  // The names of the user's own vessels, in id order.
  QStringList VesselNames(const QString& AUserID) const;

  // The share link's page for a code, and the answer to its form.
  TPage SharePage(const QString& ACode) const;
  TPage LinkByCode(const QString& ACode, const QString& AUserID);

  // The clock (Unix seconds); tests set their own.
  std::function<qint64()> Clock;

 private:
  struct TVessel {
    int ID = 0;
    QString Owner;
    QString Name;
    QString Document;
    qint64 Created = 0;
    qint64 Modified = 0;
  };
  struct TShare {
    QString Owner;
    QString User;
    QString Grant;
  };
  struct TCode {
    QString Code;
    QString Owner;
    QString Grant;
    qint64 Expires = 0;
  };

  QString AddVessels(const QString& AUserID, const QDomElement& ARequest);
  QString ModifyVessels(const QString& AUserID, const QDomElement& ARequest);
  QString DeleteVessel(const QString& AUserID, const QDomElement& ARequest);
  QString ModifiedVessels(const QString& AUserID, const QDomElement& ARequest) const;
  QString SharedUsers(const QString& AUserID) const;
  QString LinkCode(const QString& AUserID, const QDomElement& ARequest);
  void Release(const QString& AOwner, const QString& AUser);

  TVessel* FindVessel(int AID);
  const TShare* FindShare(const QString& AOwner, const QString& AUser) const;
  const TCode* FindCode(const QString& ACode) const;
  qint64 Now() const { return Clock(); }
  qint64 Touch(qint64 AModified) const;
  void Save();

  mutable std::mutex FMutex;
  QString FFile;
  int FNextID = 1;
  std::vector<TVessel> FVessels;
  std::vector<TShare> FShares;
  std::vector<TCode> FCodes;
};

}  // namespace tmservicedouble
