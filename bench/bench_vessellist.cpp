// The vessel-list cache file of 1,000, 10,000 and 30,000 vessels and of the largest
// list the program reads (50,000), every particular set (the vessel-list tests' full
// vessel: about 2.7 KB of text a vessel, 26 MB at 10,000, 135 MB at 50,000):
//   BM_FirstRead/N
//       the first read in a process, what sign-in waits for: each iteration starts
//       this program twice as a probe, once reading the file into the list
//       (LoadFromVesselFile) and once reading the same bytes in a plain streaming
//       pass (deciphered, inflated piece by piece, every token of QXmlStreamReader
//       taken; no record made, no limit held), in alternating order. Each probe
//       times its read alone and measures its peak resident memory above what it
//       held before the read. Targets at 10,000: at most 1 s, x_plain at most 2,
//       peak_MB (the list's read) at most 100.
//   BM_LaterRead/N
//       the same two reads again and again in this process, paired (x_plain).
//   BM_WriteVesselCache/N
//       the list written (XML, zlib level 9, RC4, owner-only side file renamed
//       over the old one).
//   BM_FirstSignIn/N
//       a first sign-in without a cache, what the user waits for and what the
//       program holds: each iteration starts this program as a probe that signs in
//       (session, communicator and vessel list over loopback HTTPS) against the
//       development double, run as a process of its own holding N full vessels for
//       one user and none for another, once as each user in alternating order.
//       Each probe times the sign-in (the list loaded) and measures its peak
//       resident memory above what it held before. Target at 10,000: peak_MB at
//       most 150 above empty_peak_MB (above_empty_MB). At 30,000 the reply is about
//       100 MB, past the 64 MiB an earlier program read (the vessel-list tests
//       check that such a reply is read whole; its time is measured here).
//   BM_DoubleRefusesABodyPastTheLargestRequest
//       the development double's listener at its own limit, the largest request
//       the program may send (1,261,792,024 bytes): a form body one byte longer,
//       its length announced, streamed to it over loopback HTTPS in this process is
//       answered 413 (an error otherwise). The vessel-list tests show the refusal at
//       a small limit; this is where the real figure is sent. A sanitized build
//       (the benchmarks' smoke run) sends it past a limit of 1 MiB instead, as
//       limit_bytes says. MB_per_s: the body's bytes over the time to the answer.

#include "tmBenchPairs.h"
#include "tmBenchTimes.h"
#include "tmDoubleService.h"
#include "tmVesselSamples.h"
#include "vessellist/mvVLS.h"
#include "vessellist/tmSession.h"
#include "vessellist/tmSessionCommunication.h"
#include "vessellist/tmVLS.h"

#include "common/crypto/RC4.h"
#include "common/system/mvRegUtils.h"
#include "common/system/mvSystemInfo.h"
#include "common/system/tmBuiltInSettings.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"

#include "common/text/tmBoundedInput.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <httplib.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

const char* const kProbe = "--read-once";
const char* const kSignInProbe = "--sign-in-once";
const char* const kServe = "--serve-vessels";
const QString kFleetUser = QStringLiteral("fleet.user");
const QString kEmptyUser = QStringLiteral("empty.user");

// The list of AVessels full vessels: what names a ship (name, IMO number, call sign,
// hull number, code, remark) and its figures differ from vessel to vessel; owners,
// units, grades and types repeat, as in a real list; forty folders.
void FillList(TmvVLS& AList, int AVessels) {
  for (int i = 0; i < AVessels; ++i) {
    TmvVesselData vessel = tmvesseltest::FullVessel(i + 1);
    vessel.MV = QStringLiteral("Vessel %1").arg(i + 1);
    vessel.TreeListName = QStringLiteral("Folder %1").arg(i % 40);
    vessel.IMO = QString::number(9400000 + i);
    vessel.CallSign = QStringLiteral("3F%1").arg(i, 5, 36, QLatin1Char('0')).toUpper();
    vessel.HullNo = QStringLiteral("H-%1").arg(1000 + i);
    vessel.VesselCode = QStringLiteral("V%1").arg(i + 1);
    vessel.Remark = QStringLiteral("Delivered %1, last dry dock %2").arg(2000 + i % 25).arg(2015 + i % 9);
    vessel.DWT = 30000 + i * 17.5;
    vessel.Built = 2000 + i % 25;
    vessel.GRT = 18000 + i * 3.25;
    AList.AddVessel(vessel);
  }
}

