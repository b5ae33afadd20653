#include "vessellist/mvVesselInput.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace mvVesselInput {

using tmBoundedInput::TtmeInputKind;

namespace {

// Builds the root, its sections and their charts from the tokens of a reply.
class TmvReplyBuilder {
 public:
  explicit TmvReplyBuilder(TmvReplyElement& ARoot) : FRoot(ARoot) {}

  // The charts (the root's grandchildren) met so far.
  int Charts = 0;

  bool Visit(const QXmlStreamReader& AReader) {
    switch (AReader.tokenType()) {
      case QXmlStreamReader::StartElement:
        Start(AReader);
        // A list past the largest the program reads ends the pass.
        if (FDepth == 3 && ++Charts > tmBoundedInput::kMaxVesselListVessels) return false;
        break;
      case QXmlStreamReader::EndElement:
        if (!FCaptures.empty() && FCaptures.back().first == FDepth) {
          FCaptures.back().second->squeeze();  // kept for every chart: no room to spare
          FCaptures.pop_back();
        }
        if (FDepth <= kKeptDepth) FOpen.pop_back();
        --FDepth;
        break;
      case QXmlStreamReader::Characters:
        if (!IsTextNode(AReader)) break;
        for (const auto& capture : FCaptures) capture.second->append(AReader.text());
        if (FDepth >= 1 && FDepth <= kKeptDepth) {
          TmvReplyElement& element = *FOpen.back();
          if (element.FirstChild == TmvReplyElement::TmvFirstChild::fcNone) {
            element.FirstChild = TmvReplyElement::TmvFirstChild::fcText;
            if (FDepth > 1) element.FirstChildText = AReader.text().toString();
          }
        }
        break;
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
      case QXmlStreamReader::EntityReference:
        if (FDepth >= 1 && FDepth <= kKeptDepth &&
            FOpen.back()->FirstChild == TmvReplyElement::TmvFirstChild::fcNone)
          FOpen.back()->FirstChild = TmvReplyElement::TmvFirstChild::fcOther;
        break;
      default: break;
    }
    return true;
  }

 private:
  // The root (1), the sections (2) and the charts (3) are kept as elements.
  static constexpr int kKeptDepth = 3;

  void Start(const QXmlStreamReader& AReader) {
    ++FDepth;
    if (FDepth > 1 && FDepth - 1 <= kKeptDepth) {
      TmvReplyElement& parent = *FOpen.back();
      if (parent.FirstChild == TmvReplyElement::TmvFirstChild::fcNone) {
        parent.FirstChild = TmvReplyElement::TmvFirstChild::fcElement;
        // The whole text of a section's or a chart's first child element.
        if (FDepth > 2) FCaptures.emplace_back(FDepth, &parent.FirstChildText);
      }
    }
    if (FDepth > kKeptDepth) return;
    TmvReplyElement* element = &FRoot;
    if (FDepth > 1) element = &FOpen.back()->Children.emplace_back();
    element->Name = AReader.qualifiedName().toString();
    // Copied: the reader's attributes point into its own text buffer and would keep
    // that alive for every chart of the reply.
    const QXmlStreamAttributes attributes = AReader.attributes();
    element->Attributes.reserve(attributes.size());
    for (const QXmlStreamAttribute& attribute : attributes)
      element->Attributes.append(attribute.qualifiedName().toString(), attribute.value().toString());
    FOpen.push_back(element);
  }

  TmvReplyElement& FRoot;
  // The open elements that are kept, the root first.
  std::vector<TmvReplyElement*> FOpen;
  int FDepth = 0;
  // The first child elements open now (their depth) and where their text goes.
  std::vector<std::pair<int, QString*>> FCaptures;
};

}  // namespace

bool IsTextNode(const QXmlStreamReader& AReader) {
  if (AReader.isWhitespace()) return false;
  for (const QChar c : AReader.text())
    if (!c.isSpace()) return true;
  return false;
}

bool LoadVesselXML(const QString& AText, QDomDocument& ADocument, QString* AError) {
  return tmBoundedInput::LoadXML(AText, TtmeInputKind::ikDocument, ADocument, AError);
}

namespace {

// The reply's pass (over its text or its bytes) into its root element.
template <typename TPass>
bool ReadReply(const TPass& APass, TmvReplyElement& ARoot, QString* AError, int* ACharts) {
  TmvReplyElement root;
  TmvReplyBuilder builder(root);
  const bool read = APass([&builder](const QXmlStreamReader& AReader) { return builder.Visit(AReader); });
  if (ACharts) *ACharts = builder.Charts;
  if (!read && builder.Charts > tmBoundedInput::kMaxVesselListVessels && AError)
    *AError = QStringLiteral("The reply holds more than %1 vessels.").arg(tmBoundedInput::kMaxVesselListVessels);
  if (!read) return false;
  ARoot = std::move(root);
  return true;
}

}  // namespace

bool ReadVesselReply(const QString& AText, TmvReplyElement& ARoot, QString* AError, int* ACharts) {
  return ReadReply(
      [&](const tmBoundedInput::TtmXMLVisitor& AVisit) {
        return tmBoundedInput::StreamXML(AText, tmBoundedInput::XMLLimits(TtmeInputKind::ikVesselReply), AVisit,
                                         AError);
      },
      ARoot, AError, ACharts);
}

bool ReadVesselReply(const QByteArray& AUtf8, TmvReplyElement& ARoot, QString* AError, int* ACharts) {
  return ReadReply(
      [&](const tmBoundedInput::TtmXMLVisitor& AVisit) {
        return tmBoundedInput::StreamXMLUtf8(AUtf8, tmBoundedInput::XMLLimits(TtmeInputKind::ikVesselReply), AVisit,
                                             AError);
      },
      ARoot, AError, ACharts);
}

bool ReadVesselCache(QByteArrayView AStream, const tmBoundedInput::TtmXMLVisitor& AVisit, QString* AError,
                     bool* AOverCap, const tmBoundedInput::TtmInflateProgress& AProgress) {
  QString reason;
  const bool read = tmBoundedInput::InflateXML(AStream, TtmeInputKind::ikVesselCache, AVisit, &reason, AProgress);
  if (AOverCap) *AOverCap = !read && tmBoundedInput::IsOverCap(reason);
  if (read) return true;
  if (AError) *AError = QStringLiteral("The vessel file cannot be read (%1).").arg(reason);
  return false;
}

bool InflateVesselCache(const QByteArray& AStream, QByteArray& AOutput, QString* AError) {
  QString reason;
  if (tmBoundedInput::Inflate(AStream, TtmeInputKind::ikVesselCache, AOutput, &reason)) return true;
  if (AError) *AError = QStringLiteral("The vessel file cannot be decompressed (%1).").arg(reason);
  return false;
}

}  // namespace mvVesselInput
