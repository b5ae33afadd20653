#pragma once

#include <QByteArray>
#include <QString>

// The machine identifier of the installation: a stable text per machine,
// obtained without arguments. It is the SHA-256 of a product salt followed by
// the operating system's machine id (/etc/machine-id on Linux), written as 64
// upper-case hexadecimal digits, so that the raw machine id never leaves the
// machine. Empty when the system has no machine id.
namespace tmplatform {

QString GetCUID();

// The identifier formed from a given machine id (empty for an empty id).
QString MachineIdentifierFrom(const QByteArray& machineId);

}  // namespace tmplatform
