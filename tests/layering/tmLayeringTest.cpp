// The layering of src/: every #include of every source file is checked against one
// table of folders and the folders each may use. A folder may use itself and, through
// them, whatever the folders it may use may use. Qt Widgets (and the modules built on
// it, such as Qt PrintSupport) are allowed only where the common widgets are reachable,
// so the headless folders (the view models and the view items among them) stay Qt Core
// only as far as windows go. A few folders are Qt Core only: no header of any other Qt
// module. The table holds folders that do not exist yet too, so that they are checked
// from their first file on.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <map>

namespace {

// The layout: each folder of src/ (a sub-folder is its own row where it is a layer of
// its own) and the folders it may use directly. "*" means every folder.
struct TLayer {
  const char* Folder;
  QStringList MayUse;
};

const TLayer kLayers[] = {
    {"platform", {}},
    {"common", {"platform"}},
    {"common/widgets", {"common"}},
    {"model", {"common"}},
    {"storage", {"model"}},
    {"online", {"common", "model"}},
    {"online/widgets", {"online", "common/widgets"}},
    {"viewmodel", {"model", "storage", "online", "ui/viewitems"}},
    {"ui/viewitems", {"common", "model"}},
    {"ui", {"ui/viewitems", "common/widgets"}},
    {"sheetview", {"viewmodel", "ui"}},
    {"tools", {"viewmodel", "ui", "sheetview"}},
    {"print", {"viewmodel", "ui"}},
    {"vessellist", {"online", "ui"}},
    {"shell/core", {"model", "storage", "viewmodel"}},
    {"shell/update/core", {"common"}},
    {"shell", {"*"}},
};

// Folders whose target links Qt Core alone (beside the project's own layers): no
// header of another Qt module.
const QStringList kQtCoreOnly = {QStringLiteral("shell/update/core")};

// The folder that widgets need: a folder that can reach it may include Qt Widgets.
const QString kWidgetsFolder = QStringLiteral("common/widgets");

class TLayering {
 public:
  TLayering() {
    for (const TLayer& layer : kLayers) FFolders << QString::fromLatin1(layer.Folder);
    for (const TLayer& layer : kLayers) {
      const QString folder = QString::fromLatin1(layer.Folder);
      FReach[folder] = Reach(folder);
    }
  }

  // The layer a path below src/ belongs to: the longest folder of the table that holds
  // it; empty when none does.
  QString LayerOf(const QString& ARelativePath) const {
    QString best;
    for (const QString& folder : FFolders) {
      if (ARelativePath.startsWith(folder + QLatin1Char('/')) && folder.size() > best.size())
        best = folder;
    }
    return best;
  }

  bool MayUse(const QString& AFrom, const QString& ATo) const {
    return AFrom == ATo || FReach.at(AFrom).contains(ATo);
  }
  bool MayUseWidgets(const QString& AFrom) const { return MayUse(AFrom, kWidgetsFolder); }

 private:
  // Every folder reachable from AFolder through the table.
  QSet<QString> Reach(const QString& AFolder) const {
    QSet<QString> seen;
    QStringList open{AFolder};
    while (!open.isEmpty()) {
      const QString folder = open.takeLast();
      for (const TLayer& layer : kLayers) {
        if (folder != QLatin1String(layer.Folder)) continue;
        const QStringList uses =
            layer.MayUse.contains(QStringLiteral("*")) ? FFolders : layer.MayUse;
        for (const QString& used : uses) {
          if (used != folder && !seen.contains(used)) {
            seen.insert(used);
            open << used;
          }
        }
      }
    }
    return seen;
  }

