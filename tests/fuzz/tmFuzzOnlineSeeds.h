#pragma once

// Seeds of the targets that read the distance client's files and replies, made by the
// client's own writers.

#include <QString>

namespace tmfuzz {

// A port table of three records (one routing point) in file form and as a payload,
// with a payload of another version and one that promises a port more than it holds.
bool PTDSeeds(const QString& AFolder);
// A service reply of two legs, the route document written from it, and the route's
// stored byte form.
bool RouteSeeds(const QString& AFolder);
// Service replies: a distance reply of two legs enveloped as it arrives and plain, a
// sign-in reply, a lost session, routing-point entries and temporary-server check
// replies; each behind the byte that chooses its reader.
bool ReplySeeds(const QString& AFolder);
// Polygon content of two polygons, plain and in file form.
bool ECASeeds(const QString& AFolder);

}  // namespace tmfuzz
