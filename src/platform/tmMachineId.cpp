#include "tmMachineId.h"

#include <QCryptographicHash>
#include <QSysInfo>

namespace tmplatform {

namespace {
// Keeps the identifier specific to this product: other programs hashing the
// same machine id get other values. Not a secret.
const char kProductSalt[] = "Mavrel Tallymar machine identifier/1";
}  // namespace

QString MachineIdentifierFrom(const QByteArray& machineId) {
  const QByteArray id = machineId.trimmed();
  if (id.isEmpty()) return QString();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArrayView(kProductSalt));
  hash.addData(id);
  return QString::fromLatin1(hash.result().toHex().toUpper());
}

QString GetCUID() {
  // Reads /etc/machine-id (or the D-Bus copy) on Linux, the MachineGuid value
  // on Windows and the platform UUID on macOS.
  return MachineIdentifierFrom(QSysInfo::machineUniqueId());
}

}  // namespace tmplatform
