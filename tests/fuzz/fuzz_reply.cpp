// libFuzzer target: what the distance service sends back. The first byte chooses the
// reader: 0 the reply body as it arrives (envelope, then the reply), 1 the plain reply
// text (the envelope hides most mutations otherwise), 2 a routing-point entry of the
// port list ("DEC:" positions), 3 the temporary-server check's reply with the address
// it names. A reply that reads is imported as a distance reply and its legs named.

#include "tmFuzzSupport.h"

#include "online/comm/mvConnectionTest.h"
#include "online/network/mvCommunicator.h"
#include "online/route/mvDistanceService.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>

namespace {

void ReadPlainReply(const QString& AText) {
  QDomDocument document;
  int code = 0;
  QString message;
  if (!TmvCommunicator::ParseReply(AText, document, code, message)) return;
  TDistanceData legs;
  if (legs.ImportResponseXML(document)) {
    legs.NameLegsByWayPoints();
    for (int i = 0; i < legs.Count(); ++i) legs.GetItem(i);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  if (ASize == 0) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(AData + 1), qsizetype(ASize - 1));
  switch (AData[0] % 4) {
    case 0: {
      QString plain;
      if (TmvCommunicator::UnwrapReply(bytes, plain)) ReadPlainReply(plain);
      break;
    }
    case 1: ReadPlainReply(QString::fromUtf8(bytes)); break;
    case 2: {
      QString name;
      TmvCommunicator::DecimalPositionName(QString::fromUtf8(bytes), name);
      break;
    }
    default: {
      QList<QPair<QString, QString>> items;
      if (TmvConnectionTest::ReadCheckServerReply(QString::fromUtf8(bytes), items))
        for (const auto& item : items) TmvConnectionTest::IsServerAddress(item.second);
      break;
    }
  }
  return 0;
}
