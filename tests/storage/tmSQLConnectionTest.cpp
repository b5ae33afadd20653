/*
 * Runs the connection, query and script classes against real database files in a temporary
 * directory. The tests configure a connection through the fixture, connect, fill tables by script
 * and read them back by query, or probe the file from outside. They pin down encryption and its
 * retry, transactions and savepoints, parameter binding, the two fetch modes, and what is left
 * after a failure. Order matters in the set-up: the provider comes before the other options, and
 * the key before the encryption switch.
 */
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLQuery.h"
#include "storage/sqldb/tmSQLScript.h"
#include "storage/sqldb/tmSQLiteApi.h"

#include "tmStorageTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tmstoragetest;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with an empty directory and
// file names may repeat between tests.
class SQLConnection : public ::testing::Test {
 protected:
  QString Path(const QString& AName) const { return dir_.filePath(AName); }

  // A connection configured as the storage layer configures one.
  static void Configure(TtmSQLConnection& AConnection, const QString& APath, bool AEncrypted,
                        bool ACreate, const QByteArray& AKey = WorkBookKey()) {
    // The provider must be named first: without it the Boolean options below are ignored, as
    // ProviderOptionsAreNameAndTextPairs shows.
    AConnection.SetProviderName(QStringLiteral("SQLite"));
    // The key has to be set before SetIsEncryption, which copies it into the provider options; a
    // key set later would not take effect.
    AConnection.SetEncryptionKey(QString::fromUtf8(AKey));
    AConnection.SetIsEncryption(AEncrypted);
    AConnection.SetIsCreateFile(ACreate);
    AConnection.SetFilePath(APath);
  }

  // Counts through the given connection, so rows of its still open transaction are included.
  static qint64 Count(TtmSQLConnection& AConnection, const QString& ATable) {
    TtmSQLQuery query;
    query.SetConnection(&AConnection);
    query.SetSQL(QStringLiteral("SELECT count(*) AS N FROM ") + ATable + QStringLiteral(";"));
    query.Open();
    return query.FieldByName(QStringLiteral("N")).AsLargeInt();
  }

  static void Run(TtmSQLConnection& AConnection, const QString& ASQL) {
    TtmSQLScript script;
    script.SetConnection(&AConnection);
    script.SetSQL(ASQL);
    script.Execute();
  }

  // Deletes the directory with its files when the fixture is destroyed, after the connections
  // local to the test body are gone.
  QTemporaryDir dir_;
};

TEST_F(SQLConnection, LinksSQLCipher) {
  TtmSQLConnection connection;
  Configure(connection, Path("c.db"), false, true);
  connection.Connect();
  TtmSQLQuery query;
  query.SetConnection(&connection);
  query.SetSQL(QStringLiteral("PRAGMA cipher_version;"));
  query.Open();
  ASSERT_FALSE(query.Eof());
  EXPECT_FALSE(query.FieldByName(QStringLiteral("cipher_version")).AsString().isEmpty());
}

TEST_F(SQLConnection, EncryptedFileNeedsTheWorkbookKey) {
  const QString path = Path("book.tmd3");
  {
    // The inner scope and the Disconnect end the writing connection before the raw bytes of the
    // file are read.
    TtmSQLConnection connection;
    Configure(connection, path, true, true);
    connection.Connect();
    Run(connection, QStringLiteral("CREATE TABLE T (A TEXT); INSERT INTO T VALUES ('secret text');"));
    connection.Disconnect();
  }
  const QByteArray bytes = ReadFile(path);
  // An empty or unreadable file would pass the two negative checks below, so a minimum size is
  // demanded first.
  ASSERT_GE(bytes.size(), 512);
  EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
  EXPECT_FALSE(bytes.contains("secret text"));
  // SQLite cannot tell a missing or wrong key from a file that is no database, hence the same code
  // for both; the third probe shows that the file itself is sound.
  EXPECT_EQ(ProbeDatabase(path), SQLITE_NOTADB);
  EXPECT_EQ(ProbeDatabase(path, "another key"), SQLITE_NOTADB);
  EXPECT_EQ(ProbeDatabase(path, WorkBookKey()), SQLITE_OK);

  TtmSQLConnection reopened;
  // Creation is off here, so Connect has to open the file written above and cannot start a new
  // one.
  Configure(reopened, path, true, false);
  reopened.Connect();
  EXPECT_TRUE(reopened.IsEncryption());
  EXPECT_EQ(Count(reopened, QStringLiteral("T")), 1);
}

