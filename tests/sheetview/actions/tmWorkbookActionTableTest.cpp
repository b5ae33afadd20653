// The action table of the workbook window as the user meets it: caption,
// short-cut, category, menu place and enabled state of every action, and the
// order and separators of the menus and the short-cut bar.
#include "tmWorkbookActionsFixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <map>

namespace {

using Id = TtmWorkbookActionId;

// Expected state of one action. The id selects the action, so rows may stand in any order, but
// there must be as many rows as kWorkbookActionCount.
struct Row {
  Id id;
  // Object name of the action. It is also the key under which its menu place is looked up.
  const char* name;
  const char* caption;
  // Parsed as a key sequence before comparing, so an empty text stands for an action without a
  // short-cut.
  const char* shortCut;
  const char* category;
  const char* menuPlace;  // menu titles joined by "/", empty: no menu entry
  bool enabled;           // outside administrator mode, nothing to undo or redo
};

// Enabled: every available command but undo, redo and the six administrator
// commands. Disabled until their subsystem lands: print preview and workbook
// print, the tool windows, the vessel windows, web pages and the updater.
const Row kRows[] = {
    {Id::NewWorkbook, "AcNewWorkbook", "&Workbook", "", "", "&File/&New", true},
    {Id::NewSheet, "AcNewSheet", "&Sheet", "", "", "&File/&New", true},
    {Id::Load, "AcLoad", "Open", "Ctrl+O", "", "&File", true},
    {Id::Save, "AcSave", "Save", "Ctrl+S", "Workbook", "&File", true},
    {Id::SaveAs, "AcSaveAs", "SaveAs", "", "Workbook", "&File", true},
    {Id::Reload, "AcReload", "Reload", "F5", "Workbook", "&View", true},
    {Id::CloseWorkbook, "AcCloseWorkbook", "Close Workbook", "", "Workbook", "&File", true},
    {Id::Exit, "AcExit", "Exit", "", "Workbook", "&File", true},
    {Id::ExcelPortrait, "AcExcelPortrait", "Export To Excel (&Portrait)", "", "Workbook", "&File/Export to &Excel", true},
    {Id::ExcelLandscape, "AcExcelLandscape", "Export To Excel (&Landscape)", "", "Workbook", "&File/Export to &Excel", true},
    {Id::PDFPortrait, "AcPDFPortrait", "Export to PDF (&Portrait)", "", "Workbook", "&File/Export to &PDF", true},
    {Id::PDFLandscape, "AcPDFLandscape", "Export to PDF (&Landscape)", "", "Workbook", "&File/Export to &PDF", true},
    {Id::PrintPortrait, "AcPrintPortrait", "Print Preview (Portrait)", "", "Workbook", "&File/Print &Preview", true},
    {Id::PrintLandscape, "AcPrintLandscape", "Print Preview (Landscape)", "", "Workbook", "&File/Print &Preview", true},
    {Id::PrintWBPortrait, "AcPrintWBPortrait", "Print Workbook (Portrait)", "", "Workbook", "", true},
    {Id::PrintWBLandscape, "AcPrintWBLandscape", "Print Workbook (Landscape)", "", "Workbook", "", true},
    {Id::Email, "AcEmail", "Send to E-mail Recipient (As &Attachment)...", "", "Workbook", "&File/Send to E-&mail", true},
    {Id::EmailAsPDF, "AcEmailAsPDF", "As &PDF file attached", "", "Workbook", "&File/Send to E-&mail", true},
    {Id::WorkbookResult, "AcWorkbookResult", "Workbook Result", "", "Workbook", "&Tools", true},
    {Id::Options, "AcOptions", "Options", "", "Workbook", "&Tools", true},
    {Id::GetDistance, "AcGetDistance", "Get Distance", "F9", "", "", true},
    {Id::GetDistanceAuto, "AcGetDistanceAuto", "Get Distance", "", "System", "", true},
    {Id::ToDistance, "AcToDistance", "To Distance", "F10", "", "", true},
    {Id::AntiPiracyRoute, "AcAntiPiracyRoute", "Anti Piracy Route", "", "", "&Tools", true},
    {Id::NavigationOption, "AcNavigationOption", "NavigationOption", "", "", "", true},
    {Id::Undo, "AcUndo", "&Undo", "Ctrl+Z", "", "&View", false},
    {Id::Redo, "AcRedo", "Re&do", "Ctrl+Y", "", "&View", false},
    {Id::IncreaseDecimal, "AcIncreaseDecimal", "Increase Decimal", "", "", "", true},
    {Id::DecreaseDecimal, "AcDecreaseDecimal", "Decrease Decimal", "", "", "", true},
    {Id::Remark, "AcRemark", "Remark", "", "", "&Tools", true},
    {Id::ResultPlus, "AcResultPlus", "Result Plus", "", "", "&Tools", true},
    {Id::BunkerSimulator, "AcBunkerSimulator", "Bunker Simulator", "", "", "&Tools", true},
    {Id::RecentBunkerPrice, "AcRecentBunkerPrice", "Recent", "", "", "", true},
    {Id::LoadableQuantityCalculator, "AcLoadableQuantityCalculator", "Loadable Quantity Calculator", "", "", "&Tools", true},
    {Id::FreightSimulator, "AcFreightSimulator", "Frt. Simulator", "", "", "", true},
    {Id::AnalyzeSheet, "AcAnalyzeSheet", "Estimation Analyzer", "", "", "&Tools", true},
    {Id::FullFilling, "AcFullFilling", "Fill Cargo and Port Items", "", "", "Admin", false},
    {Id::Compaction, "AcCompaction", "Compact Port and Cargo Items", "", "", "Admin", false},
    {Id::Sample, "AcSample", "Make Sample Sheet", "", "", "Admin", false},
    {Id::MakeFullSheet, "AcMakeFullSheet", "Make Full Sheets As Current Sheet", "", "", "Admin", false},
    {Id::MakeWorkbook, "AcMakeWorkbook", "Make New Workbook Until Maximum", "", "", "Admin", false},
    {Id::VesselNew, "AcVesselNew", "AcVesselNew", "", "", "", true},
    {Id::VesselEdit, "AcVesselEdit", "AcVesselEdit", "", "", "", true},
    {Id::VesselSave, "AcVesselSave", "AcVesselSave", "", "", "", true},
    {Id::VesselList, "AcVesselList", "AcVesselList", "", "", "", true},
    {Id::VesselManager, "AcVesselManager", "Vessel Manager", "", "", "&Tools", true},
    {Id::VesselHistory, "AcVesselHistory", "AcVesselHistory", "", "", "", true},
    {Id::SignIn, "AcSignIn", "Sign In", "", "System", "", true},
    {Id::SignOut, "AcSignOut", "Sign Out", "", "", "&File", true},
    {Id::CheckForUpdates, "AcCheckForUpdates", "Check For Updates", "", "", "&Help", true},
    {Id::CheckForUpdatesAfterSignIn, "AcCheckForUpdatesAfterSignIn", "", "", "System", "", true},
    {Id::ExitBySystem, "AcExitBySystem", "", "", "System", "", true},
    {Id::SaveBySystem, "AcSaveBySystem", "", "", "System", "", true},
    {Id::SaveAsBySystem, "AcSaveAsBySystem", "", "", "System", "", true},
    {Id::PortUpdate, "AcPortUpdate", "Port Update", "", "", "&Tools", true},
    {Id::Calculator, "AcCalculator", "Calculator", "", "", "", true},
    {Id::Comments, "AcComments", "Send Comments", "", "", "&Help", true},
    {Id::About, "AcAbout", "About Mavrel Tallymar 3.2.1.8", "", "", "&Help", true},
    {Id::Admin, "AcAdmin", "Admin Tools", "", "", "Admin", false},
    {Id::BunkerIndex, "AcBunkerIndex", "Index (by VIVOZE)", "", "", "&Tools", true},
    {Id::Weather, "AcWeather", "Mavrel Weather Service", "", "", "&Tools", true},
    {Id::Help, "AcHelp", "Help", "", "", "&Help", true},
    {Id::MyAccount, "AcMyAccount", "My Account", "", "", "&Help", true},
    {Id::FAQ, "AcFAQ", "FAQ", "", "", "&Help", true},
    {Id::QuickHelp, "AcQuickHelp", "Quick Help", "", "", "&Help", true},
    {Id::ContactUs, "AcContactUs", "Contact Us", "", "", "&Help", true},
    {Id::GoToHomepage, "AcGoToHomepage", "Go to Homepage", "", "", "&Help", true},
};

// Menu place of every menu entry, by the name of the action it stands for.
void CollectMenuPlaces(QMenu* AMenu, const QString& APath, std::map<QString, QString>& APlaces) {
  for (QAction* entry : AMenu->actions()) {
    // A sub-menu gets no place of its own; its title only lengthens the path of what lies inside.
    // The entries under New in the File menu thus get "&File/&New", with the ampersands kept as in
    // kRows.
    if (entry->menu()) {
      CollectMenuPlaces(entry->menu(), APath + QLatin1Char('/') + entry->menu()->title(), APlaces);
    } else if (!entry->isSeparator()) {
      QString name = entry->objectName();
      // Menu entries are separate objects named after their action with "Entry" added, so
      // "AcSaveEntry" becomes "AcSave". The five characters are cut without looking at them, so
      // every non-separator entry reached here has to follow that naming.
      name.chop(int(qstrlen("Entry")));
      // If an action had several entries, the one visited last would decide its place.
      APlaces[name] = APath;
    }
  }
}

// Entries of a menu or bar as text, separators as "|", drop-downs and
// sub-menus as "Title(...)"; short-cut columns left off.
QString Layout(const QList<QAction*>& AEntries, QWidget* ABar = nullptr) {
  // Builds the text from the entries in their given order, descending into menus as it meets them.
  // A menu holding Workbook and Sheet under New comes out as "&New(&Workbook,&Sheet)", so one
  // string comparison covers order, nesting and separators.
  QStringList parts;
  for (QAction* entry : AEntries) {
    if (entry->isSeparator()) {
      parts << QStringLiteral("|");
      continue;
    }
    QMenu* menu = entry->menu();
    // A menu entry carries its short-cut after a tab, and that part is written differently per
    // platform. Keeping only the text before the tab makes the expected layout the same
    // everywhere.
    QString text = entry->text().section(QLatin1Char('\t'), 0, 0);
    // On a bar the drop-down may belong to the button widget and not to the entry's action, so the
    // button has to be asked for its menu and its text. ABar must be a QToolBar whenever it is
    // given.
    if (ABar) {
      if (auto* button = qobject_cast<QToolButton*>(qobject_cast<QToolBar*>(ABar)->widgetForAction(entry));
          button && button->menu()) {
        menu = button->menu();
        text = button->text();
      }
    }
    // The inner call passes no bar, because the contents of a drop-down are ordinary menu entries
    // even when the drop-down hangs on the bar.
    if (menu) text = (ABar ? text : menu->title()) + QLatin1Char('(') + Layout(menu->actions()) + QLatin1Char(')');
    parts << text;
  }
  return parts.join(QLatin1Char(','));
}

// Default states with only the version filled in. The version shows up in the expected About
// caption, so this text and the ones in kRows and in the menu layout have to change together.
TtmWorkbookActionStates PlainStates() {
  TtmWorkbookActionStates states;
  states.ProductVersion = QStringLiteral("3.2.1.8");
  return states;
}

}  // namespace

