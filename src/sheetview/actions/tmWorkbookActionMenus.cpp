// The menu bar and the short-cut bar of the workbook window. Entries are
// proxies of the guarded actions: they carry the menu's own caption, follow
// the action's enabled state and trigger the action, so every route into a
// command passes the same guards.
#include "sheetview/actions/tmWorkbookActions.h"

#include "ui/tmAction.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

using Id = TtmWorkbookActionId;

// Adds a text button that opens a menu and returns the still empty menu for the caller to fill.
// The button belongs to the bar and the menu to the button, because setMenu takes no ownership;
// both go when the bar is deleted.
QMenu* AddDropDown(QToolBar* ABar, const QString& AText) {
  auto* button = new QToolButton(ABar);
  button->setText(AText);
  button->setToolTip(AText);
  // The button has no command of its own, so a plain click opens the menu at once.
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* menu = new QMenu(button);
  button->setMenu(menu);
  ABar->addWidget(button);
  return menu;
}

}  // namespace

// Creates one entry for AId in a menu or toolbar and returns it, so that a caller can keep it for
// hiding later. The actions must exist before this runs, as the source is used straight away.
// Entries appear in the order of the calls.
QAction* TtmWorkbookActions::AddProxy(QWidget* AContainer, TtmWorkbookActionId AId,
                                      const QString& AText) {
  TtmAction* source = Action(AId);
  // An empty AText takes the action's own caption. In a menu, Save with Ctrl+S becomes "&Save", a
  // tab and the key text; on a toolbar nothing is added.
  QString text = AText.isEmpty() ? source->text() : AText;
  // Menus show the short-cut after a tab; the key itself stays on the action.
  if (qobject_cast<QMenu*>(AContainer) && !source->shortcut().isEmpty())
    text += QLatin1Char('\t') + source->shortcut().toString(QKeySequence::NativeText);
  auto* proxy = new QAction(text, AContainer);
  // An action shown both in a menu and on the bar has two entries with the same object name, so a
  // lookup by name needs to start at the right container.
  proxy->setObjectName(source->objectName() + QStringLiteral("Entry"));
  proxy->setToolTip(source->toolTip());
  // The changed signal reports later changes only, so the present state is copied first.
  proxy->setEnabled(source->isEnabled());
  // With the proxy as context, the connection ends when the proxy is deleted, so the lambda cannot
  // reach a dead entry. Visibility is not copied, which lets the admin entries stay hidden while
  // their sources change.
  connect(source, &QAction::changed, proxy, [source, proxy] {
    proxy->setEnabled(source->isEnabled());
    // The About caption follows the product version.
    if (source->objectName() == QLatin1String("AcAbout")) proxy->setText(source->text());
  });
  connect(proxy, &QAction::triggered, source, [source] { source->trigger(); });
  AContainer->addAction(proxy);
  return proxy;
}

// The submenus hold the New commands and the variants of export, e-mail and preview. The menu is
// returned for the caller, though BuildMenus does not use it.
QMenu* TtmWorkbookActions::BuildFileMenu(QMainWindow* AWindow) {
  QMenu* file = AWindow->menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("FileMenu"));
  AddProxy(file, Id::SignOut, QStringLiteral("Sign &Out"));
  file->addSeparator();
  QMenu* fresh = file->addMenu(QStringLiteral("&New"));
  AddProxy(fresh, Id::NewWorkbook, QStringLiteral("&Workbook"));
  AddProxy(fresh, Id::NewSheet, QStringLiteral("&Sheet"));
  AddProxy(file, Id::Load, QStringLiteral("Open &Workbook"));
  AddProxy(file, Id::CloseWorkbook, QStringLiteral("&Close Workbook"));
  file->addSeparator();
  AddProxy(file, Id::Save, QStringLiteral("&Save"));
  AddProxy(file, Id::SaveAs, QStringLiteral("Save &As ..."));
  file->addSeparator();
  QMenu* excel = file->addMenu(QStringLiteral("Export to &Excel"));
  AddProxy(excel, Id::ExcelPortrait, {});
  AddProxy(excel, Id::ExcelLandscape, {});
  QMenu* pdf = file->addMenu(QStringLiteral("Export to &PDF"));
  AddProxy(pdf, Id::PDFPortrait, {});
  AddProxy(pdf, Id::PDFLandscape, {});
  file->addSeparator();
  QMenu* mail = file->addMenu(QStringLiteral("Send to E-&mail"));
  AddProxy(mail, Id::Email, {});
  AddProxy(mail, Id::EmailAsPDF, {});
  file->addSeparator();
  QMenu* preview = file->addMenu(QStringLiteral("Print &Preview"));
  AddProxy(preview, Id::PrintPortrait, QStringLiteral("Print Preview (&Portrait)"));
  AddProxy(preview, Id::PrintLandscape, QStringLiteral("Print Preview (&Landscape)"));
  file->addSeparator();
  AddProxy(file, Id::Exit, QStringLiteral("E&xit (Tallymar Close)"));
  return file;
}

