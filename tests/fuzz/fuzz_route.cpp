// libFuzzer target: bytes from outside read as a route: a distance service reply or a
// route document (parsed XML), a route hand-off file (plain and enciphered), and the
// stored byte form of a sheet's route object. Whatever is read is written back out.

#include "tmFuzzSupport.h"

#include "common/text/mvUtils.h"
#include "online/route/mvDistanceService.h"
#include "online/route/tmDistance.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>

namespace {

void Touch(const TDistanceData& AData) {
  for (int i = 0; i < AData.Count(); ++i) AData.GetItem(i);
  AData.RDMLString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const QByteArray bytes(reinterpret_cast<const char*>(AData), qsizetype(ASize));

  QDomDocument document;
  if (mvUtils::TryLoadXMLDocumentFromText(QString::fromUtf8(bytes), document, nullptr)) {
    TDistanceData reply;
    if (reply.ImportResponseXML(document)) Touch(reply);
    TDistanceData rdml;
    if (rdml.ImportResponseRDML(document)) Touch(rdml);
  }

  for (const bool enciphered : {false, true}) {
    // An empty enciphered file is deleted by the reader: write it afresh each time.
    const QString path = tmfuzz::WriteInput(QStringLiteral("route.rdml"), AData, ASize);
    TDistanceData file;
    if (file.LoadFromRDML(path, enciphered)) Touch(file);
  }

  TtmDistance route;
  if (route.SetByteArray(bytes)) {
    Touch(route);
    route.ParseText();
    route.GetByteArray();
  }
  return 0;
}