TEST(TtmWorkbookActionTable, EveryActionHasItsCaptionShortCutCategoryMenuPlaceAndState) {
  TtmActionsFixture f;
  // The states are applied before anything is read, since the expected captions and enabled flags
  // belong to this plain state.
  f.Actions->ApplyStates(PlainStates());
  std::map<QString, QString> places;
  // Each title of the menu bar starts a path of its own, and the walk fills one map for the whole
  // bar, including the Admin menu.
  for (QAction* title : f.Window->menuBar()->actions())
    CollectMenuPlaces(title->menu(), title->menu()->title(), places);

  // The loop below visits table rows and not actions, so without this check a newly added action
  // that has no row would go unnoticed.
  ASSERT_EQ(std::size(kRows), size_t(kWorkbookActionCount));
  for (const Row& row : kRows) {
    // Adds the action's name to the message of whichever check fails in this round.
    SCOPED_TRACE(row.name);
    TtmAction* action = f.Action(row.id);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->objectName(), QLatin1String(row.name));
    EXPECT_EQ(action->text(), QString::fromUtf8(row.caption));
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(row.shortCut)));
    EXPECT_EQ(TtmWorkbookActions::Category(action), QLatin1String(row.category));
    const auto place = places.find(QLatin1String(row.name));
    // An action not found in any menu counts as having an empty place. Rows with an empty
    // menuPlace, such as AcCalculator, therefore prove that no menu entry exists.
    EXPECT_EQ(place == places.end() ? QString() : place->second, QLatin1String(row.menuPlace));
    EXPECT_EQ(action->isEnabled(), row.enabled);
  }
}

