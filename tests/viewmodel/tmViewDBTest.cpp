/*
 * Checks the XML form of view flags on three levels: the dictionary that parses and writes it, the
 * view DB that opens and saves one record's text, and the item view DB that reads and writes flag
 * records for many texts. Text goes through a dictionary into typed values and back, and Save or
 * SetItem puts the result into the record's text. Failures are reported through the shared
 * GlobalError record, so tests that check it clear it or set it first. The small classes here
 * supply the record text and the attribute mapping that the base classes ask for.
 */
#include "common/runtime/tmError.h"
#include "viewmodel/tmViewDB.h"
#include "viewmodel/tmViewDBDictionary.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Sets Qt's default locale for the length of a scope. The destructor puts the C locale back, not
// the one that was set before, so nested scopes do not unwind step by step.
class ScopedLocale {
 public:
  explicit ScopedLocale(const QLocale& ALocale) { QLocale::setDefault(ALocale); }
  ~ScopedLocale() { QLocale::setDefault(QLocale::c()); }
};

// Keeps the record's text in a plain member, so a test can plant a text before Open and look at
// what Save wrote.
class RecordViewDB : public TtmViewDB {
 public:
  QString Text;

 protected:
  QString GetViewProperty() override { return Text; }
  void SetViewProperty(const QString& AText) override { Text = AText; }
};

struct LoadCase {
  const char* name;
  QString text;
  bool loads;
  const char* error;  // the error record's text after a failed load
};

TEST(ViewDBDictionaryTest, LoadAcceptsOnlyTheForm) {
  // Root flags must be Boolean texts: TRUE and 0 are accepted, yes is not. The root name is
  // matched with its case, and a wrong root gives a message worded differently from the one for
  // malformed text, so the two must not be swapped.
  const LoadCase cases[] = {
      {"empty text fails quietly", "", false, ""},
      {"other case of the root", "<viewdb/>", false, "Fail to parse ViewDB Xml"},
      {"malformed", "<ViewDB><Cargo></ViewDB>", false, "Failed to parse ViewDB Xml"},
      {"flag yes", "<ViewDB Loaded=\"yes\"/>", false, "Failed to parse ViewDB Xml"},
      {"repeated element", "<ViewDB><Port A=\"1\"/><Port B=\"2\"/></ViewDB>", false,
       "Failed to parse ViewDB Xml"},
      {"flag TRUE", "<ViewDB Loaded=\"TRUE\"/>", true, ""},
      {"declaration and numbers", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                  "<ViewDB Loaded=\"0\"><Port Exist=\"True\"/></ViewDB>",
       true, ""},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalError.Clear();
    TtmViewDBDictionary dictionary;
    EXPECT_EQ(dictionary.LoadXml(c.text), c.loads);
    EXPECT_EQ(GlobalError.GetMessage(), QString::fromLatin1(c.error));
    // A quiet failure must leave the error record without an error, not just with an empty
    // message.
    if (!c.loads && QString(c.error).isEmpty()) {
      EXPECT_FALSE(GlobalError.IsError());
    }
  }
  TtmViewDBDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadXml("<ViewDB Loaded=\"TRUE\" Old=\"0\"><Port Exist=\"x\"/></ViewDB>"));
  EXPECT_TRUE(dictionary.RootFlags().value("Loaded"));
  // The fallback passed here is true, so false can only have been read from the text's 0.
  EXPECT_FALSE(dictionary.RootFlags().value("Old", true));
  EXPECT_TRUE(dictionary.IsExist("Port", "Exist"));
}

