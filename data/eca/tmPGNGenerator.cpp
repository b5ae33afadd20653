// Writes an ECA polygon file from polygon text definitions:
//   tm_pgn_generator --max N OUTPUT [DEFINITION ...]
// Each definition file holds one polygon: a "name" line and points as
//   dms D M S N|S D M S E|W     degrees, minutes, seconds
//   dm  D M.mm N|S D M.mm E|W   degrees, decimal minutes
//   dec LAT LON                 decimal degrees, north and east positive
// ("#" starts a comment). The file: RC4 under the shipped polygon-file key over a zlib
// stream of, little-endian, the polygon count, then per polygon its number, a 256-byte
// name padded with zero bytes, its point count and its points (longitude, latitude as
// doubles). Fails (exit code 1) on a malformed line, a position out of range, a
// polygon of fewer than three points, more polygons than --max, or a polygon starting
// at 42.0 N, 124.681839 W (the reader leaves such a polygon out).

#include "common/crypto/RC4.h"
#include "common/system/tmBuiltInSettings.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Point {
  double lon, lat;
};
struct Polygon {
  std::string name;
  std::vector<Point> points;
};

[[noreturn]] void Fail(const std::string& AText) {
  std::cerr << "tm_pgn_generator: " << AText << "\n";
  std::exit(1);
}

double Signed(double AValue, const std::string& AHemisphere, const char* APositive,
              const char* ANegative, const std::string& AWhere) {
  if (AHemisphere == APositive) return AValue;
  if (AHemisphere == ANegative) return -AValue;
  Fail(AWhere + ": hemisphere '" + AHemisphere + "'");
}

Polygon ReadDefinition(const std::string& APath) {
  std::ifstream in(APath);
  if (!in) Fail("cannot read " + APath);
  Polygon polygon;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = APath + ":" + std::to_string(number);
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind)) continue;
    if (kind == "name") {
      std::getline(words >> std::ws, polygon.name);
      continue;
    }
    Point p{};
    if (kind == "dms") {
      double ld, lm, ls, od, om, os;
      std::string lh, oh;
      if (!(words >> ld >> lm >> ls >> lh >> od >> om >> os >> oh)) Fail(where + ": bad dms line");
      if (lm >= 60 || ls > 60 || om >= 60 || os > 60) Fail(where + ": minutes or seconds out of range");
      p.lat = Signed(ld + lm / 60 + ls / 3600, lh, "N", "S", where);
      p.lon = Signed(od + om / 60 + os / 3600, oh, "E", "W", where);
    } else if (kind == "dm") {
      double ld, lm, od, om;
      std::string lh, oh;
      if (!(words >> ld >> lm >> lh >> od >> om >> oh)) Fail(where + ": bad dm line");
      if (lm > 60 || om > 60) Fail(where + ": minutes out of range");
      p.lat = Signed(ld + lm / 60, lh, "N", "S", where);
      p.lon = Signed(od + om / 60, oh, "E", "W", where);
    } else if (kind == "dec") {
      if (!(words >> p.lat >> p.lon)) Fail(where + ": bad dec line");
    } else {
      Fail(where + ": unknown line '" + kind + "'");
    }
    std::string rest;
    if (words >> rest) Fail(where + ": extra text '" + rest + "'");
    if (!(std::abs(p.lat) <= 90 && std::abs(p.lon) <= 180)) Fail(where + ": position out of range");
    polygon.points.push_back(p);
  }
  if (polygon.name.empty()) Fail(APath + ": no name");
  if (polygon.points.size() < 3) Fail(APath + ": fewer than three points");
  if (polygon.name.size() >= 256) Fail(APath + ": name longer than 255 characters");
  const Point& first = polygon.points.front();
  if (std::abs(first.lat - 42.0) <= 0.00001 && std::abs(first.lon + 124.681839) <= 0.00001)
    Fail(APath + ": starts at the point whose polygon the reader leaves out");
  return polygon;
}

void PutInt32(std::string& AOut, std::int32_t AValue) {
  for (int i = 0; i < 4; ++i) AOut.push_back(static_cast<char>((std::uint32_t(AValue) >> (8 * i)) & 0xFF));
}

void PutDouble(std::string& AOut, double AValue) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &AValue, sizeof bits);
  for (int i = 0; i < 8; ++i) AOut.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::string(argv[1]) != "--max")
    Fail("usage: tm_pgn_generator --max N OUTPUT [DEFINITION ...]");
  const int max = std::atoi(argv[2]);
  const std::string output = argv[3];
  std::vector<Polygon> polygons;
  for (int i = 4; i < argc; ++i) polygons.push_back(ReadDefinition(argv[i]));
  if (int(polygons.size()) > max) Fail("more than " + std::to_string(max) + " polygons");

  std::string data;
  PutInt32(data, std::int32_t(polygons.size()));
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    PutInt32(data, std::int32_t(i + 1));
    std::string name = polygons[i].name;
    name.resize(256, '\0');
    data += name;
    PutInt32(data, std::int32_t(polygons[i].points.size()));
    for (const Point& p : polygons[i].points) {
      PutDouble(data, p.lon);
      PutDouble(data, p.lat);
    }
  }
  uLongf size = compressBound(uLong(data.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()), 9) != Z_OK)
    Fail("compression failed");
  packed.resize(size);
  const QByteArray key =
      tmBuiltInSettings::DefaultKey(tmBuiltInSettings::TtmeBuiltInKey::bkPolygonFile);
  const QByteArray enciphered = RC4::RC4Crypt(key, QByteArray(packed.data(), qsizetype(packed.size())));
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(enciphered.constData(), enciphered.size());
  if (!out) Fail("cannot write " + output);
  return 0;
}