TEST(TtmWorkbookActionTable, SystemActionsPassEveryGuardAndHaveNoMenuEntry) {
  TtmActionsFixture f;
  int systemCount = 0;
  // Casting the counter to an id relies on the ids running without gaps from 0 up to
  // kWorkbookActionCount - 1.
  for (int i = 0; i < kWorkbookActionCount; ++i) {
    TtmAction* action = f.Action(static_cast<Id>(i));
    const bool isSystem = TtmWorkbookActions::Category(action) == QLatin1String("System");
    SCOPED_TRACE(action->objectName().toStdString());
    // Compared with isSystem instead of plain true, so the three flags are also required to be off
    // for ordinary actions. An ordinary action that slipped past a guard would fail just like a
    // system action that is held back.
    EXPECT_EQ(action->IgnoreActionInterval, isSystem);
    EXPECT_EQ(action->IgnorePreventGlobalShortCut, isSystem);
    EXPECT_EQ(action->IgnoreActionListsDisable, isSystem);
    if (isSystem) {
      ++systemCount;
      // Looks through the whole window, not only the menu bar, by the same naming rule the menu
      // entries follow.
      EXPECT_EQ(f.Window->findChild<QAction*>(action->objectName() + QStringLiteral("Entry")), nullptr);
    }
  }
  // Matches the six "System" rows in kRows. Without a fixed count, an action that lost both its
  // category and its flags would still pass the loop.
  EXPECT_EQ(systemCount, 6);

  // With every action list switched off (as during sign-in) a system action
  // still runs, an ordinary one does not.
  TtmActionList::EnableActionLists(false);
  f.Action(Id::ExitBySystem)->Execute();
  f.Action(Id::SignOut)->Execute();
  // Switched on again before the assertion, because a failing ASSERT leaves the test at once and
  // would keep the lists off for the tests that follow.
  TtmActionList::EnableActionLists(true);
  // Exactly one execution shows both halves: SignOut was held back, and the id checked next is the
  // system action that got through.
  ASSERT_EQ(f.Target.Executed.size(), 1u);
  EXPECT_EQ(f.Target.Executed[0], Id::ExitBySystem);
}