// Fills the menu bar from left to right in call order and ends with the short-cut bar. It is to
// run once per window: a second call would add every menu again and append to FAdminItems.
void TtmWorkbookActions::BuildMenus(QMainWindow* AWindow) {
  // The actions themselves live on the window so that their short-cuts work
  // wherever the focus is inside it.
  for (TtmAction* action : FActions)
    if (!action->shortcut().isEmpty()) AWindow->addAction(action);

  BuildFileMenu(AWindow);

  QMenu* view = AWindow->menuBar()->addMenu(QStringLiteral("&View"));
  AddProxy(view, Id::Reload, QStringLiteral("&Reload"));
  AddProxy(view, Id::Undo, {});
  AddProxy(view, Id::Redo, {});

  QMenu* tools = AWindow->menuBar()->addMenu(QStringLiteral("&Tools"));
  AddProxy(tools, Id::VesselManager, QStringLiteral("V&essel Manager"));
  tools->addSeparator();
  AddProxy(tools, Id::ResultPlus, QStringLiteral("&Result Plus"));
  AddProxy(tools, Id::AnalyzeSheet, QStringLiteral("Estimation &Analyzer"));
  AddProxy(tools, Id::Remark, {});
  tools->addSeparator();
  AddProxy(tools, Id::LoadableQuantityCalculator, QStringLiteral("&Loadable Quantity Calculator"));
  tools->addSeparator();
  AddProxy(tools, Id::AntiPiracyRoute, {});
  tools->addSeparator();
  AddProxy(tools, Id::BunkerSimulator, {});
  AddProxy(tools, Id::BunkerIndex, QStringLiteral("Bunker Index (by VIVOZE)"));
  tools->addSeparator();
  AddProxy(tools, Id::Weather, {});
  tools->addSeparator();
  AddProxy(tools, Id::WorkbookResult, QStringLiteral("&Workbook Result"));
  tools->addSeparator();
  AddProxy(tools, Id::PortUpdate, QStringLiteral("Port &Update"));
  tools->addSeparator();
  AddProxy(tools, Id::Options, QStringLiteral("&Options"));

  QMenu* help = AWindow->menuBar()->addMenu(QStringLiteral("&Help"));
  AddProxy(help, Id::Help, QStringLiteral("&Help"));
  help->addSeparator();
  AddProxy(help, Id::MyAccount, QStringLiteral("My &Account"));
  help->addSeparator();
  // The field holds the entry, not the action: a caption set on it affects this menu only, and an
  // enabled state set on it lasts until the source next changes.
  FCheckForUpdatesEntry = AddProxy(help, Id::CheckForUpdates, {});
  help->addSeparator();
  AddProxy(help, Id::FAQ, QStringLiteral("&FAQ"));
  AddProxy(help, Id::QuickHelp, QStringLiteral("&Quick Help"));
  AddProxy(help, Id::ContactUs, QStringLiteral("&Contact Us"));
  AddProxy(help, Id::GoToHomepage, QStringLiteral("Go to &Homepage"));
  help->addSeparator();
  AddProxy(help, Id::Comments, QStringLiteral("&Send Comments"));
  help->addSeparator();
  AddProxy(help, Id::About, {});

  FAdminMenu = AWindow->menuBar()->addMenu(QStringLiteral("Admin"));
  for (Id id : {Id::FullFilling, Id::Compaction, Id::Sample, Id::MakeFullSheet, Id::MakeWorkbook,
                Id::Admin})
    AddProxy(FAdminMenu, id, {});
  // The title of a menu on the menu bar is its menuAction, so hiding that removes the whole Admin
  // menu in one step.
  FAdminMenu->menuAction()->setVisible(false);

  BuildShortcutBar(AWindow);
}