// The one retry inverts the encryption setting and keeps it afterwards.
TEST_F(SQLConnection, ConnectRetriesOnceWithTheEncryptionInverted) {
  const QString plain = Path("plain.db");
  const QString encrypted = Path("encrypted.db");
  MakeDatabase(plain, {QStringLiteral("CREATE TABLE T (A);"), QStringLiteral("INSERT INTO T VALUES (1);")});
  MakeDatabase(encrypted, {QStringLiteral("CREATE TABLE T (A);")}, WorkBookKey());

  struct Case {
    QString path;
    bool givenEncryption;
    bool expectedAfter;
  };
  // The first and third cases give the wrong setting and need the retry: a plain file given as
  // encrypted ends with encryption off. The second and fourth are right at once and must stay
  // unchanged.
  const Case cases[] = {
      {plain, true, false},
      {plain, false, false},
      {encrypted, false, true},
      {encrypted, true, true},
  };
  for (const Case& c : cases) {
    TtmSQLConnection connection;
    Configure(connection, c.path, c.givenEncryption, false);
    EXPECT_NO_THROW(connection.Connect()) << c.path.toStdString();
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(connection.IsEncryption(), c.expectedAfter) << c.path.toStdString();
    // The retry has to rewrite the provider options too: the key option is filled when encryption
    // ends up on and empty when it ends up off.
    EXPECT_EQ(connection.SpecificOption(QStringLiteral("EncryptionKey")).isEmpty(), !c.expectedAfter);
  }
}

TEST_F(SQLConnection, ConnectFailsWhenNeitherModeOpensTheFile) {
  // Neither attempt can open this file: the configured workbook key is the wrong one, and without
  // a key the content is unreadable.
  const QString encrypted = Path("other-key.db");
  MakeDatabase(encrypted, {QStringLiteral("CREATE TABLE T (A);")}, "another key");
  const QString text = Path("notes.txt");
  // Forty lines of 37 bytes make 1480 bytes, more than the 100-byte SQLite header, so the file is
  // refused for its content and not for being too short.
  WriteFile(text, QByteArray("This is a text file, not a database.\n").repeated(40));

  for (const QString& path : {encrypted, text, Path("missing.db")}) {
    TtmSQLConnection connection;
    Configure(connection, path, true, false);
    EXPECT_THROW(connection.Connect(), TtmSQLException) << path.toStdString();
    EXPECT_FALSE(connection.Connected());
  }
  // With creation off, neither the first attempt nor the retry may leave a new file behind.
  EXPECT_FALSE(QFile::exists(Path("missing.db")));
}