TEST(TtmWorkbookActionTable, MenusAndShortcutBarKeepTheirOrderAndSeparators) {
  TtmActionsFixture f;
  f.Actions->ApplyStates(PlainStates());
  QStringList menus;
  // Each menu becomes one line of the form "title[entries]", so a mismatch can be read menu by
  // menu.
  for (QAction* title : f.Window->menuBar()->actions())
    menus << title->menu()->title() + QLatin1Char('[') + Layout(title->menu()->actions()) + QLatin1Char(']');
  // Entry texts are not always the action captions: the entry for AcLoad reads "Open &Workbook"
  // while its action says "Open". The two have to be kept in step with their own expectations. The
  // Admin menu is listed even though its commands are disabled in this state, as the layout
  // ignores whether an entry is enabled.
  EXPECT_EQ(menus.join(QLatin1Char('\n')).toStdString(),
            "&File[Sign &Out,|,&New(&Workbook,&Sheet),Open &Workbook,&Close Workbook,|,&Save,"
            "Save &As ...,|,Export to &Excel(Export To Excel (&Portrait),Export To Excel (&Landscape)),"
            "Export to &PDF(Export to PDF (&Portrait),Export to PDF (&Landscape)),|,"
            "Send to E-&mail(Send to E-mail Recipient (As &Attachment)...,As &PDF file attached),|,"
            "Print &Preview(Print Preview (&Portrait),Print Preview (&Landscape)),|,E&xit (Tallymar Close)]\n"
            "&View[&Reload,&Undo,Re&do]\n"
            "&Tools[V&essel Manager,|,&Result Plus,Estimation &Analyzer,Remark,|,"
            "&Loadable Quantity Calculator,|,Anti Piracy Route,|,Bunker Simulator,Bunker Index (by VIVOZE),|,"
            "Mavrel Weather Service,|,&Workbook Result,|,Port &Update,|,&Options]\n"
            "&Help[&Help,|,My &Account,|,Check For Updates,|,&FAQ,&Quick Help,&Contact Us,Go to &Homepage,|,"
            "&Send Comments,|,About Mavrel Tallymar 3.2.1.8]\n"
            "Admin[Fill Cargo and Port Items,Compact Port and Cargo Items,Make Sample Sheet,"
            "Make Full Sheets As Current Sheet,Make New Workbook Until Maximum,Admin Tools]");
  // Here the bar itself is passed along so that button drop-downs are found. Bar texts differ from
  // the menus again, with "Undo" in place of "&Undo", while entries inside a drop-down keep their
  // ampersands. The bars inside the Print parentheses are separators within that drop-down, not on
  // the bar.
  EXPECT_EQ(Layout(f.Actions->ShortcutBar()->actions(), f.Actions->ShortcutBar()).toStdString(),
            "New(&Workbook,&Sheet,Make New Workbook Until Maximum,Make Full Sheets As Current Sheet),|,"
            "Open,|,Save,SaveAs,|,"
            "Excel(Export To Excel (&Portrait),Export To Excel (&Landscape)),"
            "PDF(Export to PDF (&Portrait),Export to PDF (&Landscape)),|,"
            "E-mail(Send to E-mail Recipient (As &Attachment)...,As &PDF file attached),"
            "Print(Print Current Sheet (Portrait),Print Current Sheet (Landscape),|,"
            "Print Multi Sheets (Portrait),Print Multi Sheets (Landscape)),|,"
            "Vessel Manager,Result Plus,Estimation Analyzer,Remark,|,Undo,Redo,|,"
            "Increase Decimal,Decrease Decimal,|,Calculator,|,Loadable Quantity Calculator,|,"
            "Frt. Simulator,|,Anti Piracy Route,|,Bunker Simulator,Index (by VIVOZE),|,"
            "Mavrel Weather Service,|,Help,|,Workbook Result,Send Comments,|,"
            "Fill Cargo and Port Items,Compact Port and Cargo Items,Make Sample Sheet,Admin Tools");
}

