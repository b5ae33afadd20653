/*
 * Builds the bytes of the two XML-based file formats for tests and edits the sheet document that
 * goes into them. Make2999 lays out a whole file in memory from a TFile2999, with the small
 * writers fixing byte order and field positions, while MakeInfoFile and ReadInfoText are inverses
 * for the workbook-info format. A sheet usually starts at DefaultSheet, is changed through the
 * helpers that look elements up with Find, and becomes chunk bytes through SheetText. Failed steps
 * are reported with EXPECT, so the calling test runs on after them.
 */
#include "tmXMLTestSupport.h"

#include "common/crypto/RC4.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QtEndian>

#include <cstring>

namespace tmxmltest {

namespace {

void AppendInt(QByteArray& AOut, qint32 AValue) {
  char bytes[4];
  qToLittleEndian(AValue, bytes);
  AOut.append(bytes, 4);
}

// Overwrites eight bytes in place, so the record must already reach AOffset + 8. Going through an
// integer of the same size gives the same little-endian bytes on every host.
void PutDouble(QByteArray& ARecord, int AOffset, double AValue) {
  quint64 bits;
  std::memcpy(&bits, &AValue, sizeof bits);
  qToLittleEndian(bits, ARecord.data() + AOffset);
}

// One length byte, then the text without a terminator: "V1" at 16 puts 2 at 16 and the letters at
// 17 and 18. The text fields of a summary record start 101 bytes apart, so a text must stay within
// 100 bytes or it runs into what follows.
void PutShortString(QByteArray& ARecord, int AOffset, const QByteArray& AText) {
  ARecord[AOffset] = char(AText.size());
  std::memcpy(ARecord.data() + AOffset + 1, AText.constData(), size_t(AText.size()));
}

// The sheet the mapping tests start from: every element and attribute the format
// reads, with values that are easy to tell apart.
const char kDefaultSheet[] = R"(<TYTSheet SheetName="V-01" Remark="first voyage" ModifyDate="45000.5">
 <TYTVessel MVName="OCEAN STAR" DWT="55000">
  <TYTVesselSpeed Type="Eco" Ballast="14.5" Laden="13"/>
  <TYTVesselIFO Type="380" Idle="3" Work="4" Ballast="30" Laden="32"/>
  <TYTVesselMDO Type="DMA" Idle="1" Work="1.5" Ballast="0.2" Laden="0.3"/>
 </TYTVessel>
 <TYTCargoList>
  <TYTCargo Account="ACME" CargoItem="COAL" Quantity="50000" QuantityUnit="MT" Freight="12.5"
            Term="FILO" Revenue="625000" AddComm="2.5" Brokerage="1,25" FreightTax="4" BTCharge="700">
   <TYTCargoBTList Use="true">
    <TYTCargoBT Type="Loading" PortName="NEWCASTLE" BTRate="10000"/>
    <TYTCargoBT Type="Discharging" PortName="QINGDAO" BTRate="8000"/>
   </TYTCargoBTList>
  </TYTCargo>
 </TYTCargoList>
 <TYTPortList>
  <TYTPort Type="Loading" PortName="NEWCASTLE" Miles="420" Weather="5" Speed="13" SeaDay="1.5"
           PortDayIdle="1" PortDayWork="5" Des="1000" Dem="2500" Arrival="45001" Departure="45007"
           Charge="50000">
   <TYTDemDesDetail Remark="laytime" ApplyYoDemDes="true">
    <TYTDemDesCP CargoQuantity="50000" DemRate="20000" DesRate="10000" Terms="SHEX EIU" LDRate="11000"/>
    <TYTDemDesActual LDRate="9000" HolidayPortStay="1" HolidayUsed="0.5" UUOtherTerm="0.25"
                     TTMargin="0.125" ApplyToPortDay="true" IdleMargin="0.5"
                     ApplyToPortIdleDay="false" ExceptedTime="0.75"/>
   </TYTDemDesDetail>
   <TYTPortChargeList Use="false">
    <TYTPortCharge Item="Pilotage" Cost="3000"/>
    <TYTPortCharge Item="Agency Fee" Cost="1200"/>
   </TYTPortChargeList>
  </TYTPort>
 </TYTPortList>
 <TYTOperationExpense Brokerage="0" LumpSum="0" CEV="1500" CEVPerMonth="1000">
  <TYTExpenseItemList>
   <TYTExpenseItem Item="Insurance" Cost="800"/>
  </TYTExpenseItemList>
 </TYTOperationExpense>
 <TYTBunkerExpense IFOPrice="450" MDOPrice="700"/>
 <TYTResult Hire="12000" HAddComm="3.75" CBase="15.5" ProfitLoss="25000"/>
 <TYTLoadableQuantity>
  <TYTLoadableQuantityGrainBale GBUnit="M" Grain="60000" Bale="58000" SFUnit="M" SF="1.3" QTUnit="MT" UseGrain="true"/>
  <TYTLoadableQuantityMT DWT="55000" RemainBunker="1000" UnpumpableBallast="200" FreshWater="100"
                         SAGHOG="50" Constant="300" Others="25" Use="true"/>
  <TYTLoadableQuantityLDraft DraftLimitUnit="M" DraftLimit="12" VesselDraftUnit="M" VesselDraft="12.5"
                             UseTPC="true" TPCTPI="0.6"/>
  <TYTLoadableQuantityDDraft DPDraftUnit="M" DPDraft="11" BunkerCons="30" FreshWaterCons="5"
                             SeaDays="10" UseTPC="true" TPCTPI="0.5"/>
 </TYTLoadableQuantity>
 <TYTPrivacy Department="Chartering" Title="Broker" UserName="Ann" CompanyName="Mavrel"
             Phone="+47 1" EmailAddress="ann@example.com"/>
</TYTSheet>)";

}  // namespace