TEST_F(SQLConnection, ProviderOptionsAreNameAndTextPairs) {
  TtmSQLConnection connection;
  // Without the SQLite provider the Boolean options are neither read nor written.
  connection.SetIsEncryption(true);
  connection.SetIsCreateFile(true);
  // The setters above were dropped silently, not kept for later: the option list stays empty.
  EXPECT_FALSE(connection.IsEncryption());
  EXPECT_FALSE(connection.IsCreateFile());
  EXPECT_TRUE(connection.SpecificOptions().isEmpty());

  connection.SetProviderName(QStringLiteral("SQLite"));
  // Naming the provider fills in this default by itself.
  EXPECT_EQ(connection.SpecificOption(QStringLiteral("UseUnicode")), QStringLiteral("True"));
  connection.SetEncryptionKey(QStringLiteral("k1"));
  connection.SetIsEncryption(true);
  // Switching encryption on writes three options together: Direct, the algorithm and the key.
  // Switching it off below resets all three.
  EXPECT_EQ(connection.SpecificOption(QStringLiteral("Direct")), QStringLiteral("True"));
  EXPECT_EQ(connection.SpecificOption(QStringLiteral("EncryptionAlgorithm")), QStringLiteral("leAES256"));
  EXPECT_EQ(connection.SpecificOption(QStringLiteral("EncryptionKey")), QStringLiteral("k1"));
  // A new key takes effect only when the encryption is written again.
  connection.SetEncryptionKey(QStringLiteral("k2"));
  EXPECT_EQ(connection.SpecificOption(QStringLiteral("EncryptionKey")), QStringLiteral("k1"));
  connection.SetIsEncryption(true);
  EXPECT_EQ(connection.SpecificOption(QStringLiteral("EncryptionKey")), QStringLiteral("k2"));
  connection.SetIsEncryption(false);
  EXPECT_EQ(connection.SpecificOption(QStringLiteral("Direct")), QStringLiteral("False"));
  EXPECT_EQ(connection.SpecificOption(QStringLiteral("EncryptionAlgorithm")), QStringLiteral("leDefault"));
  EXPECT_EQ(connection.SpecificOption(QStringLiteral("EncryptionKey")), QString());
  EXPECT_FALSE(connection.IsEncryption());

  EXPECT_FALSE(connection.IsCreateFile());
  connection.SetIsCreateFile(true);
  EXPECT_EQ(connection.SpecificOption(QStringLiteral("ForceCreateDatabase")), QStringLiteral("True"));
  EXPECT_TRUE(connection.IsCreateFile());

  connection.SetFilePath(QStringLiteral("/tmp/a.db"));
  // An empty path is ignored, so the earlier one stays.
  connection.SetFilePath(QString());
  EXPECT_EQ(connection.FilePath(), QStringLiteral("/tmp/a.db"));
}

TEST_F(SQLConnection, EndTransactionFollowsTheConnectionState) {
  TtmSQLConnection connection;
  Configure(connection, Path("t.db"), false, true);
  EXPECT_TRUE(connection.EndTransaction(true, QString()));  // closed: nothing to end
  // On a closed connection a start is refused by the result, without an exception.
  EXPECT_FALSE(connection.StartTransaction());

  connection.Connect();
  Run(connection, QStringLiteral("CREATE TABLE T (A INTEGER);"));
  EXPECT_FALSE(connection.EndTransaction(true, QString()));   // open, no transaction
  EXPECT_FALSE(connection.EndTransaction(false, QString()));

  // Rolling back without a savepoint drops the whole transaction.
  ASSERT_TRUE(connection.StartTransaction());
  // Transactions do not nest: the second start is refused and the first transaction goes on, as
  // the rollback below shows.
  EXPECT_FALSE(connection.StartTransaction());
  Run(connection, QStringLiteral("INSERT INTO T VALUES (1);"));
  // The result tells whether the ending worked, not whether data was committed, so a successful
  // rollback also gives true.
  EXPECT_TRUE(connection.EndTransaction(false, QString()));
  EXPECT_FALSE(connection.InTransaction());
  EXPECT_EQ(Count(connection, QStringLiteral("T")), 0);

  // Rolling back to a savepoint keeps what came before it, and the transaction.
  ASSERT_TRUE(connection.StartTransaction());
  // Row 1 lies before the savepoint and row 2 after it. Rolling back to P1 removes row 2, and the
  // later commit stores row 1 alone.
  Run(connection, QStringLiteral("INSERT INTO T VALUES (1); SAVEPOINT P1; INSERT INTO T VALUES (2);"));
  EXPECT_TRUE(connection.EndTransaction(false, QStringLiteral("P1")));
  EXPECT_TRUE(connection.InTransaction());
  EXPECT_TRUE(connection.EndTransaction(true, QString()));
  EXPECT_EQ(Count(connection, QStringLiteral("T")), 1);
  connection.Disconnect();
  // Reads the file by its path after the connection is closed, so this checks what was really
  // written. A sum of 1 also tells which row survived, which the count cannot.
  EXPECT_EQ(QueryInteger(Path("t.db"), QStringLiteral("SELECT sum(A) FROM T;")), 1);
}