TEST(TtmWorkbookActionTable, MenuEntriesShowTheShortCutAndTriggerTheAction) {
  TtmActionsFixture f;
  auto* entry = f.Window->findChild<QAction*>(QStringLiteral("AcSaveEntry"));
  ASSERT_NE(entry, nullptr);
  // Everything after the first tab is the short-cut column. It is compared in native form because
  // the text for Ctrl+S depends on the platform.
  EXPECT_EQ(entry->text().section(QLatin1Char('\t'), 1), QKeySequence(QStringLiteral("Ctrl+S")).toString(QKeySequence::NativeText));
  // Triggers the menu entry and not the action, so the test covers the link from the entry to the
  // action and on to the target.
  entry->trigger();
  // Also protects the element access on the next line, which would be invalid on an empty list.
  ASSERT_EQ(f.Target.Executed.size(), 1u);
  EXPECT_EQ(f.Target.Executed[0], Id::Save);
  // A disabled command's entry is disabled with it and does nothing.
  f.Actions->Action(Id::Undo)->setEnabled(false);
  auto* undo = f.Window->findChild<QAction*>(QStringLiteral("AcUndoEntry"));
  ASSERT_NE(undo, nullptr);
  EXPECT_FALSE(undo->isEnabled());
  undo->trigger();
  // The count is still the one from Save, so triggering the disabled entry added nothing.
  EXPECT_EQ(f.Target.Executed.size(), 1u);
}
