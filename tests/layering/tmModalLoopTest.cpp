// The modal windows of src/: every one is shown through the one modal entry,
// TtmModalBackend::Execute, which takes the program's stay-on-top windows down
// around it and is the only code that runs a dialog's modal loop. The scan
// lists the modal call sites (every call of the entry) and every other way of
// running a modal window that the toolkit offers: a dialog's exec() (a loop of
// its own, except a QEventLoop's, a drag's or a pop-up menu's), QDialog::open()
// (window-modal without a loop) and the static convenience dialogs
// (QMessageBox::warning, QFileDialog::getOpenFileName, ...). Each of those
// outside the modal entry's own file is a modal window that would go around
// the entry, and the scan names it. It also lists where the stay-on-top step
// (TtmModalTopMost) is taken: in the entry alone, so that every call site of
// the entry takes it and none takes it twice.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// The file of the modal entry, below src/: the one place a modal loop runs.
const QString kModalEntryFile = QStringLiteral("common/widgets/tmModalBackend.cpp");

struct TModalScan {
  int Files = 0;
  QStringList CallSites;  // "file:line" of each call of the modal entry
  QStringList Scopes;     // "file:line" of each stay-on-top step made (TtmModalTopMost)
  QStringList Bypasses;   // "file:line: what" of each modal window shown around it
};

// The text with comments and the contents of string and character literals
// blanked out (kept as spaces, so that line numbers stay).
QString ModalCode(const QString& AText) {
  QString code = AText;
  enum { Code, Line, Block, String, Char } state = Code;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    const QChar next = i + 1 < code.size() ? code[i + 1] : QChar();
    switch (state) {
      case Code:
        if (c == '"' && i > 0 && code[i - 1] == 'R') {
          // A raw string: R"delimiter( ... )delimiter".
          const qsizetype open = code.indexOf(QLatin1Char('('), i);
          const QString close = QLatin1Char(')') + code.mid(i + 1, open - i - 1) + QLatin1Char('"');
          const qsizetype end = open < 0 ? -1 : code.indexOf(close, open);
          const qsizetype last = end < 0 ? code.size() : end + close.size();
          for (qsizetype k = i + 1; k < last - 1; ++k) {
            if (code[k] != '\n') code[k] = ' ';
          }
          i = last - 1;
          continue;
        }
        if (c == '/' && next == '/') state = Line;
        else if (c == '/' && next == '*') state = Block;
        else if (c == '"') state = String;
        else if (c == '\'' && !(i > 0 && code[i - 1].isLetterOrNumber())) state = Char;  // not 100'000
        else continue;
        if (state == Line || state == Block) code[i] = ' ';
        break;
      case Line:
        if (c == '\n') state = Code;
        else code[i] = ' ';
        break;
      case Block:
        if (c == '*' && next == '/') {
          code[i] = code[i + 1] = ' ';
          ++i;
          state = Code;
        } else if (c != '\n') {
          code[i] = ' ';
        }
        break;
      case String:
      case Char:
        if (c == '\\') {
          code[i] = ' ';
          if (i + 1 < code.size() && code[i + 1] != '\n') code[++i] = ' ';
        } else if ((state == String && c == '"') || (state == Char && c == '\'')) {
          state = Code;
        } else if (c != '\n') {
          code[i] = ' ';
        }
        break;
    }
  }
  return code;
}

// The class a name is declared with in the code ("QEventLoop loop;", "auto* drag
// = new QDrag(...)", "std::unique_ptr<TForm> form"); empty when the code does
// not say.
QString ModalDeclaredType(const QString& ACode, const QString& AName) {
  const QString name = QRegularExpression::escape(AName);
  const QStringList patterns = {
      QStringLiteral(R"(\b%1\s*=\s*new\s+([A-Za-z_]\w*))"),
      QStringLiteral(R"(\b%1\s*=\s*std::make_unique<\s*([A-Za-z_]\w*))"),
      QStringLiteral(R"((?:unique_ptr|QPointer|QScopedPointer)<\s*([A-Za-z_]\w*)\s*>\s*%1\b)"),
      QStringLiteral(R"(\b([A-Z]\w*)\s*[*&]?\s*\b%1\b\s*[({;=,)])"),
  };
  for (const QString& pattern : patterns) {
    const QRegularExpressionMatch m = QRegularExpression(pattern.arg(name)).match(ACode);
    if (m.hasMatch()) return m.captured(1);
  }
  return QString();
}

int ModalLineOf(const QString& ACode, qsizetype AOffset) {
  return int(ACode.left(AOffset).count(QLatin1Char('\n'))) + 1;
}

