// The vessel-list cache file of 1,000 and 10,000 vessels, every particular set (the
// vessel-list tests' full vessel: about 2.7 KB of text a vessel, 26 MB at 10,000):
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

#include "tmBenchPairs.h"
#include "tmBenchTimes.h"
#include "tmVesselSamples.h"
#include "vessellist/mvVLS.h"

#include "common/crypto/RC4.h"
#include "common/system/tmBuiltInSettings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

const char* const kProbe = "--read-once";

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
BENCHMARK(BM_FirstRead)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_LaterRead)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_WriteVesselCache)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 5 && qstrcmp(argv[1], kProbe) == 0)
    return Probe(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]).toInt());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
