// XML documents from outside (service replies, data files) through the program's parser.

#include "common/text/mvUtils.h"
#include "tmFuzzSupport.h"

#include <QDomDocument>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(ASize));
  QDomDocument document;
  QString message;
  if (mvUtils::TryLoadXMLDocumentFromText(text, document, &message)) {
    const QDomElement root = document.documentElement();
    root.attribute(QStringLiteral("code"));
    root.attribute(QStringLiteral("message"));
  }
  return 0;
}