// The cache file of AVessels vessels, written once per process.
QString CacheFile(int AVessels) {
  static QTemporaryDir folder;
  static std::map<int, QString> files;
  const auto found = files.find(AVessels);
  if (found != files.end()) return found->second;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("bench%1.vl1").arg(AVessels));
  TmvVLS list;
  FillList(list, AVessels);
  if (!list.SaveToVesselFileToLocal(path)) return {};
  files[AVessels] = path;
  return path;
}

// The plain streaming read of the file's bytes: deciphered, inflated in pieces of
// 64 KiB, each piece handed to the reader and every token taken. True when the
// document was read to its end.
bool PlainStreamRead(const QString& APath) {
  QFile file(APath);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray stream = RC4::RC4Crypt(
      tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile), file.readAll());
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
  z.avail_in = uInt(stream.size());
  QByteArray piece(64 * 1024, Qt::Uninitialized);
  QXmlStreamReader reader;
  qint64 text = 0;
  bool ended = false;
  int rc = Z_OK;
  while (rc == Z_OK && !ended) {
    z.next_out = reinterpret_cast<Bytef*>(piece.data());
    z.avail_out = uInt(piece.size());
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    reader.addData(piece.left(piece.size() - qsizetype(z.avail_out)));
    for (;;) {
      const QXmlStreamReader::TokenType token = reader.readNext();
      if (token == QXmlStreamReader::Invalid) break;
      if (token == QXmlStreamReader::Characters) text += reader.text().size();
      if (token == QXmlStreamReader::EndDocument) {
        ended = true;
        break;
      }
    }
  }
  inflateEnd(&z);
  benchmark::DoNotOptimize(text);
  return ended && !reader.hasError();
}

// The whole file read into a list. True when every vessel was read.
bool ListRead(TmvVLS& AList, const QString& APath, int AVessels) {
  return AList.LoadFromVesselFile(APath) && AList.VesselCount() == AVessels;
}

// Resident memory of this process now and at its peak, in bytes (-1 when unknown).
qint64 StatusBytes(const char* AField) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith(AField)) continue;
    return line.mid(qsizetype(qstrlen(AField))).trimmed().split(' ').value(0).toLongLong() * 1024;
  }
  return -1;
}

// The probe: one read, its elapsed and processor time and the peak resident memory
// above what the process held before it, on one line.
int Probe(const QString& AKind, const QString& APath, int AVessels) {
  QFile reset(QStringLiteral("/proc/self/clear_refs"));  // "5" resets the peak
  if (reset.open(QIODevice::WriteOnly)) reset.write("5");
  reset.close();
  const qint64 before = StatusBytes("VmRSS:");
  TmvVLS list;
  const double cpu = tmbench::ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  const bool ok = AKind == QLatin1String("list") ? ListRead(list, APath, AVessels) : PlainStreamRead(APath);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double used = tmbench::ProcessCpuSeconds() - cpu;
  const qint64 peak = StatusBytes("VmHWM:");
  if (!ok) return 1;
  std::printf("%.9f %.9f %lld\n", wall, used, static_cast<long long>(peak >= 0 && before >= 0 ? peak - before : -1));
  return 0;
}

// One probe run; False when it failed.
bool RunProbe(const QString& AKind, const QString& APath, int AVessels, tmbench::TtmrTimes& ATimes, double& APeakMB) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(kProbe), AKind, APath, QString::number(AVessels)});
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return false;
  const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
  if (figures.size() != 3) return false;
  ATimes.Wall = figures[0].toDouble();
  ATimes.Cpu = figures[1].toDouble();
  APeakMB = double(figures[2].toLongLong()) / 1e6;
  return true;
}

