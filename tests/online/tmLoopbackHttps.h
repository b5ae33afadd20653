#pragma once

// Loopback HTTPS peers for the tests: a certificate for 127.0.0.1 made at test time
// (self-signed, its own CA) and a cpp-httplib server on a free port of 127.0.0.1,
// serving on a thread of its own for the lifetime of the object.

#include <QString>

#include <functional>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace tmonlinetest {

struct TestCertificate {
  QString CertFile;  // PEM, also the CA file that trusts it
  QString KeyFile;
};
// Writes a new key and certificate for 127.0.0.1 into the folder; with AExpired one
// whose validity ended yesterday.
TestCertificate MakeCertificate(const QString& AFolder, const QString& AName, bool AExpired = false);

class LoopbackServer {
 public:
  // HTTPS with the certificate; plain HTTP when ACertificate is null.
  explicit LoopbackServer(const TestCertificate* ACertificate);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& Server() { return *FServer; }
  // Binds and starts serving; the base URL ("https://127.0.0.1:port").
  QString Start();

 private:
  std::unique_ptr<httplib::Server> FServer;
  std::thread FThread;
  bool FHttps;
  int FPort = 0;
};

}  // namespace tmonlinetest