void ScanModalFile(const QString& ARelative, const QString& ACode, TModalScan& AScan) {
  static const QRegularExpression entry(QStringLiteral(R"(\bTtmModalBackend::Execute\s*\()"));
  static const QRegularExpression scope(QStringLiteral(R"(\bTtmModalTopMost\s+[A-Za-z_]\w*\s*[({])"));
  static const QRegularExpression entryDefinition(QStringLiteral(R"(\bint\s+TtmModalBackend::Execute\s*\()"));
  static const QRegularExpression memberExec(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*(?:\.|->)\s*exec\s*\()"));
  static const QRegularExpression qualifiedExec(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*::\s*exec\s*\()"));
  static const QRegularExpression anyExec(QStringLiteral(R"(\bexec\s*\()"));
  static const QRegularExpression open(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*(?:\.|->)\s*open\s*\(\s*\))"));
  static const QRegularExpression statics(QStringLiteral(
      R"(\b(?:QMessageBox::(?:information|warning|critical|question|about|aboutQt)|QFileDialog::get\w+|)"
      R"(QInputDialog::get\w+|QColorDialog::getColor|QFontDialog::getFont|QDialog::(?:exec|open))\s*\()"));
  static const QStringList loopsOfTheirOwn = {QStringLiteral("QEventLoop"), QStringLiteral("QDrag"),
                                              QStringLiteral("QMenu")};
  static const QStringList applications = {QStringLiteral("QApplication"), QStringLiteral("QGuiApplication"),
                                           QStringLiteral("QCoreApplication")};
  static const QRegularExpression windowType(QStringLiteral(R"((?:Dialog|Box|Form)$)"));

  const bool isEntryFile = ARelative == kModalEntryFile;
  const auto bypass = [&](qsizetype AOffset, const QString& AWhat) {
    if (isEntryFile) return;
    AScan.Bypasses << QStringLiteral("%1:%2: %3").arg(ARelative).arg(ModalLineOf(ACode, AOffset)).arg(AWhat);
  };
  for (auto it = entry.globalMatch(ACode); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const qsizetype lineStart = ACode.lastIndexOf(QLatin1Char('\n'), m.capturedStart()) + 1;
    if (entryDefinition.match(ACode.mid(lineStart, m.capturedEnd() - lineStart)).hasMatch()) continue;
    AScan.CallSites << QStringLiteral("%1:%2").arg(ARelative).arg(ModalLineOf(ACode, m.capturedStart()));
  }
  for (auto it = scope.globalMatch(ACode); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    AScan.Scopes << QStringLiteral("%1:%2").arg(ARelative).arg(ModalLineOf(ACode, m.capturedStart()));
  }
  for (auto it = memberExec.globalMatch(ACode); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (!loopsOfTheirOwn.contains(ModalDeclaredType(ACode, m.captured(1))))
      bypass(m.capturedStart(), m.captured(1) + QStringLiteral(" exec()"));
  }
  for (auto it = qualifiedExec.globalMatch(ACode); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (!applications.contains(m.captured(1)) && m.captured(1) != QLatin1String("QDialog"))
      bypass(m.capturedStart(), m.captured(1) + QStringLiteral("::exec()"));
  }
  // exec() called without a receiver (a dialog running its own loop): the code
  // before it says neither "x.", "x->" nor "X::".
  for (auto it = anyExec.globalMatch(ACode); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    qsizetype before = m.capturedStart() - 1;
    while (before >= 0 && ACode[before].isSpace()) --before;
    const QChar c = before >= 0 ? ACode[before] : QChar();
    if (c != '.' && c != '>' && c != ':') bypass(m.capturedStart(), QStringLiteral("exec()"));
  }
  for (auto it = open.globalMatch(ACode); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (windowType.match(ModalDeclaredType(ACode, m.captured(1))).hasMatch())
      bypass(m.capturedStart(), m.captured(1) + QStringLiteral(" open()"));
  }
  for (auto it = statics.globalMatch(ACode); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    bypass(m.capturedStart(), m.captured(0).chopped(1).trimmed());
  }
}

TModalScan ScanModalWindows(const QString& ASourceRoot) {
  const QDir root(ASourceRoot);
  TModalScan scan;
  QDirIterator it(ASourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      scan.Bypasses << root.relativeFilePath(path) + QStringLiteral(": (cannot be read)");
      continue;
    }
    ++scan.Files;
    ScanModalFile(root.relativeFilePath(path), ModalCode(QString::fromUtf8(file.readAll())), scan);
  }
  scan.CallSites.sort();
  scan.Scopes.sort();
  scan.Bypasses.sort();
  return scan;
}

// The scan itself, on a small tree: each way around the entry is named, the
// loops that are no modal windows and the text of comments and strings are
// not, and each call of the entry is a call site.
TEST(ModalWindows, TheScanNamesEveryModalWindowShownAroundTheEntry) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QDir root(dir.path());
  ASSERT_TRUE(root.mkpath(QStringLiteral("common/widgets")) && root.mkpath(QStringLiteral("ui")));
  const struct {
    const char* File;
    const char* Text;
  } files[] = {
      {"common/widgets/tmModalBackend.cpp",
       "int TtmModalBackend::Execute(QDialog& dialog) {\n  const TtmModalTopMost topMost(&dialog);\n"
       "  return dialog.exec();\n}\n"},
      {"ui/entry.cpp",
       "void A(QWidget* w) {\n  TSECAOptionsForm form(w);\n  TtmModalBackend::Execute(form);\n"
       "  // form.exec() would go around it; so would QMessageBox::warning(w, \"\", \"\").\n"
       "  const char* text = \"dialog.exec()\";\n  const int many = 100'000;\n"
       "  const char* raw = R\"x(form.exec() \")\" QMessageBox::warning()x\";\n}\n"},
      {"ui/loops.cpp",
       "void B() {\n  QEventLoop loop;\n  loop.exec();\n"
       "  auto* drag = new QDrag(this);\n  drag->exec(Qt::MoveAction);\n"
       "  QFile probe(name);\n  probe.open();\n  QApplication::exec();\n  sqlite3_exec(db, s, 0, 0, 0);\n}\n"},
      {"ui/around.cpp",
       "void C(QWidget* w) {\n  TSECAOptionsForm form(w);\n  form.exec();\n"
       "  auto box = std::make_unique<QMessageBox>();\n  box->open();\n"
       "  QMessageBox::warning(w, \"Warning\", \"Cannot save.\");\n"
       "  const QString name = QFileDialog::getSaveFileName(w);\n}\n"
       "int TForm::ShowModal() {\n  return exec();\n}\n"
       "int TBox::ShowModal() {\n  const TtmModalTopMost topMost(this);\n"
       "  return TtmModalBackend::Execute(*this);\n}\n"},
  };
  for (const auto& f : files) {
    QFile file(root.filePath(QString::fromLatin1(f.File)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(f.Text);
  }
  const TModalScan scan = ScanModalWindows(dir.path());
  EXPECT_EQ(scan.Files, 4);
  EXPECT_EQ(scan.CallSites, (QStringList{QStringLiteral("ui/around.cpp:14"), QStringLiteral("ui/entry.cpp:3")}));
  EXPECT_EQ(scan.Scopes, (QStringList{QStringLiteral("common/widgets/tmModalBackend.cpp:2"),
                                      QStringLiteral("ui/around.cpp:13")}));
  const QStringList expected = {
      QStringLiteral("ui/around.cpp:10: exec()"),
      QStringLiteral("ui/around.cpp:3: form exec()"),
      QStringLiteral("ui/around.cpp:5: box open()"),
      QStringLiteral("ui/around.cpp:6: QMessageBox::warning"),
      QStringLiteral("ui/around.cpp:7: QFileDialog::getSaveFileName"),
  };
  EXPECT_EQ(scan.Bypasses, expected) << scan.Bypasses.join(QLatin1Char('\n')).toStdString();
}

// The program's modal windows: the call sites of the entry are listed (the
// (S)ECA options form among them), the stay-on-top step is taken in the entry
// and nowhere else, so every call site takes it, and no modal window is shown
// around the entry.
TEST(ModalWindows, EveryModalWindowOfTheProgramIsShownThroughTheOneEntry) {
  const TModalScan scan = ScanModalWindows(QStringLiteral(TM_SOURCE_DIR "/src"));
  EXPECT_GT(scan.Files, 200);
  // The windows of the common widgets, the view components, the shell, the
  // printing, the shared vessel list and the sign-in all come through it.
  EXPECT_GT(scan.CallSites.size(), 15) << scan.CallSites.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(scan.CallSites.filter(QStringLiteral("ui/dialogs/mvSECAOptions.cpp:")).size() == 1)
      << scan.CallSites.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(scan.Scopes.size(), 1) << scan.Scopes.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(scan.Scopes.value(0).startsWith(kModalEntryFile + QLatin1Char(':')))
      << scan.Scopes.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(scan.Bypasses.isEmpty()) << scan.Bypasses.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