// The return value of a typed read says whether the attribute exists, not whether its text fits
// the type. A missing attribute leaves the caller's variable alone; an unfit text gives false or
// 0.
TEST(ViewDBDictionaryTest, TypedReadsKeepDefaultsForMissingAttributes) {
  TtmViewDBDictionary dictionary;
  dictionary.SetAsString("Operation", "ExistCEV", "abc");
  bool flag = true;
  EXPECT_TRUE(dictionary.GetAsBoolean("Operation", "ExistCEV", flag));
  EXPECT_FALSE(flag);  // the attribute exists but is no Boolean text
  std::int32_t number = 77;
  EXPECT_FALSE(dictionary.GetAsInteger("Operation", "Missing", number));
  EXPECT_EQ(number, 77);
  // A missing element counts like a missing attribute, and number still holds 77 after this call.
  EXPECT_FALSE(dictionary.GetAsInteger("Nowhere", "ExistCEV", number));
  EXPECT_TRUE(dictionary.GetAsInteger("Operation", "ExistCEV", number));
  EXPECT_EQ(number, 0);

  dictionary.SetAsInteger("Undo", "GridView", -3);
  EXPECT_TRUE(dictionary.GetAsInteger("Undo", "GridView", number));
  EXPECT_EQ(number, -3);
  dictionary.SetAsString("Undo", "UndoHint", "first");
  dictionary.SetAsString("Undo", "UndoHint", "second");
  QString hint;
  EXPECT_TRUE(dictionary.GetAsString("Undo", "UndoHint", hint));
  EXPECT_EQ(hint, "second");
  // GridView and UndoHint: the second write of the hint replaced the first and added no entry.
  EXPECT_EQ(dictionary.Entries().value("Undo").size(), 2);
}

TEST(ViewDBDictionaryTest, SaveThenLoadGivesTheSameMaps) {
  TtmViewDBDictionary written;
  written.SetRootFlag("IsLoaded", true);
  written.SetRootFlag("IsReadOnly", false);
  written.SetAsBoolean("Result", "ExistHireDay", true);
  // Angle brackets, the ampersand and quotes have a meaning in XML, so they must be escaped on
  // saving and restored on loading.
  written.SetAsString("Undo", "UndoHint", "Cargo <1> & \"2\"");
  written.SetAsFloat("Bunker", "Price", -0.125);
  written.SetAsString("Empty", "x", "y");
  written.SetAsString("Empty2", "a", "b");
  TtmViewDBDictionary read;
  ASSERT_TRUE(read.LoadXml(written.SaveXml()));
  EXPECT_EQ(read.RootFlags(), written.RootFlags());
  EXPECT_EQ(read.Entries(), written.Entries());
}

TEST(ViewDBDictionaryTest, FloatsAreWrittenWithADotUnderAnyLocale) {
  // German writes decimals with a comma, so a conversion that followed the default locale would
  // give 12,5. It must be set before the first float is written.
  ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
  TtmViewDBDictionary dictionary;
  dictionary.SetAsFloat("Bunker", "Price", 12.5);
  QString text;
  dictionary.GetAsString("Bunker", "Price", text);
  EXPECT_EQ(text, "12.5");
  double value = 0;
  EXPECT_TRUE(dictionary.GetAsFloat("Bunker", "Price", value));
  EXPECT_DOUBLE_EQ(value, 12.5);
  // A text written by the user's separator still reads.
  dictionary.SetAsString("Bunker", "Old", "12,5");
  EXPECT_TRUE(dictionary.GetAsFloat("Bunker", "Old", value));
  EXPECT_DOUBLE_EQ(value, 12.5);
  dictionary.SetAsFloat("Bunker", "Third", 1.0 / 3.0);  // 15 significant digits
  dictionary.GetAsString("Bunker", "Third", text);
  EXPECT_EQ(text, "0.333333333333333");
}

TEST(ViewDBTest, EmptyRecordOpensEmptyAndSavesABareRoot) {
  RecordViewDB db;
  // An error left by earlier work must not make Open fail.
  GlobalError.SetError(TtmeErrorCode::tmeEcUnknown, TtmeErrorLevel::tmeElError, "earlier");
  ASSERT_TRUE(db.Open(true));
  EXPECT_TRUE(db.IsOpened());
  EXPECT_TRUE(db.Dictionary()->Entries().isEmpty());
  ASSERT_TRUE(db.Save());
  TtmViewDBDictionary check;
  ASSERT_TRUE(check.LoadXml(db.Text));
  EXPECT_TRUE(check.RootFlags().isEmpty());
  EXPECT_TRUE(check.Entries().isEmpty());
  EXPECT_TRUE(db.Text.contains("<ViewDB/>"));
  EXPECT_TRUE(db.IsOpened());  // Save keeps it open
}