TEST_F(SQLConnection, ScriptStopsAtTheFirstFailingStatementWithTheDatabaseMessage) {
  TtmSQLConnection connection;
  Configure(connection, Path("s.db"), false, true);
  connection.Connect();
  TtmSQLScript script;
  script.SetConnection(&connection);
  // No transaction surrounds the script, so the statements before the failure stay: row 1 is
  // stored, the third statement fails and the fourth is never reached, which gives a count of 1.
  script.SetSQL(QStringLiteral(
      "CREATE TABLE T (A INTEGER);INSERT INTO T VALUES (1) ;\n"
      "INSERT INTO NO_SUCH_TABLE VALUES (2) ; INSERT INTO T VALUES (3) ;"));
  try {
    script.Execute();
    // FAIL returns from the test function, so the handler below sees just the exceptions thrown by
    // the script.
    FAIL() << "the script ran through";
  } catch (const TtmSQLException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("no such table: NO_SUCH_TABLE"));
  }
  EXPECT_EQ(Count(connection, QStringLiteral("T")), 1);

  // The misspelt second statement does not stop the first from running, so syntax is checked as
  // each statement is reached and not for the whole script beforehand. The count goes from 1 to 2.
  script.SetSQL(QStringLiteral("INSERT INTO T VALUES (4); INSRT INTO T VALUES (5);"));
  try {
    script.Execute();
    FAIL() << "the script ran through";
  } catch (const TtmSQLException& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("syntax error"))) << e.what();
  }
  EXPECT_EQ(Count(connection, QStringLiteral("T")), 2);

  script.SetSQL(QString());
  // An empty script does nothing and is no error.
  EXPECT_NO_THROW(script.Execute());
}

