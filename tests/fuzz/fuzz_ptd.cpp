// libFuzzer target: bytes from outside read as a port table. The bytes go through the
// whole file path (decipher, inflate, parse, bounds) and, because the cipher and the
// compression hide most mutations, straight into the payload parser as well. A payload
// that parses is written as a file and loaded by the port table component, which then
// builds its sorted lists both ways and names every port.

#include "tmFuzzSupport.h"

#include "common/system/tmBuiltInSettings.h"
#include "online/ptd/mvPTDFile.h"
#include "online/ptd/mvPTDFormat.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

void LoadTable(const QByteArray& APayload) {
  const QByteArray key =
      tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkPortFile);
  const QString path = tmfuzz::Home() + QStringLiteral("/ports.ptd");
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(mvPTDFormat::EncodeFile(APayload, key));
  }
  TmvPTDFile table;
  table.SetFileWaitMilliseconds(0);
  if (!table.LoadFromFile(path, false)) return;
  for (const bool full : {true, false}) {
    table.SetShowFullCountryName(full);
    for (int i = 0; i < table.SortedPortList().size(); ++i) {
      if (const PPTD_PORT port = table.GetSortedPort(i)) table.GetDisplayPortName(*port);
    }
    for (int i = 0; i < table.PortCount(); ++i) {
      if (const PPTD_PORT port = table.GetPortByIndex(i)) {
        table.GetDisplayPortName(*port, true, full);
        table.GetListPortName(*port);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const QByteArray bytes(reinterpret_cast<const char*>(AData), qsizetype(ASize));
  QString error;
  mvPTDFormat::TPTDContent content;

  QByteArray payload;
  if (mvPTDFormat::DecipherRC4AndInflate(
          bytes, tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkPortFile),
          payload, error) &&
      mvPTDFormat::ParsePayload(payload, content, error)) {
    mvPTDFormat::CheckContentBounds(content, error);
  }

  content = {};
  if (mvPTDFormat::ParsePayload(bytes, content, error)) {
    mvPTDFormat::CheckContentBounds(content, error);
    LoadTable(bytes);
  }
  return 0;
}