void BM_FirstRead(benchmark::State& state) {
  const int vessels = int(state.range(0));
  const QString path = CacheFile(vessels);
  if (path.isEmpty()) return state.SkipWithError("the cache is not written");
  tmbench::TtmPairedTimer pair(state, "plain");
  double listPeak = 0;
  double plainPeak = 0;
  long runs = 0;
  for (auto _ : state) {
    tmbench::TtmrTimes list;
    tmbench::TtmrTimes plain;
    double listMB = 0;
    double plainMB = 0;
    const bool listFirst = pair.SubjectFirst();
    const bool ok = listFirst ? RunProbe("list", path, vessels, list, listMB) &&
                                    RunProbe("plain", path, vessels, plain, plainMB)
                              : RunProbe("plain", path, vessels, plain, plainMB) &&
                                    RunProbe("list", path, vessels, list, listMB);
    if (!ok) return state.SkipWithError("a probe failed");
    pair.Add(list, plain);
    listPeak += listMB;
    plainPeak += plainMB;
    ++runs;
  }
  pair.Report();
  if (runs > 0) {
    state.counters["peak_MB"] = listPeak / double(runs);
    state.counters["plain_peak_MB"] = plainPeak / double(runs);
  }
}
BENCHMARK(BM_FirstRead)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(tmBoundedInput::kMaxVesselListVessels)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_LaterRead(benchmark::State& state) {
  const int vessels = int(state.range(0));
  const QString path = CacheFile(vessels);
  TmvVLS list;
  if (path.isEmpty() || !ListRead(list, path, vessels)) return state.SkipWithError("the cache is not read back");
  tmbench::TtmPairedTimer pair(state, "plain");
  for (auto _ : state) {
    if (!pair.Run([&] { return ListRead(list, path, vessels); }, [&] { return PlainStreamRead(path); }))
      return state.SkipWithError("the cache is not read back");
  }
  pair.Report();
}
BENCHMARK(BM_LaterRead)->Arg(1000)->Arg(10000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteVesselCache(benchmark::State& state) {
  const int vessels = int(state.range(0));
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.vl1"));
  TmvVLS list;
  FillList(list, vessels);
  for (auto _ : state) {
    if (!list.SaveToVesselFileToLocal(path)) return state.SkipWithError("the cache is not written");
  }
  state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_WriteVesselCache)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Signs in at the double through the session communicator.
class TBenchCommunication : public ItmSessionCommunication {
 public:
  explicit TBenchCommunication(TmvCommunicator& ACommunicator) : FCommunicator(ACommunicator) {}
  TtmrSystemInfo GetSystemInfo() const override { return {}; }
  void SetSystemInfo(const TtmrSystemInfo&) override {}
  void SetConnectionTestNetworkOptions(TmvNetworkOptions*) override {}
  TmvCommunicator* SessionCommunicator() const override { return &FCommunicator; }
  TmvCommunicator* SSOIDCommunicator() const override { return &FCommunicator; }
  TmvCommunicator* TestCommunicator() const override { return &FCommunicator; }
  bool CommunicateSession(const TtmrSession&, bool) override { return FCommunicator.SignIn(); }

 private:
  TmvCommunicator& FCommunicator;
};

// The double as a process of its own: AVessels full vessels of kFleetUser, none of
// kEmptyUser; prints its port and serves until its input ends.
int Serve(int AVessels, const QString& ACert, const QString& AKey) {
  tmservicedouble::TServiceDouble service{tmservicedouble::TDoublePortTable()};
  for (int i = 1; i <= AVessels; ++i) {
    TmvVesselData vessel = tmvesseltest::FullVessel(i);
    vessel.MV = QStringLiteral("VESSEL %1").arg(i);
    vessel.DWT = 30000 + i;
    service.Vessels().AddVessel(kFleetUser, vessel.MV, TmvVLS::VesselDataToXML(vessel));
  }
  QString error;
  const int port = service.Listen(ACert, AKey, 0, error);
  if (port <= 0) return 1;
  std::thread serving([&service] { service.Serve(); });
  std::printf("%d\n", port);
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {}
  service.Stop();
  serving.join();
  return 0;
}

// The probe: one first sign-in (home in TALLYMAR_HOME, no cache), its elapsed time,
// the vessels loaded and the peak resident memory above what the process held
// before it, on one line.
int SignInProbe(const QString& AUser, int APort, const QString& ACert) {
  const QString settings = QString::fromLatin1(tmBuiltInSettings::kRegistryKey);
  using tmBuiltInSettings::TtmeMakerAddress;
  mvRegUtils::RegWriteString(settings, tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maMainHost),
                             QStringLiteral("127.0.0.1:%1").arg(APort));
  mvRegUtils::RegWriteString(settings, tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maServiceCertificates),
                             ACert);
  if (!QDir().mkpath(TmvSystemInfo::GetApplicationDataDir() + QStringLiteral("Mavrel"))) return 1;
  TmvSignIn signIn;
  TmvCommunicator communicator;
  communicator.SignInModel = &signIn;
  communicator.SilentMode = true;
  TBenchCommunication communication(communicator);
  TmvVLS client;
  client.SetCommunicator(&communicator);
  client.SetSignInModel(&signIn);
  TtmSession session;
  TtmVLS list;
  session.SetCommunication(&communication);
  session.SetSignInModel(&signIn);
  bool loaded = false;
  session.SetOnSignIn([&](TtmSession*) { loaded = list.LoadVLSData(); });
  list.SetVLS(&client);
  list.SetSession(&session);
  signIn.SetUserID(AUser);
  signIn.SetPassword(QStringLiteral("pw"));
  QFile reset(QStringLiteral("/proc/self/clear_refs"));
  if (reset.open(QIODevice::WriteOnly)) reset.write("5");
  reset.close();
  const qint64 before = StatusBytes("VmRSS:");
  const auto start = std::chrono::steady_clock::now();
  const bool ok = session.SignIn(true) && loaded;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const qint64 peak = StatusBytes("VmHWM:");
  if (!ok) return 1;
  std::printf("%.9f %d %lld\n", wall, client.VesselCount(),
              static_cast<long long>(peak >= 0 && before >= 0 ? peak - before : -1));
  return 0;
}