TEST_F(SQLConnection, QueryBindsNamedParametersAndReadsFieldsByName) {
  TtmSQLConnection connection;
  Configure(connection, Path("q.db"), true, true);
  connection.Connect();
  Run(connection, QStringLiteral(
      "CREATE TABLE T (ID INTEGER, NAME TEXT, AMOUNT REAL, FLAG BOOLEAN, DATA BLOB, NOTE TEXT);"));

  TtmSQLQuery insert;
  insert.SetConnection(&connection);
  insert.SetSQL(QStringLiteral(
      "INSERT INTO T ( ID , NAME , AMOUNT , FLAG , DATA , NOTE )  VALUES  "
      "(  :ID ,  :NAME ,  :AMOUNT ,  :FLAG ,  :DATA ,  :NOTE )  ;"));
  // The names are taken from the text by SetSQL, before the statement is run, in order of
  // appearance and without the colon.
  EXPECT_EQ(insert.ParamNames(),
            QStringList({"ID", "NAME", "AMOUNT", "FLAG", "DATA", "NOTE"}));
  EXPECT_THROW(insert.ParamByName(QStringLiteral("MISSING")), TtmSQLException);

  // A text that would end the statement if it were pasted into it.
  const QString hostile = QStringLiteral("x'); DROP TABLE T; -- \u00e9\u20ac");
  // The length is given because the data starts with a zero byte, at which a C string would end.
  const QByteArray blob("\x00\x01\xff\x00", 4);
  // The lower-case name finds the parameter written as :ID, so the look-up ignores case.
  insert.ParamByName(QStringLiteral("id")).SetAsInteger(1);
  insert.ParamByName(QStringLiteral("NAME")).SetAsString(hostile);
  // This fraction is nine sixteenths, which a double holds exactly, so a difference on reading
  // would come from the storage and not from rounding.
  insert.ParamByName(QStringLiteral("AMOUNT")).SetAsFloat(1234.5625);
  insert.ParamByName(QStringLiteral("FLAG")).SetAsBoolean(true);
  insert.ParamByName(QStringLiteral("DATA")).SetAsBytes(blob);
  insert.Execute();
  // The same statement again, with values changed and one left unset (NULL).
  insert.ParamByName(QStringLiteral("ID")).SetAsInteger(2);
  insert.ParamByName(QStringLiteral("FLAG")).SetAsBoolean(false);
  // A parameter keeps its value from one run to the next, so the blob of the first row has to be
  // cleared to store NULL. NOTE was never set and is NULL in the first row for that reason.
  insert.ParamByName(QStringLiteral("DATA")).Clear();
  insert.Execute();

  TtmSQLQuery select;
  select.SetConnection(&connection);
  select.SetSQL(QStringLiteral("SELECT ID , NAME , AMOUNT , FLAG , DATA , NOTE FROM T ORDER BY ID ;"));
  select.Open();
  ASSERT_EQ(select.RecordCount(), 2);
  EXPECT_EQ(select.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
  EXPECT_EQ(select.FieldByName(QStringLiteral("name")).AsString(), hostile);
  EXPECT_DOUBLE_EQ(select.FieldByName(QStringLiteral("AMOUNT")).AsFloat(), 1234.5625);
  EXPECT_TRUE(select.FieldByName(QStringLiteral("FLAG")).AsBoolean());
  EXPECT_EQ(select.FieldByName(QStringLiteral("DATA")).AsBytes(), blob);
  EXPECT_TRUE(select.FieldByName(QStringLiteral("NOTE")).IsNull());
  select.Next();
  EXPECT_EQ(select.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
  EXPECT_FALSE(select.FieldByName(QStringLiteral("FLAG")).AsBoolean());
  EXPECT_TRUE(select.FieldByName(QStringLiteral("DATA")).IsNull());
  select.Next();
  EXPECT_TRUE(select.Eof());
  // After the last row there is no current record, so even an existing field name throws.
  EXPECT_THROW(select.FieldByName(QStringLiteral("ID")), TtmSQLException);
  // The query must stand on a row again, otherwise the next check would throw for being at the end
  // and not for the unknown name.
  select.First();
  EXPECT_THROW(select.FieldByName(QStringLiteral("NO_FIELD")), TtmSQLException);
}

TEST_F(SQLConnection, BooleansReadFromNumbersAndWords) {
  TtmSQLConnection connection;
  Configure(connection, Path("b.db"), false, true);
  connection.Connect();
  // Row 1 leaves V out and so gets the column default. The words in rows 2 and 3 stay text in the
  // file, since SQLite cannot turn them into numbers.
  Run(connection, QStringLiteral(
      "CREATE TABLE B (K INTEGER, V BOOLEAN DEFAULT FALSE);"
      "INSERT INTO B (K) VALUES (1);"
      "INSERT INTO B VALUES (2, 'TRUE'), (3, 'false'), (4, 1), (5, 0), (6, NULL), (7, 2.0);"));
  TtmSQLQuery query;
  query.SetConnection(&connection);
  query.SetSQL(QStringLiteral("SELECT K, V FROM B ORDER BY K;"));
  query.Open();
  // In order of K: the default FALSE, 'TRUE', 'false', 1, 0, NULL and 2.0. NULL therefore reads as
  // false, and a number other than zero as true.
  const bool expected[] = {false, true, false, true, false, false, true};
  for (bool value : expected) {
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.FieldByName(QStringLiteral("V")).AsBoolean(), value)
        << query.FieldByName(QStringLiteral("K")).AsInteger();
    query.Next();
  }
}

TEST_F(SQLConnection, TableAndColumnLists) {
  TtmSQLConnection connection;
  Configure(connection, Path("l.db"), false, true);
  // A closed connection gives a null pointer, while an unknown table on an open one gives an empty
  // list, so a caller must test the pointer before using the list.
  EXPECT_EQ(connection.GetTableList(), nullptr);
  EXPECT_EQ(connection.GetFieldList(QStringLiteral("A")), nullptr);
  connection.Connect();
  Run(connection, QStringLiteral(
      "CREATE TABLE B_TABLE (X INTEGER PRIMARY KEY AUTOINCREMENT, Y TEXT);"
      "CREATE TABLE A_TABLE (P, Q, R);"));
  const QStringList* tables = connection.GetTableList();
  ASSERT_NE(tables, nullptr);
  // The names come sorted, not in order of creation. AUTOINCREMENT makes SQLite add its own
  // sqlite_sequence table, which must not be listed.
  EXPECT_EQ(*tables, QStringList({"A_TABLE", "B_TABLE"}));
  const QStringList* fields = connection.GetFieldList(QStringLiteral("A_TABLE"));
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(*fields, QStringList({"P", "Q", "R"}));
  EXPECT_TRUE(connection.GetFieldList(QStringLiteral("NO_TABLE"))->isEmpty());
  connection.Disconnect();
  EXPECT_EQ(connection.GetTableList(), nullptr);
}

// A prepared statement of an earlier open is prepared again after a reconnect.
TEST_F(SQLConnection, QuerySurvivesAReconnect) {
  TtmSQLConnection connection;
  Configure(connection, Path("r.db"), false, true);
  connection.Connect();
  Run(connection, QStringLiteral("CREATE TABLE T (A INTEGER);"));
  TtmSQLQuery insert;
  insert.SetConnection(&connection);
  insert.SetSQL(QStringLiteral("INSERT INTO T VALUES (:A);"));
  insert.ParamByName(QStringLiteral("A")).SetAsInteger(7);
  insert.Execute();
  connection.Disconnect();
  // The prepared statement must not be used once its connection is closed; the call has to end in
  // an exception.
  EXPECT_THROW(insert.Execute(), TtmSQLException);
  connection.Connect();
  // Runs without setting the SQL or the parameter again: the query object keeps both across the
  // reconnect.
  insert.Execute();
  EXPECT_EQ(Count(connection, QStringLiteral("T")), 2);

  TtmSQLQuery two;
  two.SetConnection(&connection);
  two.SetSQL(QStringLiteral("DELETE FROM T; DELETE FROM T;"));
  // A query takes a single statement, unlike a script. The refusal comes before anything is run,
  // since both rows are still there afterwards.
  EXPECT_THROW(two.Execute(), TtmSQLException);
  EXPECT_EQ(Count(connection, QStringLiteral("T")), 2);
}

// The rows read all at once and the rows read one by one (unidirectional) give the same
// values, the literal column look-up finds columns in any order and any case, and the
// empty BLOB reads as a null array, the empty text as an empty, non-null one.
TEST_F(SQLConnection, BothFetchModesReadTheSameCells) {
  TtmSQLConnection connection;
  Configure(connection, Path("m.db"), true, true);
  connection.Connect();
  Run(connection, QStringLiteral(
      "CREATE TABLE M (ID INTEGER, NAME TEXT, AMOUNT REAL, DATA BLOB, NOTE TEXT);"
      "INSERT INTO M VALUES (1, 'abc', 1.5, x'00ff01', NULL);"
      "INSERT INTO M VALUES (2, '', 0.25, x'', '\u00e9');"
      "INSERT INTO M VALUES (3, 'z', -7, NULL, 'n');"));
  for (bool uni : {false, true}) {
    SCOPED_TRACE(uni ? "unidirectional" : "all rows at once");
    TtmSQLQuery query;
    query.SetConnection(&connection);
    query.SetUniDirectional(uni);
    query.SetSQL(QStringLiteral("SELECT ID , NAME , AMOUNT , DATA , NOTE FROM M ORDER BY ID ;"));
    query.Open();
    ASSERT_FALSE(query.Eof());
    // The count covers the rows fetched so far: a unidirectional query has read one row after Open
    // and reaches 3 at the end of the loop below, while the other mode has all 3 at once.
    EXPECT_EQ(query.RecordCount(), uni ? 1 : 3);
    // Out of order and in lower case.
    EXPECT_EQ(QString::fromUtf8(query.CellByName("name").Data, query.CellByName("name").Size),
              QStringLiteral("abc"));
    EXPECT_EQ(query.CellByName("ID").Integer, 1);
    EXPECT_EQ(query.CellByName("AMOUNT").Float, 1.5);
    // The blob starts with a zero byte, so this also checks that the size of the cell is used and
    // not a terminator.
    EXPECT_EQ(query.CellByName("DATA").ToVariant().toByteArray(), QByteArray("\x00\xff\x01", 3));
    EXPECT_EQ(query.CellByName("NOTE").Kind, TtmSQLCell::ckNull);
    EXPECT_THROW(query.CellByName("NO_FIELD"), TtmSQLException);
    query.Next();
    EXPECT_EQ(query.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
    const QString empty = query.FieldByName(QStringLiteral("NAME")).AsString();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(query.FieldByName(QStringLiteral("DATA")).AsBytes().isNull());
    EXPECT_EQ(query.FieldByName(QStringLiteral("NOTE")).AsString(), QStringLiteral("\u00e9"));
    // Back to the first row: a unidirectional query runs its statement again.
    query.First();
    EXPECT_EQ(query.CellByName("ID").Integer, 1);
    int rows = 0;
    for (; !query.Eof(); query.Next()) ++rows;
    // Three rows counted from First prove that the second pass starts at row 1 and leaves none
    // out, also where the statement had to run again.
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_THROW(query.CellByName("ID"), TtmSQLException);
    query.Close();
  }
}

// A statement that failed is run again with new values: the row that broke a constraint
// is not stored, the next one is, and a read that failed half way keeps no row of the
// failed run (in either fetch mode).
TEST_F(SQLConnection, AStatementRunsAgainAfterItFailed) {
  TtmSQLConnection connection;
  Configure(connection, Path("e.db"), true, true);
  connection.Connect();
  Run(connection, QStringLiteral("CREATE TABLE E (ID INTEGER PRIMARY KEY, NAME TEXT NOT NULL);"));
  // The explicit transaction shows that a failed insert undoes just itself: the rows with ID 1 and
  // 2 are both committed at the end.
  ASSERT_TRUE(connection.StartTransaction());
  TtmSQLQuery insert;
  insert.SetConnection(&connection);
  insert.SetSQL(QStringLiteral("INSERT INTO E ( ID , NAME ) VALUES ( :ID , :NAME ) ;"));
  insert.ParamByName("ID").SetAsInteger(1);
  insert.ParamByName("NAME").SetAsString(QStringLiteral("a"));
  insert.Execute();
  // The same key again: the primary key refuses it.
  insert.ParamByName("NAME").SetAsString(QStringLiteral("b"));
  EXPECT_THROW(insert.Execute(), TtmSQLException);
  // Without a new ID the parameter would still hold 1 and the insert would fail again.
  insert.ParamByName("ID").SetAsInteger(2);
  insert.ParamByName("NAME").SetAsString(QStringLiteral("c"));
  insert.Execute();
  ASSERT_TRUE(connection.EndTransaction(true, QString()));

  // abs() of the smallest 64-bit integer has no value: the read fails at that row (ID 3).
  Run(connection, QStringLiteral("INSERT INTO E VALUES (3, '-9223372036854775808');"));
  for (bool uni : {false, true}) {
    SCOPED_TRACE(uni ? "unidirectional" : "all rows at once");
    TtmSQLQuery select;
    select.SetConnection(&connection);
    select.SetUniDirectional(uni);
    // The names 'a' and 'c' cast to 0, so abs works for the first two rows and fails only for the
    // third.
    select.SetSQL(QStringLiteral(
        "SELECT ID , NAME , abs ( CAST ( NAME AS INTEGER ) ) AS V FROM E "
        "WHERE ID <= :LAST ORDER BY ID ;"));
    select.ParamByName("LAST").SetAsInteger(3);
    // The failure shows at different calls: a unidirectional query meets row 3 at its second Next,
    // while the other mode reads all rows in Open and fails there.
    if (uni) {
      select.Open();
      ASSERT_FALSE(select.Eof());
      select.Next();  // ID 2
      EXPECT_THROW(select.Next(), TtmSQLException);
    } else {
      EXPECT_THROW(select.Open(), TtmSQLException);
    }
    // After the failure the query stands at its end in both modes, although rows 1 and 2 could be
    // read.
    EXPECT_TRUE(select.Eof());
    // The limit of 2 leaves out the failing row, so the same statement can now run to its end.
    // Names or a count kept from the failed run would show in the checks below.
    select.ParamByName("LAST").SetAsInteger(2);
    select.Open();
    QStringList names;
    for (; !select.Eof(); select.Next())
      names << select.FieldByName(QStringLiteral("NAME")).AsString();
    EXPECT_EQ(names, QStringList({"a", "c"}));
    EXPECT_EQ(select.RecordCount(), 2);
  }
}

}  // namespace
