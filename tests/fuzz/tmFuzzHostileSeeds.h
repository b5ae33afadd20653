#pragma once

// Seeds that sit at and just past the caps of the bounded entry for outside bytes
// (tmBoundedInput): nesting deeper than the depth cap, more nodes, legs or message
// than a reply may hold, and compressed data that inflates past the cap of its kind.
// Each stays under 1 MiB, the longest input the fuzz runs give these targets, so
// that every replay keeps these cases.

#include <QString>

namespace tmfuzz {

// Adds the seeds of the target (xml, aes, reply, route, oldxml, eca, ptd) to the
// folder; True for other targets (they have none). False for a failed write.
bool HostileSeeds(const QString& ATarget, const QString& AFolder);

}  // namespace tmfuzz