// The double of AVessels vessels, running while the object lives.
class TDoubleProcess {
 public:
  TDoubleProcess(int AVessels, const QString& ACert, const QString& AKey) {
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.start(QCoreApplication::applicationFilePath(),
                   {QLatin1String(kServe), QString::number(AVessels), ACert, AKey});
    while (FProcess.waitForReadyRead(300000)) {
      if (!FProcess.canReadLine()) continue;
      Port = FProcess.readLine().trimmed().toInt();
      break;
    }
  }
  ~TDoubleProcess() {
    FProcess.closeWriteChannel();
    if (!FProcess.waitForFinished(30000)) FProcess.kill();
    FProcess.waitForFinished(5000);
  }
  int Port = 0;

 private:
  QProcess FProcess;
};

bool RunSignIn(const QString& AUser, int APort, const QString& ACert, double& AWall, int& AVessels,
               double& APeakMB) {
  QTemporaryDir home;
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TALLYMAR_HOME"), home.path());
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(kSignInProbe), AUser, QString::number(APort), ACert});
  if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return false;
  const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
  if (figures.size() != 3) return false;
  AWall = figures[0].toDouble();
  AVessels = figures[1].toInt();
  APeakMB = double(figures[2].toLongLong()) / 1e6;
  return true;
}

void BM_FirstSignIn(benchmark::State& state) {
  const int vessels = int(state.range(0));
  QTemporaryDir folder;
  const QString cert = QDir(folder.path()).filePath(QStringLiteral("double.crt"));
  const QString key = QDir(folder.path()).filePath(QStringLiteral("double.key"));
  QString error;
  if (!tmservicedouble::MakeCertificate(cert, key, error)) return state.SkipWithError("no certificate");
  const TDoubleProcess service(vessels, cert, key);
  if (service.Port <= 0) return state.SkipWithError("the double does not start");
  double fleetPeak = 0;
  double emptyPeak = 0;
  double fleetWall = 0;
  double emptyWall = 0;
  long runs = 0;
  for (auto _ : state) {
    double wall[2] = {0, 0};
    double peak[2] = {0, 0};
    int loaded[2] = {0, 0};
    // Alternating order: the fleet's sign-in first in even iterations.
    const bool fleetFirst = runs % 2 == 0;
    for (const int which : {fleetFirst ? 0 : 1, fleetFirst ? 1 : 0}) {
      if (!RunSignIn(which == 0 ? kFleetUser : kEmptyUser, service.Port, cert, wall[which], loaded[which],
                     peak[which]))
        return state.SkipWithError("a sign-in probe failed");
    }
    if (loaded[0] != vessels || loaded[1] != 0) return state.SkipWithError("the list is not loaded whole");
    state.SetIterationTime(wall[0]);
    fleetWall += wall[0];
    emptyWall += wall[1];
    fleetPeak += peak[0];
    emptyPeak += peak[1];
    ++runs;
  }
  if (runs == 0) return;
  state.counters["peak_MB"] = fleetPeak / double(runs);
  state.counters["empty_peak_MB"] = emptyPeak / double(runs);
  state.counters["above_empty_MB"] = (fleetPeak - emptyPeak) / double(runs);
  state.counters["empty_s"] = emptyWall / double(runs);
}
BENCHMARK(BM_FirstSignIn)->Arg(10000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

void BM_DoubleRefusesABodyPastTheLargestRequest(benchmark::State& state) {
  QTemporaryDir folder;
  const QString cert = QDir(folder.path()).filePath(QStringLiteral("double.crt"));
  const QString key = QDir(folder.path()).filePath(QStringLiteral("double.key"));
  QString error;
  if (!tmservicedouble::MakeCertificate(cert, key, error)) return state.SkipWithError("no certificate");
  tmservicedouble::TServiceDouble service{tmservicedouble::TDoublePortTable()};
  if (kSanitized) service.SetRequestLimit(1 << 20);
  const qint64 limit = service.RequestLimit();
  const int port = service.Listen(cert, key, 0, error);
  if (port <= 0) return state.SkipWithError("the double does not listen");
  std::thread serving([&service] { service.Serve(); });
  const auto stop = qScopeGuard([&] {
    service.Stop();
    serving.join();
  });
  httplib::SSLClient client("127.0.0.1", port);
  client.set_ca_cert_path(cert.toLocal8Bit().constData());
  client.set_read_timeout(std::chrono::minutes(10));
  client.set_write_timeout(std::chrono::minutes(10));
  const std::string chunk(1 << 20, 'A');
  const std::size_t length = std::size_t(limit) + 1;
  for (auto _ : state) {
    const httplib::Result answer = client.Post(
        "/MLSystem/Listener", length,
        [&chunk](std::size_t, std::size_t ALength, httplib::DataSink& ASink) {
          return ASink.write(chunk.data(), std::min(ALength, chunk.size()));
        },
        "application/x-www-form-urlencoded");
    if (!answer) return state.SkipWithError("no answer");
    if (answer->status != 413) return state.SkipWithError("the body past the limit was not answered 413");
  }
  state.counters["limit_bytes"] = double(limit);
  state.counters["MB_per_s"] =
      benchmark::Counter(double(length) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DoubleRefusesABodyPastTheLargestRequest)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 5 && qstrcmp(argv[1], kProbe) == 0)
    return Probe(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]).toInt());
  if (argc == 5 && qstrcmp(argv[1], kServe) == 0)
    return Serve(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
  if (argc == 5 && qstrcmp(argv[1], kSignInProbe) == 0)
    return SignInProbe(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
