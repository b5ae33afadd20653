// The per-user vessel-list cache file: the list's XML ("OV_VL", one "Vessel" per
// entry), zlib-compressed at level 9 and RC4-enciphered under the vessel-list key.

#include "common/crypto/RC4.h"
#include "common/runtime/tmLog.h"
#include "common/system/mvSystemInfo.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/tmBoundedInput.h"
#include "common/text/mvUtils.h"
#include "online/network/mvSignIn.h"
#include "online/ptd/mvPTDFormat.h"
#include "platform/tmRegularFile.h"
#include "vessellist/mvVLS.h"
#include "vessellist/mvVesselFields.h"
#include "vessellist/mvVesselInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <string>

namespace {

const QString kVesselCacheSource = QStringLiteral("TmvVLS");

// Ends the progress display however the operation ends.
class TmvProgressGuard {
 public:
  explicit TmvProgressGuard(std::function<void()> APutAway) : FPutAway(std::move(APutAway)) {}
  ~TmvProgressGuard() { FPutAway(); }
  TmvProgressGuard(const TmvProgressGuard&) = delete;
  TmvProgressGuard& operator=(const TmvProgressGuard&) = delete;

 private:
  std::function<void()> FPutAway;
};

bool FailCache(const QString& AFileName, const QString& AReason) {
  TtmLog::Warn(QStringLiteral("The vessel file %1 cannot be used: %2").arg(AFileName, AReason),
               kVesselCacheSource);
  return false;
}

// The records of a cache document, made from its tokens as they come and handed on
// as each ends: one per child element of the root, whatever its name, with its
// "version" attribute and, per child element of known name, the element's whole
// text. Elements of other names and missing ones leave the record's value. The
// first value that cannot be read ends the records (those before stay); the pass
// goes on to the document's end, so that a text that is not well-formed further on
// still fails as a whole.
class TmvCacheReader {
 public:
  using TAdd = std::function<void(std::unique_ptr<TmvVesselData>)>;
  explicit TmvCacheReader(TAdd AAdd) : FAdd(std::move(AAdd)) {}

  // The records handed on.
  int Read = 0;
  // The root's child elements, read or not.
  int Children = 0;
  // Why the record after the last of Vessels cannot be read; empty when all were.
  QString Failure;
  // The file holds more vessels than the largest list the program reads (the pass
  // ends at the first vessel past it).
  bool TooMany = false;