void TtmWorkbookActions::BuildShortcutBar(QMainWindow* AWindow) {
  FShortcutBar = AWindow->addToolBar(QStringLiteral("Short-cut Bar"));
  // QMainWindow saves and restores toolbar state by object name, so a changed name would lose the
  // stored state.
  FShortcutBar->setObjectName(QStringLiteral("ShortcutBar"));
  FShortcutBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  FShortcutBar->setMovable(false);
  QToolBar* bar = FShortcutBar;

  QMenu* fresh = AddDropDown(bar, QStringLiteral("New"));
  AddProxy(fresh, Id::NewWorkbook, {});
  AddProxy(fresh, Id::NewSheet, {});
  // These two sit among the ordinary entries of the drop-down, so they are collected one by one in
  // FAdminItems instead of being hidden with their container.
  FAdminItems.push_back(AddProxy(fresh, Id::MakeWorkbook, {}));
  FAdminItems.push_back(AddProxy(fresh, Id::MakeFullSheet, {}));
  bar->addSeparator();
  AddProxy(bar, Id::Load, {});
  bar->addSeparator();
  AddProxy(bar, Id::Save, {});
  AddProxy(bar, Id::SaveAs, {});
  bar->addSeparator();
  QMenu* excel = AddDropDown(bar, QStringLiteral("Excel"));
  AddProxy(excel, Id::ExcelPortrait, {});
  AddProxy(excel, Id::ExcelLandscape, {});
  QMenu* pdf = AddDropDown(bar, QStringLiteral("PDF"));
  AddProxy(pdf, Id::PDFPortrait, {});
  AddProxy(pdf, Id::PDFLandscape, {});
  bar->addSeparator();
  QMenu* mail = AddDropDown(bar, QStringLiteral("E-mail"));
  AddProxy(mail, Id::Email, {});
  AddProxy(mail, Id::EmailAsPDF, {});
  // The multi-sheet print commands are offered in this drop-down and not in the File menu.
  QMenu* print = AddDropDown(bar, QStringLiteral("Print"));
  AddProxy(print, Id::PrintPortrait, QStringLiteral("Print Current Sheet (Portrait)"));
  AddProxy(print, Id::PrintLandscape, QStringLiteral("Print Current Sheet (Landscape)"));
  print->addSeparator();
  AddProxy(print, Id::PrintWBPortrait, QStringLiteral("Print Multi Sheets (Portrait)"));
  AddProxy(print, Id::PrintWBLandscape, QStringLiteral("Print Multi Sheets (Landscape)"));
  bar->addSeparator();
  for (Id id : {Id::VesselManager, Id::ResultPlus, Id::AnalyzeSheet, Id::Remark}) AddProxy(bar, id, {});
  bar->addSeparator();
  AddProxy(bar, Id::Undo, QStringLiteral("Undo"));
  AddProxy(bar, Id::Redo, QStringLiteral("Redo"));
  bar->addSeparator();
  AddProxy(bar, Id::IncreaseDecimal, {});
  AddProxy(bar, Id::DecreaseDecimal, {});
  bar->addSeparator();
  AddProxy(bar, Id::Calculator, {});
  bar->addSeparator();
  AddProxy(bar, Id::LoadableQuantityCalculator, {});
  bar->addSeparator();
  AddProxy(bar, Id::FreightSimulator, {});
  bar->addSeparator();
  AddProxy(bar, Id::AntiPiracyRoute, {});
  bar->addSeparator();
  AddProxy(bar, Id::BunkerSimulator, {});
  AddProxy(bar, Id::BunkerIndex, {});
  bar->addSeparator();
  AddProxy(bar, Id::Weather, {});
  bar->addSeparator();
  AddProxy(bar, Id::Help, {});
  bar->addSeparator();
  AddProxy(bar, Id::WorkbookResult, {});
  AddProxy(bar, Id::Comments, {});
  // The separator is an action too and is collected with the rest, so no stray line ends the bar
  // while the admin entries are hidden.
  FAdminItems.push_back(bar->addSeparator());
  for (Id id : {Id::FullFilling, Id::Compaction, Id::Sample, Id::Admin})
    FAdminItems.push_back(AddProxy(bar, id, {}));
  // Has to follow the last push_back to catch all seven items: two in the New drop-down, the
  // separator and the four entries after it.
  for (QAction* item : FAdminItems) item->setVisible(false);
}
