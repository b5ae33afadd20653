// The service's replies read in one streaming pass, in forms the development double
// does not write: blanks and line breaks between elements, comments, a vessel
// document in a CDATA section or cut by a comment, a chart whose first child is a
// comment, and the share code in the forms a reply may carry it.

#include "tmVLSTestSupport.h"

#include "common/types/tmDateTime.h"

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

}  // namespace vlsreplystreamtest