  bool Visit(const QXmlStreamReader& AReader) {
    switch (AReader.tokenType()) {
      case QXmlStreamReader::StartElement:
        ++FDepth;
        if (FDepth == 2 && Children == tmBoundedInput::kMaxVesselListVessels) {
          TooMany = true;
          return false;
        }
        if (FDepth == 2) StartVessel(AReader);
        if (FDepth == 3 && FVessel) {
          FField = mvVesselFields::FindField(AReader.qualifiedName(), FLastField);
          if (FField) FLastField = FField;
          FText.clear();  // keeps its room for the next element
        }
        break;
      case QXmlStreamReader::EndElement:
        if (FDepth == 3 && FField && FVessel) {
          QString error;
          if (!mvVesselFields::ReadElement(*FField, QStringView(FText), *FVessel, &error, &FTexts)) Fail(error);
        }
        if (FDepth == 3) FField = nullptr;
        if (FDepth == 2 && FVessel) {
          FAdd(std::move(FVessel));
          ++Read;
        }
        --FDepth;
        break;
      case QXmlStreamReader::Characters:
        if (FField && mvVesselInput::IsTextNode(AReader)) {
          const QStringView text = AReader.text();
          FText.append(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
        }
        break;
      default: break;
    }
    return true;
  }

 private:
  void StartVessel(const QXmlStreamReader& AReader) {
    ++Children;
    if (!Failure.isEmpty()) return;
    FVessel = TmvVLS::NewVessel();
    FLastField = nullptr;
    const QXmlStreamAttributes attributes = AReader.attributes();
    if (attributes.hasAttribute(QLatin1String("version")) &&
        !mvUtils::TryStrToFloatAnySeparator(attributes.value(QLatin1String("version")).toString(),
                                            FVessel->version))
      Fail(QStringLiteral("A vessel's version is not a number."));
  }

  void Fail(const QString& AReason) {
    Failure = QStringLiteral("vessel %1: %2").arg(Read + 1).arg(AReason);
    FVessel.reset();
    FField = nullptr;
  }

  TAdd FAdd;
  int FDepth = 0;
  std::unique_ptr<TmvVesselData> FVessel;
  const mvVesselFields::TmvVesselField* FField = nullptr;
  const mvVesselFields::TmvVesselField* FLastField = nullptr;
  // The text of the element read now (a plain buffer: a field's text is appended
  // a million times in a list of ten thousand vessels).
  std::u16string FText;
  mvVesselFields::TmvTextPool FTexts;
};

}  // namespace

QString TmvVLS::VesselFileName(const QString& AUserID) {
  if (AUserID.isEmpty() || AUserID == QLatin1String(".") || AUserID == QLatin1String("..") ||
      AUserID.contains(QLatin1Char('/')) || AUserID.contains(QLatin1Char('\\')) ||
      AUserID.contains(QChar(0)))
    return {};
  const QString folder = TmvSystemInfo::GetApplicationDataDir();
  if (folder.isEmpty()) return {};
  return folder + QStringLiteral("Mavrel/") + AUserID + QStringLiteral(".vl1");
}

bool TmvVLS::SaveToVesselFile() {
  if (!FSignInModel) return false;
  const QString fileName = VesselFileName(FSignInModel->UserID());
  if (fileName.isEmpty()) {
    TtmLog::Warn(QStringLiteral("The user id names no vessel file; the list is not written."),
                 kVesselCacheSource);
    return false;
  }
  return SaveToVesselFileToLocal(fileName);
}

bool TmvVLS::SaveToVesselFileToLocal(const QString& AFileName) {
  RemoveCacheLeftovers(AFileName);
  // What is written must read back: the list is held to the reader's caps (its
  // nodes, at most 193 a vessel, stay within the node cap with the count).
  if (VesselCount() > tmBoundedInput::kMaxVesselListVessels) {
    ShowTooLarge(VesselCount(), false);
    return FailCache(AFileName, QStringLiteral("%1 vessels are more than the largest list the program reads; the "
                                               "file is not written").arg(VesselCount()));
  }
  const TmvProgressGuard guard([this] { PutProgressAway(); });
  ShowProgress(kSavingTitle, VesselCount());
  const qsizetype longestRun = tmBoundedInput::XMLLimits(tmBoundedInput::TtmeInputKind::ikVesselCache).MaxRun;
  QString xml;
  xml.reserve(qsizetype(FVesselList.size()) * 3072 + 64);
  xml += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\"?><OV_VL>");
  int written = 0;
  for (const auto& vessel : FVesselList) {
    const qsizetype start = xml.size();
    // The version with "." whatever the locale: the reader takes "." and ",".
    xml += QLatin1String("<Vessel version=\"") + mvUtils::FloatToDotStr(vessel->version) +
           QLatin1String("\">");
    mvVesselFields::AppendElements(xml, *vessel, 0);
    xml += QLatin1String("</Vessel>");
    // No text of the vessel passes the reader's longest run when the whole vessel
    // does not.
    if (xml.size() - start > longestRun) {
      ShowTooLarge(0, false);
      return FailCache(AFileName, QStringLiteral("vessel %1 is longer than the program reads; the file is not "
                                                 "written").arg(written + 1));
    }
    SetProgressPosition(++written);
  }
  xml += QLatin1String("</OV_VL>");
  QByteArray text = xml.toUtf8();
  xml = QString();
  // UTF-8 takes at least a byte for each UTF-16 unit: within the inflate cap the
  // text is within the length cap too.
  if (text.size() > tmBoundedInput::InflateLimit(tmBoundedInput::TtmeInputKind::ikVesselCache).MaxBytes) {
    ShowTooLarge(0, false);
    return FailCache(AFileName, QStringLiteral("%1 bytes are more than the program reads; the file is not written")
                                    .arg(text.size()));
  }
  const QByteArray bytes = mvPTDFormat::EncodeFile(
      text, tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile));
  text = QByteArray();
  if (bytes.isEmpty()) return FailCache(AFileName, QStringLiteral("the list cannot be compressed"));
  // Names, phones and e-mail addresses: readable by the owner only.
  QSaveFile file(AFileName);
  if (!file.open(QIODevice::WriteOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(bytes) != bytes.size() || !file.commit())
    return FailCache(AFileName, file.errorString());
  FChangeVesselInfo = false;
  return true;
}

