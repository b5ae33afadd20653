#pragma once

#include <QString>

// Names of the program's own threads, as debuggers and system tools show them.
namespace tmplatform {

// Names the calling thread. The system gets the name cut to its own limit
// (15 bytes on Linux); CurrentThreadName keeps it whole.
void SetCurrentThreadName(const QString& name);
// The name given to the calling thread through SetCurrentThreadName, else empty.
QString CurrentThreadName();

}  // namespace tmplatform