  QStringList FFolders;
  std::map<QString, QSet<QString>> FReach;
};

// True for a header of Qt Widgets or of a Qt module built on it.
bool IsWidgetsHeader(const QString& AInclude) {
  static const QString headers = QLibraryInfo::path(QLibraryInfo::HeadersPath);
  static const QStringList modules = [] {
    QStringList found;
    for (const QString& module : QDir(headers).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      if (module.endsWith(QLatin1String("Widgets")) || module == QLatin1String("QtPrintSupport"))
        found << module;
    }
    return found;
  }();
  const QString first = AInclude.section(QLatin1Char('/'), 0, 0);
  if (AInclude.contains(QLatin1Char('/'))) return modules.contains(first);
  if (!AInclude.startsWith(QLatin1Char('Q'))) return false;
  for (const QString& module : modules) {
    if (QFileInfo::exists(headers + QLatin1Char('/') + module + QLatin1Char('/') + AInclude))
      return true;
  }
  return false;
}

// True for a header of a Qt module other than Qt Core (a header Qt Core has too
// counts as Qt Core's).
bool IsOtherQtModuleHeader(const QString& AInclude) {
  static const QString headers = QLibraryInfo::path(QLibraryInfo::HeadersPath);
  static const QStringList modules =
      QDir(headers).entryList({QStringLiteral("Qt*")}, QDir::Dirs | QDir::NoDotAndDotDot);
  const QString first = AInclude.section(QLatin1Char('/'), 0, 0);
  if (AInclude.contains(QLatin1Char('/')))
    return modules.contains(first) && first != QLatin1String("QtCore");
  if (!AInclude.startsWith(QLatin1Char('Q'))) return false;
  if (QFileInfo::exists(headers + QStringLiteral("/QtCore/") + AInclude)) return false;
  for (const QString& module : modules) {
    if (QFileInfo::exists(headers + QLatin1Char('/') + module + QLatin1Char('/') + AInclude)) return true;
  }
  return false;
}

struct TScan {
  int Files = 0;
  int Includes = 0;
  QStringList Violations;  // "file: include (reason)"
};

// Reads every .h and .cpp below ASourceRoot (a src/ folder) and reports each include
// that the table forbids, and each file outside every folder of the table.
TScan CheckLayering(const QString& ASourceRoot) {
  static const QRegularExpression includeLine(
      QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
  const TLayering layering;
  const QDir root(ASourceRoot);
  TScan scan;
  QDirIterator it(ASourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = root.relativeFilePath(path);
    ++scan.Files;
    const QString from = layering.LayerOf(relative);
    if (from.isEmpty()) {
      scan.Violations << relative + QStringLiteral(": (folder not in the layer table)");
      continue;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
      scan.Violations << relative + QStringLiteral(": (cannot be read)");
      continue;
    }
    const QDir here = QFileInfo(path).dir();
    while (!file.atEnd()) {
      const QRegularExpressionMatch m = includeLine.match(QString::fromUtf8(file.readLine()));
      if (!m.hasMatch()) continue;
      ++scan.Includes;
      const QString include = m.captured(2);
      const QString said = relative + QStringLiteral(": ") + include;
      if (m.captured(1) == QLatin1String("<") && IsWidgetsHeader(include)) {
        if (!layering.MayUseWidgets(from))
          scan.Violations << said + QStringLiteral(" (Qt Widgets)");
        continue;
      }
      if (m.captured(1) == QLatin1String("<") && kQtCoreOnly.contains(from) && IsOtherQtModuleHeader(include)) {
        scan.Violations << said + QStringLiteral(" (Qt Core only)");
        continue;
      }
      // A project header: beside the including file, else from the src/ root.
      QString target;
      if (QFileInfo::exists(here.filePath(include)))
        target = root.relativeFilePath(QDir::cleanPath(here.filePath(include)));
      else
        target = QDir::cleanPath(include);
      const QString to = layering.LayerOf(target);
      if (to.isEmpty()) continue;  // the standard library, Qt, other libraries, generated
      if (!layering.MayUse(from, to))
        scan.Violations << said + QStringLiteral(" (%1 may not use %2)").arg(from, to);
    }
  }
  scan.Violations.sort();
  return scan;
}

void WriteSource(const QDir& ARoot, const QString& APath, const QString& AText) {
  ASSERT_TRUE(ARoot.mkpath(QFileInfo(APath).path()));
  QFile file(ARoot.filePath(APath));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
  file.write(AText.toUtf8());
}

TEST(Layering, AFixtureTreeShowsEveryKindOfForbiddenEdge) {
  struct Case {
    const char* file;
    const char* include;  // the whole include line's target, with its brackets
    bool forbidden;
  };
  const Case cases[] = {
      // Lower layers including higher ones.
      {"model/tmA.cpp", R"("storage/tmDBStorage.h")", true},
      {"model/calc/tmB.cpp", R"("storage/sqldb/tmSQLDBManagement.h")", true},
      {"common/tmC.h", R"("model/tmSheetModel.h")", true},
      {"common/tmC2.h", R"("common/widgets/mvUtilsForUIWidgets.h")", true},
      {"platform/tmD.cpp", R"("common/types/tmDateTime.h")", true},
      {"storage/tmE.cpp", R"("online/tmCommunicator.h")", true},
      {"shell/core/tmF.cpp", R"("ui/tmGridController.h")", true},
      {"shell/update/core/tmF2.cpp", R"("shell/modules/DMLibrary.h")", true},
      {"shell/update/core/tmF3.cpp", R"("online/network/mvHttpTransport.h")", true},
      {"shell/update/core/tmF4.h", "<QDomDocument>", true},
      {"shell/update/core/tmF5.h", "<QtNetwork/QNetworkReply>", true},
      {"shell/update/core/tmF6.h", "<QDialog>", true},
      // The headless folders and windows.
      {"viewmodel/tmG.h", "<QWidget>", true},
      {"viewmodel/tmG2.h", "<QtWidgets/QTableView>", true},
      {"viewmodel/tmH.h", R"("ui/tmGridController.h")", true},
      {"ui/viewitems/tmI.h", R"("ui/tmTableModel.h")", true},
      {"ui/viewitems/tmJ.h", "<QPushButton>", true},
      {"model/tmK.h", "<QPrinter>", true},
      // Allowed edges, direct and through the table.
      {"storage/tmL.cpp", R"("model/tmSheetModel.h")", false},
      {"storage/tmM.cpp", R"("platform/tmRegistry.h")", false},
      {"model/tools/tmN.cpp", R"("model/calc/tmSheetCalculation.h")", false},
      {"viewmodel/tmO.cpp", R"("ui/viewitems/tmViewItem.h")", false},
      {"viewmodel/tmP.cpp", "<QString>", false},
      {"ui/tmQ.cpp", "<QWidget>", false},
      {"ui/tmR.cpp", R"("common/widgets/mvUtilsForUIWidgets.h")", false},
      {"common/widgets/tmS.cpp", "<QMessageBox>", false},
      {"tools/tmT.cpp", R"("sheetview/tmSheetView.h")", false},
      {"shell/tmU.cpp", R"("storage/tmDBStorage.h")", false},
      {"shell/core/tmV.cpp", R"("storage/tmDBStorage.h")", false},
      {"shell/core/tmV2.cpp", R"("viewmodel/tmViewModel.h")", false},
      {"shell/update/core/tmV3.cpp", R"("common/crypto/CRC32.h")", false},
      {"shell/update/core/tmV4.cpp", R"("platform/tmShell.h")", false},
      {"shell/update/core/tmV5.h", "<QXmlStreamReader>", false},
      {"shell/update/tmV6.cpp", R"("shell/update/core/mvUpdateCheck.h")", false},
      {"shell/update/tmV7.cpp", "<QDomDocument>", false},
      {"model/tmW.cpp", R"("tmW.h")", false},  // beside itself
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QDir root(dir.path());
  QStringList expected;
  for (const Case& c : cases) {
    WriteSource(root, c.file, QStringLiteral("#include %1\n").arg(QLatin1String(c.include)));
    if (c.forbidden) expected << QString::fromLatin1(c.file);
  }
  WriteSource(root, "model/tmW.h", "#pragma once\n");
  // A file in a folder the table does not know is reported too.
  WriteSource(root, "gadgets/tmX.cpp", "#include <QString>\n");
  expected << QStringLiteral("gadgets/tmX.cpp");
  expected.sort();

  const TScan scan = CheckLayering(root.path());
  QStringList reported;
  for (const QString& violation : scan.Violations)
    reported << violation.section(QLatin1Char(':'), 0, 0);
  EXPECT_EQ(reported, expected) << scan.Violations.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(scan.Files, int(std::size(cases)) + 2);
}

TEST(Layering, TheSourceTreeKeepsItsLayers) {
  const TScan scan = CheckLayering(QStringLiteral(TM_SOURCE_DIR "/src"));
  // The scan really read the tree: it holds some hundreds of files and includes.
  EXPECT_GT(scan.Files, 200);
  EXPECT_GT(scan.Includes, 600);
  EXPECT_TRUE(scan.Violations.isEmpty()) << scan.Violations.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