bool TmvVLS::LoadFromVesselFile(const QString& AFileName) {
  ClearVesselList();
  QFile file(AFileName);
  if (!file.exists()) return false;
  // Only a regular file is read (a FIFO in its place would never answer), and only
  // an empty regular file is deleted.
  QString why;
  if (!tmplatform::OpenRegularFile(file, &why)) return FailCache(AFileName, why);
  if (file.size() == 0) {
    file.close();
    tmplatform::RemoveRegularFile(AFileName);
    return FailCache(AFileName, QStringLiteral("the file is empty and is deleted"));
  }
  // The load window from the start of the read: tens of thousands of vessels take
  // seconds. It counts in per cent of the deciphered bytes the inflater has
  // consumed, while each vessel joins the list as soon as it is read.
  const TmvProgressGuard guard([this] { PutProgressAway(); });
  ShowProgress(kLoadingTitle, 100);
  const QByteArray bytes =
      RC4::RC4Crypt(tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile), file.readAll());
  file.close();
  int percent = 0;
  const auto advance = [this, &percent, size = bytes.size()](qint64 AConsumed) {
    const int now = size > 0 ? int(AConsumed * 100 / size) : 100;
    if (now <= percent) return;
    percent = now;
    SetProgressPosition(now);
  };
  TmvCacheReader reader([this](std::unique_ptr<TmvVesselData> AVessel) { AddVessel(std::move(AVessel)); });
  QString error;
  bool overCap = false;
  if (!mvVesselInput::ReadVesselCache(
          bytes, [&reader](const QXmlStreamReader& AReader) { return reader.Visit(AReader); }, &error, &overCap,
          advance)) {
    // A text that is not well-formed, or larger than the largest list, gives no vessel.
    ClearVesselList();
    // Larger than the largest list: not damage, and the user is told so.
    if (reader.TooMany) {
      ShowTooLarge(tmBoundedInput::kMaxVesselListVessels, true);
      return FailCache(AFileName, ListTooLargeText(tmBoundedInput::kMaxVesselListVessels, true));
    }
    if (overCap) ShowTooLarge(0, false);
    return FailCache(AFileName, error);
  }
  if (!reader.Failure.isEmpty()) return FailCache(AFileName, reader.Failure);
  return true;
}

void TmvVLS::RemoveCacheLeftovers(const QString& AFileName) {
  // A write ended between naming its side file and renaming it over the cache (the
  // program killed) leaves the side file for good: the cache's name, a dot and six
  // random letters. Only such names beside this cache go, and only regular files (a
  // write leaves nothing else): the cache, the copy put aside as unreadable, other
  // users' files, links and whatever else bears such a name stay.
  const QFileInfo cache(AFileName);
  const QString prefix = cache.fileName() + QLatin1Char('.');
  const auto isRandom = [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); };
  const QFileInfoList entries = cache.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    const QString name = entry.fileName();
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix) ||
        !std::all_of(name.cbegin() + prefix.size(), name.cend(), isRandom))
      continue;
    // Listed names are examined again: a dangling link or a FIFO is no file.
    if (entry.isSymLink() || !entry.isFile()) continue;
    if (tmplatform::RemoveRegularFile(entry.filePath())) {
      TtmLog::Info(QStringLiteral("The side file %1 of a vessel file write cut short is removed.").arg(entry.filePath()),
                   kVesselCacheSource);
    } else {
      TtmLog::Warn(QStringLiteral("The side file %1 of a vessel file write cut short cannot be removed.")
                       .arg(entry.filePath()),
                   kVesselCacheSource);
    }
  }
}
