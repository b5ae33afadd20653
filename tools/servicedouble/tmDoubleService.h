#pragma once

// The development service double: the listener's answers over a port table and a
// vessel store, the update list of a release folder, the share link's page, the
// maker's web pages the program opens (the notice among them) and the report post,
// and the HTTPS server on 127.0.0.1 that carries them. Any id and password sign in; the
// session ids it handed out are the only ones it knows, and a request acts for the
// user its session was signed in with, whatever user id it names.

#include "tmDoublePages.h"
#include "tmDoubleRoutes.h"
#include "tmDoubleVessels.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <QByteArray>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace httplib {
class SSLServer;
}

namespace tmservicedouble {

class TServiceDouble {
 public:
  explicit TServiceDouble(TDoublePortTable ATable);
  ~TServiceDouble();

  // The plain reply to a plain request text: LOGIN (a new session for any id and
  // password), CheckNetwork, GETSSOID, GETDIST and the vessel-list methods (224 for
  // a session it did not hand out); 210 for a text that is no request.
  QString Answer(const QString& ARequest);

  // The longest form body the listener takes: the largest request the program may
  // send. That is a vessel-list request carrying every vessel of the largest list
  // with its vessel document (the expense clearing's "ModifyVessel", an import's
  // "AddVessel"); each of its charts has the shape and the bytes per vessel of a
  // vessel-list reply's chart, so its text stays within that reply's inflate cap and
  // its envelope within that reply's envelope limit. The form encodes each character
  // of the envelope in at most three bytes ("+" as "%2B", CR LF as "%0D%0A"), and the
  // product code and build go before it. A longer body is answered 413.
  static qint64 MaxRequestBytes();
  // The longest form body this double's listener takes (MaxRequestBytes unless set
  // otherwise before Listen: a test of the refusal sets it small).
  qint64 RequestLimit() const { return FRequestLimit; }
  void SetRequestLimit(qint64 ABytes) { FRequestLimit = ABytes; }
  // The value of the field AName of a form body ("application/x-www-form-urlencoded":
  // fields split on "&", "+" read as a blank, "%XX" decoded; a "%" without two hex
  // digits after it is kept as it is); none when the body has no such field.
  static std::optional<QByteArray> FormValue(std::string_view ABody, std::string_view AName);

  // The vessel store (in memory until it is given a file).
  TDoubleVesselStore& Vessels() { return FVessels; }

  // The release the update list describes: the files directly in the folder, each
  // at this build. Without a release (an empty folder name) the list has no files.
  void SetRelease(const QString& AFolder, int ABuild);
  // The page of the canal-toll calculator ("/extension/portinfo/canalTollForApply.php")
  // asked for with ATarget (path and query, as requested): the figures of the query
  // and one link that applies a toll to the program's port charge window: a link
  // within the page, "#mls:" and the Base64 text of "canalToll[<toll>]", so the
  // browser moves to the page's own address with that command behind it. The double's toll is no tariff: 7.50 USD per ton of the
  // query's "scnt" (its "gt" when that is 0 or missing).
  static QString CanalTollPage(const QString& ATarget);

  // The year "/gmtYear.php" answers: the UTC year unless one is set here (0: the
  // UTC year again), so that a journey can tell the answer from the computer's.
  void SetYear(int AYear) { FYear = AYear; }
  int Year() const;

  // The update list for "type=files" (every file of the release in "{app}", with its
  // size, CRC-32 and its address below "https://" + AHost + "/update2/release/"); for
  // any other type a list without files.
  QString UpdateList(const QString& AType, const QString& AHost) const;

  // Serves "POST /MLSystem/Listener", the test page "/MLSystem/connection_test.jsp",
  // the update list "GET /update2/update_check.php", the release's files
  // "GET /update2/release/<name>", the share link's page (GET and POST
  // "/myaccount/linkvoyage"), the canal-toll page, the web pages (WebPages), the
  // find-port dialog's port page "/portinfo/" (naming the port and its id), the
  // time service "/gmtYear.php" and the report post over HTTPS on 127.0.0.1 with the certificate;
  // AError when it cannot bind. The port is chosen by the system when APort is 0.
  // Answers the port.
  int Listen(const QString& ACertFile, const QString& AKeyFile, int APort, QString& AError);
  // Serves until Stop (blocks). A Stop that comes first, from another thread, even
  // before Serve has begun to listen, makes Serve return.
  void Serve();
  void Stop();

  // The reports posted so far, oldest first.
  QList<TDoubleReport> Reports();
  // The user ids of the sign-in requests ("LOGIN") answered so far, oldest first, as
  // they came (an empty one too).
  QStringList SignInUserIds();

 private:
  // The routes Listen serves, by concern: the listener's form post, the share link's
  // page, the web pages and the report post, the update list and the release files.
  void ServeListener();
  void ServeShareLink();
  void ServePages();
  void ServeUpdates();

  TDoublePortTable FTable;
  qint64 FRequestLimit = MaxRequestBytes();
  QString FReleaseFolder;
  int FReleaseBuild = 3219;
  std::atomic<int> FYear{0};
  // Session id -> the user id it was signed in with.
  QMap<QString, QString> FSessions;
  QStringList FSignInUserIds;
  TDoubleVesselStore FVessels;
  QList<TDoubleReport> FReports;
  std::mutex FMutex;
  std::unique_ptr<httplib::SSLServer> FServer;
  // The server's stop does nothing before it listens: Stop waits for a Serve that
  // has begun until it listens, and a Serve that begins after Stop does not listen.
  std::atomic<bool> FServing{false};
  std::atomic<bool> FStopped{false};
};

// A new key and self-signed certificate for 127.0.0.1 in the folder (its own CA, so
// the certificate file is also the file that trusts it). False with AError.
bool MakeCertificate(const QString& ACertFile, const QString& AKeyFile, QString& AError);

}  // namespace tmservicedouble