// Open(false) refuses an unreadable text and reports it. Open(true) takes the same text as an
// empty record and clears the error, and it works on an object whose previous Open failed.
TEST(ViewDBTest, UnreadableTextOpensOnlyWhenCreating) {
  RecordViewDB db;
  db.Text = "<viewdb/>";
  EXPECT_FALSE(db.Open(false));
  EXPECT_FALSE(db.IsOpened());
  EXPECT_EQ(GlobalError.GetMessage(), "Fail to parse ViewDB Xml");
  EXPECT_TRUE(db.Open(true));
  EXPECT_FALSE(GlobalError.IsError());  // cleared
  EXPECT_TRUE(db.IsOpened());
}

TEST(ViewDBTest, SaveWhileClosedFails) {
  RecordViewDB db;
  db.Text = "<ViewDB><Port Exist=\"True\"/></ViewDB>";
  // Save without Open must fail before it touches the text; otherwise an empty dictionary would
  // overwrite the stored flags.
  EXPECT_FALSE(db.Save());
  EXPECT_EQ(GlobalError.GetMessage(), "ViewDB is not opened.");
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  ASSERT_TRUE(db.Open(false));
  EXPECT_TRUE(db.Dictionary()->IsExist("Port"));
  db.Close();
  EXPECT_TRUE(db.Dictionary()->Entries().isEmpty());  // a closed view DB holds nothing
  // Neither the failed Save nor Close has written anything: the text changes only through a Save
  // while open.
  EXPECT_EQ(db.Text, "<ViewDB><Port Exist=\"True\"/></ViewDB>");

  // The dummy has no text to offer, yet it follows the same cycle and opens even when not asked to
  // create.
  TtmDummyViewDB dummy;
  EXPECT_TRUE(dummy.Open(false));
  EXPECT_TRUE(dummy.IsOpened());
  EXPECT_TRUE(dummy.Save());
  dummy.Close();
  EXPECT_FALSE(dummy.IsOpened());
}

struct PortFlags {
  bool ExistRate = false;
  bool ExistCharge = false;
};

// Maps the two flags to attributes of the Port element; the base class supplies the dictionary and
// decides when each method is called. GetAsBoolean leaves a member alone if its attribute is
// missing, so resetting stale flags is not done here.
class PortFlagsViewDB : public TtmItemViewDB<PortFlags> {
 protected:
  void LoadItem(const TtmViewDBDictionary& ADictionary, PortFlags& AItem) override {
    ADictionary.GetAsBoolean("Port", "ExistRate", AItem.ExistRate);
    ADictionary.GetAsBoolean("Port", "ExistCharge", AItem.ExistCharge);
  }
  void SaveItem(TtmViewDBDictionary& ADictionary, const PortFlags& AItem) override {
    ADictionary.SetAsBoolean("Port", "ExistRate", AItem.ExistRate);
    ADictionary.SetAsBoolean("Port", "ExistCharge", AItem.ExistCharge);
  }
};

TEST(ItemViewDBTest, ItemRoundTripKeepsOtherElementsWithAKeptConnection) {
  PortFlagsViewDB db;
  PortFlags flags{true, true};
  db.GetItem("", false, flags);
  EXPECT_FALSE(flags.ExistRate);  // an empty text is the empty record
  EXPECT_FALSE(db.IsOpened());

  QString text = "<ViewDB><Other Keep=\"1\"/></ViewDB>";
  // Passing true leaves the view DB open with the whole text in its dictionary, ready for the
  // SetItem that must follow on the same text.
  db.GetItem(text, true, flags);
  EXPECT_TRUE(db.IsOpened());
  flags.ExistRate = true;
  // Writes into the kept dictionary, so the Other element survives, and then closes the view DB.
  db.SetItem(text, flags);
  EXPECT_FALSE(db.IsOpened());
  TtmViewDBDictionary check;
  ASSERT_TRUE(check.LoadXml(text));
  EXPECT_TRUE(check.IsExist("Other", "Keep"));
  PortFlags back;
  db.GetItem(text, false, back);
  EXPECT_TRUE(back.ExistRate);
  EXPECT_FALSE(back.ExistCharge);
}

