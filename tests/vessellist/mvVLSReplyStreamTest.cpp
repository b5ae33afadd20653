// The service's replies read in one streaming pass, in forms the development double
// does not write: blanks and line breaks between elements, comments, a vessel
// document in a CDATA section or cut by a comment, a chart whose first child is a
// comment, and the share code in the forms a reply may carry it. The caps of the
// vessel-list replies: wide enough for a whole list, still holding against a bomb.

#include "tmVLSTestSupport.h"

#include "common/crypto/aes256.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/types/tmDateTime.h"
#include "online/network/mvCommunicator.h"
#include "tmHeapPeak.h"
#include "tmHostileInput.h"
#include "vessellist/mvVesselInput.h"

#include <gtest/gtest.h>

namespace vlsreplystreamtest {

using tmvlstest::TClientRig;
using tmvlstest::TRecordingUI;

// The Base64 of a vessel's document, split in two at the middle.
struct TBody {
  QString First;
  QString Second;
};

TBody Body(const TmvVesselData& AVessel) {
  const QString base64 = QString::fromLatin1(mvUtils::EncodeBase64UTF8(TmvVLS::VesselDataToXML(AVessel)));
  return {base64.left(base64.size() / 2), base64.mid(base64.size() / 2)};
}

// A reply of changed vessels with one own chart whose body is given as it stands.
QString ModifiedReply(const QString& ABody) {
  return QStringLiteral("<?xml version=\"1.0\"?>\n<reply code=\"100\" message=\"\">\n  <!-- changes -->\n"
                        "  <VesselCharts userID=\"hana\" userName=\"SGFuYQ==\" phone=\"\" email=\"h@x\">\n"
                        "    <VesselChart vesselID=\"7\" deleted=\"false\" vesselName=\"QQ==\" created=\"0\" "
                        "modified=\"1700000000\" shared=\"true\">%1</VesselChart>\n  </VesselCharts>\n</reply>\n")
      .arg(ABody);
}

TEST(VLSReplyStream, AVesselDocumentReadsInEachFormAReplyMayGiveIt) {
  TmvVesselData vessel = tmvlstest::Vessel(7, "A");
  vessel.DWT = 52300.5;
  const TBody body = Body(vessel);
  struct Case {
    const char* Name;
    QString Body;
  };
  const Case cases[] = {
      {"a text", body.First + body.Second},
      {"a body element among blanks", QStringLiteral("\n      <XMLBody>%1</XMLBody>\n    ").arg(body.First + body.Second)},
      {"a CDATA section", QStringLiteral("<![CDATA[%1]]>").arg(body.First + body.Second)},
      {"a body element cut by a comment",
       QStringLiteral("<XMLBody>%1<!-- cut -->%2</XMLBody>").arg(body.First, body.Second)},
      {"a body element with line breaks", QStringLiteral("<XMLBody>%1\r\n%2</XMLBody>").arg(body.First, body.Second)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TRecordingUI ui;
    TClientRig rig;
    rig.Script({ModifiedReply(c.Body)});
    ASSERT_TRUE(rig.VLS.LoadFromServerForVesselList());
    ASSERT_EQ(rig.VLS.VesselCount(), 1);
    const TmvVesselData& read = *rig.VLS.GetVesselByIndex(0);
    EXPECT_EQ(read.ID, 7);
    EXPECT_EQ(read.MV, "A");
    EXPECT_EQ(read.DWT, 52300.5);
    EXPECT_EQ(read.UserName, "Hana");  // "SGFuYQ==" is "Hana"
    EXPECT_TRUE(read.Shared);
    EXPECT_EQ(tmDateTime::DateTimeToUnix(read.Modified), 1700000000);
    EXPECT_TRUE(ui.Boxes.isEmpty());
  }

  // A chart whose first child is a comment carries no document: the reply is
  // damaged and the list stays empty.
  TRecordingUI ui;
  TClientRig rig;
  rig.Script({ModifiedReply(QStringLiteral("<!-- none -->%1").arg(body.First + body.Second))});
  EXPECT_FALSE(rig.VLS.LoadFromServerForVesselList());
  EXPECT_EQ(rig.VLS.VesselCount(), 0);
  EXPECT_TRUE(ui.Texts().contains(QLatin1String(TmvCommunicator::kDamagedMessage))) << ui.Texts().join('|').toStdString();
}

TEST(VLSReplyStream, TheShareCodeIsTheTextOfTheFirstChild) {
  struct Case {
    const char* Name;
    const char* Reply;
    const char* Code;
  };
  const Case cases[] = {
      {"a text", "<reply code=\"100\" message=\"\"><Sharing>K7Q2</Sharing></reply>", "K7Q2"},
      {"blanks around the element", "<reply code=\"100\" message=\"\">\n  <Sharing>K7Q2</Sharing>\n</reply>", "K7Q2"},
      {"a CDATA section", "<reply code=\"100\" message=\"\"><Sharing><![CDATA[K7Q2]]></Sharing></reply>", "K7Q2"},
      {"a child element's whole text", "<reply code=\"100\" message=\"\"><Sharing><c>K7<b>Q2</b></c>x</Sharing></reply>",
       "K7Q2"},
      {"only the first text", "<reply code=\"100\" message=\"\"><Sharing>K7<!-- c -->Q2</Sharing></reply>", "K7"},
      {"a comment before the element", "<reply code=\"100\" message=\"\"><!-- c --><Sharing>K7Q2</Sharing></reply>", ""},
      {"another element first", "<reply code=\"100\" message=\"\"><Other/><Sharing>K7Q2</Sharing></reply>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TClientRig rig;
    rig.Script({QString::fromLatin1(c.Reply)});
    EXPECT_EQ(rig.VLS.ShareVesselForEMail(0), QString::fromLatin1(c.Code));
  }
}

// A vessel-list reply past its inflate cap (64 MiB) is refused before the output
// passes the cap, and so is one with more nodes than its cap (400,000); a reply past
// the distance service's cap is still refused as a distance reply. (A whole list of
// ten thousand vessels passing the vessel-list caps: the loopback test.)
TEST(VLSReplyStream, TheVesselReplyCapsHoldAgainstABombAndTooManyNodes) {
  constexpr qint64 kMiB = 1024 * 1024;
  using tmBoundedInput::TtmeInputKind;
  // The envelope around a stream that is already compressed.
  const auto envelope = [](const QByteArray& AStream) {
    QByteArray cipher;
    EXPECT_TRUE(aes256::AES256CBCEncrypt(
        cipher, AStream, tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkServiceAESKey),
        tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkServiceAESIV)));
    return cipher.toBase64();
  };
  const QByteArray head = "<reply code=\"100\" message=\"\"><VesselCharts>";
  struct Case {
    const char* Name;
    qint64 Bytes;
    TtmeInputKind Kind;
    const char* Reason;
  };
  const Case cases[] = {
      {"20 MiB as a distance reply", 20 * kMiB, TtmeInputKind::ikServiceReply,
       "The data inflates to more than 16 MiB."},
      // The largest list's cap: 50,000 x 6,144 + 65,536 bytes.
      {"300 MiB as a vessel-list reply", 300 * kMiB, TtmeInputKind::ikVesselReply,
       "The data inflates to more than 307265536 bytes."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QByteArray body = envelope(tmtest::ZlibBomb(c.Bytes, head, ' '));
    ASSERT_LT(body.size(), 600 * 1024);
    QString plain;
    QString reason;
    bool ok = true;
    const qint64 peak = tmtest::PeakHeapDuring([&] { ok = TmvCommunicator::UnwrapReply(body, plain, &reason, c.Kind); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(plain.isEmpty());
    EXPECT_EQ(reason, QLatin1String(c.Reason));
    // A size passed, not damage.
    EXPECT_TRUE(tmBoundedInput::IsOverCap(reason));
    // The inflated bytes never passed the cap.
    if (peak >= 0) {
      EXPECT_LE(peak, tmBoundedInput::InflateLimit(c.Kind).MaxBytes + kMiB);
    }
  }

  // Nodes: the root, the section and 40,000 charts of 11 nodes each (2 + 440,000)
  // pass the cap of 401,024 before the charts pass the largest list's count.
  TmvReplyElement root;
  QString error;
  int charts = 0;
  EXPECT_FALSE(mvVesselInput::ReadVesselReply(
      QStringLiteral("<reply code=\"100\"><VesselCharts>%1</VesselCharts></reply>")
          .arg(QStringLiteral("<VesselChart>%1</VesselChart>").arg(QStringLiteral("<a/>").repeated(10)).repeated(40000)),
      root, &error, &charts));
  EXPECT_TRUE(error.contains(QLatin1String("more than 401024 nodes"))) << error.toStdString();
  EXPECT_TRUE(tmBoundedInput::IsOverCap(error));
  EXPECT_LT(charts, 40000);
  // Charts: 50,001 in one section are past the largest list (1 + 1 + 50,001 nodes
  // are far below the node cap).
  EXPECT_FALSE(mvVesselInput::ReadVesselReply(
      QStringLiteral("<reply code=\"100\"><VesselCharts>%1</VesselCharts></reply>")
          .arg(QStringLiteral("<VesselChart/>").repeated(50001)),
      root, &error, &charts));
  EXPECT_EQ(error, QStringLiteral("The reply holds more than 50000 vessels."));
  EXPECT_EQ(charts, 50001);
}

}  // namespace vlsreplystreamtest