// RC4 is symmetric, so the same call enciphers and deciphers.
QByteArray RC4(const QByteArray& AKey, const QByteArray& AData) {
  return RC4::RC4Crypt(AKey, AData);
}

QByteArray MakeInfoFile(const QByteArray& AText) {
  uLongf size = compressBound(uLong(AText.size()));
  QByteArray packed(qsizetype(size), '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                      reinterpret_cast<const Bytef*>(AText.constData()), uLong(AText.size()),
                      Z_DEFAULT_COMPRESSION),
            Z_OK);
  // compress2 has replaced the worst-case bound in size with the real length; without the cut, the
  // unused zero bytes would be enciphered into the file too.
  packed.resize(qsizetype(size));
  return RC4(kInfoKey, packed);
}

QByteArray ReadInfoText(const QByteArray& AFile) {
  const QByteArray packed = RC4(kInfoKey, AFile);
  z_stream stream{};
  EXPECT_EQ(inflateInit(&stream), Z_OK);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
  stream.avail_in = uInt(packed.size());
  QByteArray text;
  char chunk[4096];
  int rc = Z_OK;
  // The inflated length is not stored, so the text is collected in pieces: 5000 bytes come as 4096
  // and then 904. A stream that is cut short or damaged ends the loop with another code than
  // Z_STREAM_END, which fails the check below.
  while (rc == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    rc = inflate(&stream, Z_NO_FLUSH);
    text.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
  }
  inflateEnd(&stream);
  EXPECT_EQ(rc, Z_STREAM_END);
  return text;
}

QByteArray Make2999(const TFile2999& AFile) {
  QByteArray out;
  AppendInt(out, 0);
  AppendInt(out, AFile.Mark);
  AppendInt(out, 0);
  // Count is independent of the chunks and summaries really written, which lets a test claim more
  // sheets than the file holds.
  AppendInt(out, qint32(AFile.Count < 0 ? qint64(AFile.Chunks.size()) : AFile.Count));
  QByteArray check(24, '\0');
  qint32 sum = 0;
  for (int i = 0; i < 20; ++i) {
    check[i] = char(37 * i + 11);  // any bytes; their sum is what counts
    // Bytes are summed as unsigned; where char is signed, those above 127 would otherwise count as
    // negative. The twenty bytes here add up to 2386.
    sum += quint8(check[i]);
  }
  // The sum fills the last four of the 24 bytes and is not part of itself. With CheckError 1 it is
  // written as 2387 and no longer matches.
  qToLittleEndian(sum + AFile.CheckError, check.data() + 20);
  out += RC4(kOldFormatKey, check);
  for (const TSummary& summary : AFile.Summaries) {
    // Zero-filled, so bytes no field covers decipher to zero. Records begin at file offset 40,
    // after 16 plain header bytes and the check block.
    QByteArray record(472, '\0');
    PutDouble(record, 8, summary.ModifyTime);
    PutShortString(record, 16, summary.Voyage);
    PutShortString(record, 117, summary.MV);
    PutShortString(record, 218, summary.Account);
    PutShortString(record, 319, summary.Cargo);
    PutDouble(record, 424, summary.Quantity);
    PutDouble(record, 448, summary.Hire);
    PutDouble(record, 456, summary.CBase);
    PutDouble(record, 464, summary.Profit);
    out += RC4(kOldFormatKey, record);
  }
  for (const QByteArray& chunk : AFile.Chunks) {
    // The length stays plain and only the chunk's bytes are enciphered, so a test can overwrite
    // the length directly. An empty chunk is just a zero length.
    AppendInt(out, qint32(chunk.size()));
    out += chunk.isEmpty() ? chunk : RC4(kOldFormatKey, chunk);
  }
  return out;
}

QDomDocument DefaultSheet() {
  QDomDocument document;
  EXPECT_TRUE(document.setContent(QByteArray(kDefaultSheet)));
  return document;
}

QString SheetText(const QDomDocument& ASheet) { return ASheet.toString(1); }

// First in document order: "TYTCargoBT" in the default sheet gives the Loading entry, never the
// Discharging one. The element shares its node with the document, so changing it changes the
// document despite the const reference.
QDomElement Find(const QDomDocument& ADocument, const QString& ATag) {
  const QDomElement element = ADocument.elementsByTagName(ATag).item(0).toElement();
  EXPECT_FALSE(element.isNull()) << ATag.toStdString();
  return element;
}

void SetAttribute(QDomDocument& ADocument, const QString& ATag, const QString& AName,
                  const QString& AValue) {
  Find(ADocument, ATag).setAttribute(AName, AValue);
}

// Takes the element out with everything below it; a second call with the same tag then hits the
// next such element.
void Remove(QDomDocument& ADocument, const QString& ATag) {
  QDomElement element = Find(ADocument, ATag);
  element.parentNode().removeChild(element);
}

void Append(QDomDocument& ADocument, const QString& AParentTag, const QString& ATag,
            const QStringList& AAttributes) {
  QDomElement element = ADocument.createElement(ATag);
  // Stops before an unpaired last entry, so a name without a value is ignored.
  for (qsizetype i = 0; i + 1 < AAttributes.size(); i += 2)
    element.setAttribute(AAttributes[i], AAttributes[i + 1]);
  Find(ADocument, AParentTag).appendChild(element);
}

}  // namespace tmxmltest