// Rows are built again and again from the same texts: a text read before gives its
// record without being parsed again, a changed text is read afresh, and a read from the
// store behaves as a read from the text (the kept connection ends, an unreadable text
// clears the error record).
class CountingPortFlagsViewDB : public PortFlagsViewDB {
 public:
  // Counts the calls of LoadItem. A record given from the store does not get there, so the count
  // equals the number of texts parsed.
  int Loads = 0;

 protected:
  void LoadItem(const TtmViewDBDictionary& ADictionary, PortFlags& AItem) override {
    ++Loads;
    PortFlagsViewDB::LoadItem(ADictionary, AItem);
  }
};

TEST(ItemViewDBTest, ATextIsParsedOnceAndEveryReadStaysRight) {
  CountingPortFlagsViewDB db;
  const QString rate = "<ViewDB><Port ExistRate=\"True\"/></ViewDB>";
  const QString charge = "<ViewDB><Port ExistCharge=\"True\"/></ViewDB>";
  struct Read {
    QString text;
    bool rate;
    bool charge;
    int loads;  // parses so far
  };
  // The first two reads parse one text each and the count stays at 2 while the texts alternate, so
  // the store must hold more than the last text read.
  const Read reads[] = {
      {rate, true, false, 1}, {charge, false, true, 2}, {rate, true, false, 2},
      {charge, false, true, 2}, {rate, true, false, 2},
  };
  for (const Read& r : reads) {
    // Each flag starts as the opposite of what is expected, so every read has to write both
    // members, including the reads that skip parsing.
    PortFlags flags{!r.rate, !r.charge};
    db.GetItem(r.text, false, flags);
    EXPECT_EQ(flags.ExistRate, r.rate) << r.text.toStdString();
    EXPECT_EQ(flags.ExistCharge, r.charge) << r.text.toStdString();
    EXPECT_EQ(db.Loads, r.loads) << r.text.toStdString();
  }

  // A written text is another text: read afresh.
  QString changed = rate;
  // The text had only ExistRate; the write turns it into a text with ExistCharge true instead.
  // Reading that one raises the count from 2 to 3.
  db.SetItem(changed, PortFlags{false, true});
  PortFlags flags;
  db.GetItem(changed, false, flags);
  EXPECT_FALSE(flags.ExistRate);
  EXPECT_TRUE(flags.ExistCharge);
  EXPECT_EQ(db.Loads, 3);

  // A read from the store ends a kept connection as a read from the text does: the
  // next write works on its own text, not on the kept one's elements.
  db.GetItem("<ViewDB><Other Keep=\"1\"/></ViewDB>", true, flags);
  ASSERT_TRUE(db.IsOpened());
  // This text was parsed in the loop above, so the record comes from the store, and the view DB
  // opened by the previous read must still be closed.
  db.GetItem(rate, false, flags);
  EXPECT_FALSE(db.IsOpened());
  QString written = rate;
  db.SetItem(written, PortFlags{true, true});
  TtmViewDBDictionary check;
  ASSERT_TRUE(check.LoadXml(written));
  EXPECT_FALSE(check.IsExist("Other"));
  EXPECT_TRUE(check.IsExist("Port", "ExistCharge"));

  // An unreadable text clears the error record at every read, parsed or not.
  for (int i = 0; i < 2; ++i) {
    // An error is planted in both rounds, so the second read has to clear it again even if the bad
    // text is already known.
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError, "earlier");
    PortFlags bad{true, true};
    db.GetItem("<ViewDB><Port></ViewDB>", false, bad);
    EXPECT_FALSE(bad.ExistRate);
    EXPECT_FALSE(GlobalError.IsError()) << i;
  }
}

}  // namespace
