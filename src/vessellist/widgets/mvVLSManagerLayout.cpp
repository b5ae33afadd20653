// The vessel manager window's controls: the tool bar, the folder and search
// pages, the grid with its column table, the status bar, and the event filter
// that feeds the grid's mouse (hint, drag), the tree's drop and keys and the
// digit-only search boxes.

#include "ui/grid/tmGridStyler.h"
#include "common/widgets/tmTextCap.h"
#include "ui/grid/tmGridTableModel.h"
#include "vessellist/widgets/mvVLSManager.h"
#include "vessellist/widgets/mvVLSManagerRows.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The drag carries this type with an empty payload. The tree accepts a drop because its source is
// the grid and does not look at this format, so no row data travels with the drag.
const char kRowsMime[] = "application/x-tallymar-vessel-rows";

// The tree's label editor: a confirmed caption goes to the window once the
// edit is over; the tree itself stores nothing.
class TVLSManagerFolderDelegate : public QStyledItemDelegate {
 public:
  // The tree is the delegate's QObject parent and deletes it; the form and tree pointers are
  // borrowed.
  TVLSManagerFolderDelegate(TVLSManagerForm* AForm, QTreeWidget* ATree)
      : QStyledItemDelegate(ATree), FForm(AForm), FTree(ATree) {}
  // Replaces the base step that would write the text into the model. The tree sorts itself, so
  // writing there would also move the item before FolderEdited has seen the new caption.
  void setModelData(QWidget* AEditor, QAbstractItemModel*, const QModelIndex& AIndex) const override {
    auto* edit = qobject_cast<QLineEdit*>(AEditor);
    QTreeWidgetItem* item = FTree->itemFromIndex(AIndex);
    if (!edit || !item) return;
    // The text is copied now because the editor may be gone when the posted call runs.
    const QString text = edit->text();
    QPointer<TVLSManagerForm> form(FForm);
    // Posted rather than called directly: the view is still closing its editor here, and
    // FolderEdited should start from the event loop once that has finished.
    QMetaObject::invokeMethod(
        FForm,
        [form, item, text] {
          if (form) form->FolderEdited(item, text);
        },
        Qt::QueuedConnection);
  }

 private:
  TVLSManagerForm* FForm;
  QTreeWidget* FTree;
};

}  // namespace

// Builds the actions as children of the window, named so that Action() can find them.
// FDelayOutlookTimer must exist before this runs, since the mail action is connected to it here.
void TVLSManagerForm::BuildToolBar() {
  FToolBar = new QToolBar(this);
  FToolBar->setObjectName(QStringLiteral("ToolBar"));
  FToolBar->setMovable(false);
  FToolBar->setFloatable(false);
  FToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
  FToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // Creates one command and returns its action, so the caller can still hide it, make it checkable
  // or connect it. The action and its button share one object name; lookups tell them apart by
  // type.
  const auto add = [this](const char* AName, const QString& AText, const QString& AHint, QStyle::StandardPixmap AIcon,
                          bool AIconOnly, void (TVLSManagerForm::*AStep)()) {
    // The desktop theme's icon where it has one, else the style's.
    static const QHash<QString, QString> themeIcons{
        {"acNew", "document-new"},     {"acEdit", "document-properties"},
        {"acPrint", "document-print"}, {"acSendtoEmailRecipient", "mail-send"},
        {"acDelete", "edit-delete"},   {"acShareVessel", "emblem-shared"},
        {"acRefresh", "view-refresh"}, {"acImportTMDFile", "document-import"}};
    const QIcon icon = QIcon::fromTheme(themeIcons.value(QLatin1String(AName)), style()->standardIcon(AIcon));
    auto* action = new QAction(icon, AText, this);
    action->setObjectName(QLatin1String(AName));
    if (!AHint.isEmpty()) action->setToolTip(AHint);
    // A button made here does not follow the tool bar's text-under-icon style, so it shows its
    // icon alone. Commands without this flag get the button the tool bar makes itself.
    if (AIconOnly) {
      // An icon with its hint; the command's caption names it for assistive tools.
      auto* button = new QToolButton(FToolBar);
      button->setObjectName(QLatin1String(AName));
      button->setIcon(action->icon());
      button->setToolTip(AHint);
      button->setAccessibleName(AText);
      button->setAutoRaise(true);
      // A widget placed in a tool bar is shown and hidden through the action that addWidget
      // returns, not through the widget, so that action is kept for the handler below.
      QAction* holder = FToolBar->addWidget(button);
      connect(button, &QToolButton::clicked, action, &QAction::trigger);
      // Carries later enabling and hiding of the command over to its button. Both start enabled
      // and visible, so no first copy is needed. Icon and hint were copied once and do not follow
      // later changes of the action.
      connect(action, &QAction::changed, button, [button, holder, action] {
        button->setEnabled(action->isEnabled());
        holder->setVisible(action->isVisible());
      });
    } else {
      FToolBar->addAction(action);
      if (QWidget* button = FToolBar->widgetForAction(action)) button->setObjectName(QLatin1String(AName));
    }
    // A null step leaves the connection to the caller, as the mail command does.
    if (AStep) connect(action, &QAction::triggered, this, AStep);
    return action;
  };
  QAction* search = add("acSearchVessel", QStringLiteral("&Search..."), QStringLiteral("Search Vessel"),
                        QStyle::SP_FileDialogContentsView, false, &TVLSManagerForm::ShowSearchPage);
  QAction* folders = add("acFolders", QStringLiteral("&Folders..."), QStringLiteral("Folders Search"),
                         QStyle::SP_DirIcon, false, &TVLSManagerForm::ShowFoldersPage);
  // The two commands stand for the two pages, but no action group ties them together: a click
  // toggles only the clicked one, and the other's check mark has to be set by code.
  search->setCheckable(true);
  folders->setCheckable(true);
  // Matches the start state of the stack, where the folder page is added first and is therefore
  // the one shown.
  folders->setChecked(true);
  FToolBar->addSeparator();
  add("acNew", QStringLiteral("New Vessel"), {}, QStyle::SP_FileIcon, false, &TVLSManagerForm::NewVessel);
  // Starts hidden. The call comes after add() has connected the changed signal, so the button's
  // place in the tool bar disappears along with the action.
  add("acSelectData", QStringLiteral("Select"), QStringLiteral("Select Vessel"), QStyle::SP_DialogApplyButton, true,
      &TVLSManagerForm::SelectData)
      ->setVisible(false);
  add("acEdit", QStringLiteral("Edit"), QStringLiteral("Edit Vessel"), QStyle::SP_FileDialogDetailedView, true,
      &TVLSManagerForm::EditVessel);
  FToolBar->addSeparator();
  // Passes no step, because a click must start the timer instead. The connection picks the start()
  // overload without arguments; start(int) would take the signal's checked flag as an interval.
  QAction* mail = add("acSendtoEmailRecipient", QStringLiteral("Send to e-mail"),
                      QStringLiteral("Send to E-mail Recipient (as Attachment)..."), QStyle::SP_ArrowForward, true,
                      nullptr);
  // The mail waits until the tool bar has finished its click.
  connect(mail, &QAction::triggered, FDelayOutlookTimer, qOverload<>(&QTimer::start));
  add("acPrint", QStringLiteral("Print"), QStringLiteral("Print"), QStyle::SP_FileDialogInfoView, true,
      &TVLSManagerForm::Print);
  add("acDelete", QStringLiteral("Delete"), QStringLiteral("Delete Vessel"), QStyle::SP_TrashIcon, true,
      &TVLSManagerForm::DeleteVessel);
  FToolBar->addSeparator();
  add("acShareVessel", QStringLiteral("Share"), QStringLiteral("Share Manager"), QStyle::SP_DriveNetIcon, true,
      &TVLSManagerForm::ShareManager);
  FToolBar->addSeparator();
  add("acImportTMDFile", QStringLiteral("Import Vessel Files"), {}, QStyle::SP_DialogOpenButton, false,
      &TVLSManagerForm::ImportVesselFiles);
  add("acDeleteAllVsl", QStringLiteral("Delete All Vessel Files"), {}, QStyle::SP_DialogDiscardButton, false,
      &TVLSManagerForm::DeleteAllVessels);
  FToolBar->addSeparator();
  QAction* refresh = add("acRefresh", QStringLiteral("Refresh"), QStringLiteral("Refresh (F5)"),
                         QStyle::SP_BrowserReload, false, &TVLSManagerForm::Refresh);
  // F5 anywhere in the window, only while Refresh is enabled.
  refresh->setShortcut(QKeySequence(Qt::Key_F5));
  refresh->setShortcutContext(Qt::WindowShortcut);
  // Registers the action on the window as well, so the shortcut does not hang on the tool bar
  // alone.
  addAction(refresh);
  FToolBar->addSeparator();
  add("acCleanUpdate", QStringLiteral("Clean Update"), {}, QStyle::SP_BrowserStop, false,
      &TVLSManagerForm::CleanUpdate);
}

// Lays out the criteria in four columns: caption, box, "~", box. Single boxes span the last three.
// The page has no parent until the stack takes it, and the boxes are reached later by object name
// through SearchEdit().
QWidget* TVLSManagerForm::BuildSearchPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("Search"));
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(6, 6, 6, 6);
  auto* title = new QLabel(QStringLiteral("Search For"), page);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  grid->addWidget(title, 0, 0, 1, 4);
  const auto edit = [page](const char* AName, int AMaxLength = 0) {
    auto* box = new QLineEdit(page);
    box->setObjectName(QLatin1String(AName));
    // The default of 0 means no length cap.
    if (AMaxLength > 0) TtmTextCap::Set(box, AMaxLength);
    return box;
  };
  grid->addWidget(new QLabel(QStringLiteral("M.V."), page), 1, 0);
  grid->addWidget(edit("edtMV"), 1, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("DWT"), page), 2, 0);
  QLineEdit* from = edit("edtDWTFrom");
  QLineEdit* to = edit("edtDWTTo");
  grid->addWidget(from, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("~"), page), 2, 2);
  grid->addWidget(to, 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("Flag:"), page), 3, 0);
  grid->addWidget(edit("edtFlag"), 3, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Built:"), page), 4, 0);
  auto* built = new QHBoxLayout;
  built->addWidget(new QLabel(QStringLiteral("Under"), page));
  // Four digits hold either form the presenter accepts: 15 is read as an age in years, 2005 as a
  // build year, with the border at 1000.
  QLineEdit* years = edit("edtBuilt", 4);
  built->addWidget(years);
  built->addWidget(new QLabel(QStringLiteral("years"), page));
  grid->addLayout(built, 4, 1, 1, 3);
  // The window's filter drops every printable non-digit typed into a line edit it watches, so it
  // must not be installed on the M.V. or Flag box, which need letters.
  for (QLineEdit* digits : {from, to, years}) digits->installEventFilter(this);
  auto* buttons = new QHBoxLayout;
  auto* searchButton = new QPushButton(QStringLiteral("Search"), page);
  searchButton->setObjectName(QStringLiteral("btnSearch"));
  auto* clearButton = new QPushButton(QStringLiteral("Clear"), page);
  clearButton->setObjectName(QStringLiteral("btnClear"));
  // Push buttons inside a dialog are auto-default unless told otherwise, and Enter in a criterion
  // box could then press one of them.
  searchButton->setAutoDefault(false);
  clearButton->setAutoDefault(false);
  connect(searchButton, &QPushButton::clicked, this, &TVLSManagerForm::Search);
  connect(clearButton, &QPushButton::clicked, this, &TVLSManagerForm::ClearSearch);
  buttons->addWidget(searchButton);
  buttons->addWidget(clearButton);
  grid->addLayout(buttons, 5, 0, 1, 4);
  // Equal stretch keeps the two DWT boxes the same width while the captions and the "~" stay
  // narrow.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  // Row 6 is empty and takes the spare height, which keeps the criteria together at the top.
  grid->setRowStretch(6, 1);
  return page;
}

// Creates and connects all controls, then puts them into the window's layout. FModel and FStyler
// must already exist, because the grid takes the model and the model borrows the styler's pointer.
void TVLSManagerForm::BuildControls() {
  BuildToolBar();
  // Folder page.
  FTree = new QTreeWidget;
  FTree->setObjectName(QStringLiteral("VesselListTree"));
  FTree->setHeaderHidden(true);
  FTree->setRootIsDecorated(false);
  // Items stay in ascending caption order however they are added. The header is hidden, so the
  // user cannot change that order by clicking it.
  FTree->setSortingEnabled(true);
  FTree->sortByColumn(0, Qt::AscendingOrder);
  FTree->setExpandsOnDoubleClick(false);
  // Editing starts with a click on an already selected item or with the platform's edit key, not
  // with a double click. An item must also carry the editable flag.
  FTree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  FTree->setItemDelegate(new TVLSManagerFolderDelegate(this, FTree));
  FTree->setContextMenuPolicy(Qt::CustomContextMenu);
  FTree->setAcceptDrops(true);
  FTree->viewport()->setAcceptDrops(true);
  // Drag and drop events arrive at the viewport, key presses at the tree itself, so each needs its
  // own filter.
  FTree->viewport()->installEventFilter(this);
  FTree->installEventFilter(this);
  // Reacts to clicks, not to a change of the current item: moving with the arrow keys loads
  // nothing until Return or Enter, which eventFilter handles.
  connect(FTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem*) { ShowSelectedFolder(); });
  FPopup = new QMenu(this);
  FPopup->setObjectName(QStringLiteral("pmVesselList"));
  connect(FPopup->addAction(QStringLiteral("&New Folder")), &QAction::triggered, this, &TVLSManagerForm::NewFolder);
  connect(FPopup->addAction(QStringLiteral("&Rename")), &QAction::triggered, this, &TVLSManagerForm::RenameFolder);
  connect(FPopup->addAction(QStringLiteral("&Delete")), &QAction::triggered, this, &TVLSManagerForm::DeleteFolder);
  // The position is in viewport coordinates, as itemAt expects, and must be mapped through the
  // viewport too. The item under the mouse becomes current and is shown before the menu opens, so
  // the menu commands meet that folder. Over empty space PreparePopup gets nullptr.
  connect(FTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
    QTreeWidgetItem* item = FTree->itemAt(APos);
    if (item) {
      FTree->setCurrentItem(item);
      ShowSelectedFolder();
    }
    PreparePopup(item);
    FPopup->popup(FTree->viewport()->mapToGlobal(APos));
  });
  FPages = new QStackedWidget;
  FPages->setObjectName(QStringLiteral("Notebook"));
  auto* folderPage = new QWidget;
  folderPage->setObjectName(QStringLiteral("Folder"));
  auto* folderLayout = new QVBoxLayout(folderPage);
  folderLayout->setContentsMargins(0, 0, 0, 0);
  folderLayout->addWidget(FTree);
  FPages->addWidget(folderPage);
  // The order of adding fixes the page indexes: folders 0, search 1.
  FPages->addWidget(BuildSearchPage());

  // Grid.
  FGrid = new QTableView;
  FGrid->setObjectName(QStringLiteral("cxvVesselList"));
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // No horizontal bar is needed because eventFilter fits the columns to the viewport on each
  // resize.
  FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FGrid->verticalHeader()->hide();
  FGrid->verticalHeader()->setDefaultSectionSize(20);
  FGrid->horizontalHeader()->setSectionsMovable(false);
  // Fixed stops the user from dragging column borders; setColumnWidth still works from code.
  FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FGrid->horizontalHeader()->setSectionsClickable(false);
  FGrid->setWordWrap(false);
  // Must come before the selection connections below: setModel gives the view a new selection
  // model, and connections to an earlier one would not carry over.
  FGrid->setModel(FModel);
  FModel->Styler = FStyler.get();
  // The same Hidden flags are read again when widths are shared out, so a column hidden elsewhere
  // without its flag would still get a share.
  for (int i = 0; i < FModel->Columns().size(); ++i) FGrid->setColumnHidden(i, FModel->Columns()[i].Hidden);
  // Selection and focus can change separately, for instance when a focus move leaves the selection
  // as it is, so both signals lead to the same update.
  connect(FGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { SelectedRowsChanged(); });
  connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { SelectedRowsChanged(); });
  // Without tracking, mouse moves arrive only while a button is held, and the cell hints would
  // never see plain hovering.
  FGrid->viewport()->setMouseTracking(true);
  FGrid->viewport()->installEventFilter(this);
  FGrid->installEventFilter(this);
  connect(FGrid, &QTableView::doubleClicked, this, [this](const QModelIndex&) {
    if (FIsSelectMode) {
      SelectData();
    } else {
      EditVessel();
    }
  });

  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->setObjectName(QStringLiteral("Splitter"));
  splitter->addWidget(FPages);
  splitter->addWidget(FGrid);
  // Only the grid grows with the window; the left pages keep their width until the user moves the
  // splitter.
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({172, 762});
  splitter->setChildrenCollapsible(false);

  auto* status = new QWidget;
  status->setObjectName(QStringLiteral("StatusBar"));
  auto* statusLayout = new QHBoxLayout(status);
  statusLayout->setContentsMargins(2, 1, 2, 1);
  statusLayout->setSpacing(2);
  // The index doubles as the stretch factor: panel 0 gets 0 and a fixed width of 171, close to the
  // left pages' starting 172, and panel 1 gets 1 and takes the rest.
  for (int i = 0; i < 2; ++i) {
    auto* panel = new QLabel(status);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    if (i == 0) panel->setFixedWidth(171);
    statusLayout->addWidget(panel, i);
    FStatus[size_t(i)] = panel;
  }

  // Adding the parentless splitter and status bar to this layout makes the window their owner, and
  // the pages and grid inside them follow.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FToolBar);
  layout->addWidget(splitter, 1);
  layout->addWidget(status);
}

// Matches type as well as name, so the tool button of the same name is not returned. An unknown
// name gives nullptr.
QAction* TVLSManagerForm::Action(const QString& AName) const { return findChild<QAction*>(AName); }

// Searches all descendants, so the boxes are found only once the search page sits inside the
// window.
QLineEdit* TVLSManagerForm::SearchEdit(const QString& AName) const { return findChild<QLineEdit*>(AName); }

// Returning true swallows an event; whatever reaches the end goes to the base class. The watched
// object tells the cases apart: digit boxes, tree keys, grid viewport and tree viewport.
bool TVLSManagerForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The DWT and Built boxes take the digits and backspace only.
  if (type == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) && watched != FTree) {
    // Looks at the typed character, not the key. "7" passes, "a" and "." are swallowed. Arrow keys
    // give no text, and backspace or Ctrl+C give control characters that are not printable, so
    // they pass too.
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')))
      return true;
    return TtmSubForm::eventFilter(watched, event);
  }
  if (watched == FTree && type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ShowSelectedFolder();
      // Swallowed so that Enter does no more than show the folder.
      return true;
    }
  }
  if (FGrid && FModel && watched == FGrid->viewport() && type == QEvent::Resize) {
    // Auto-width: the visible columns share the grid's width as designed.
    const QList<TtmGridColumn>& columns = FModel->Columns();
    int designed = 0;
    for (int i = 1; i < columns.size(); ++i) designed += columns[i].Hidden ? 0 : columns[i].Width;
    // The sequence column keeps its designed width; the other visible columns share what remains.
    const int room = FGrid->viewport()->width() - columns[colSEQ].Width;
    FGrid->setColumnWidth(colSEQ, columns[colSEQ].Width);
    int used = 0;
    int last = -1;
    for (int i = 1; i < columns.size(); ++i) {
      if (columns[i].Hidden) continue;
      // Integer division rounds down. With designed widths 100, 200 and 100 and a room of 602, the
      // columns get 150, 301 and 150. The test on designed avoids dividing by zero.
      const int width = designed > 0 ? columns[i].Width * room / designed : columns[i].Width;
      FGrid->setColumnWidth(i, width);
      used += width;
      last = i;
    }
    // The last visible column takes the rounding remainder, 1 pixel in that example, so no gap
    // stays at the right edge. With no visible column last stays -1 and nothing is touched.
    if (last > 0) FGrid->setColumnWidth(last, FGrid->columnWidth(last) + room - used);
  }
  if (FGrid && watched == FGrid->viewport()) {
    if (type == QEvent::MouseMove) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QModelIndex index = FGrid->indexAt(mouse->position().toPoint());
      // -1 for row and column tells HoverCell that the mouse is over no cell.
      HoverCell(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1,
                mouse->globalPosition().toPoint());
      // A drag of the selected rows towards the folder tree.
      if ((mouse->buttons() & Qt::LeftButton) && index.isValid() &&
          (mouse->position().toPoint() - FPressAt).manhattanLength() >= QApplication::startDragDistance()) {
        // Reached only once the left button has moved the system's drag distance from FPressAt, so
        // a shaky click starts nothing. FGrid as the source is what the tree checks on drop. Qt
        // deletes the drag object itself.
        auto* drag = new QDrag(FGrid);
        auto* data = new QMimeData;
        // Qt refuses to start a drag without MIME data, hence the empty entry.
        data->setData(QLatin1String(kRowsMime), QByteArray());
        drag->setMimeData(data);
        // Blocks until the mouse is released. The result is not used; the work is done by the drop
        // handler.
        drag->exec(Qt::MoveAction);
        return true;
      }
    } else if (type == QEvent::MouseButtonPress) {
      // Only notes the position; the press goes on to the grid, which still selects the row.
      FPressAt = static_cast<QMouseEvent*>(event)->position().toPoint();
    } else if (type == QEvent::Leave) {
      HoverCell(-1, -1, QPoint());
    }
  }
  if (FTree && watched == FTree->viewport()) {
    if (type == QEvent::DragEnter || type == QEvent::DragMove) {
      // Enter and move events both derive from QDropEvent, so one cast serves both. Returning true
      // keeps the tree's own drag handling out.
      auto* drag = static_cast<QDropEvent*>(event);
      if (drag->source() == FGrid) {
        drag->acceptProposedAction();
      } else {
        drag->ignore();
      }
      return true;
    }
    if (type == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      // Drops from elsewhere are swallowed without being accepted.
      if (drop->source() != FGrid) return true;
      drop->acceptProposedAction();
      QTreeWidgetItem* target = FTree->itemAt(drop->position().toPoint());
      // The drop arrives while drag->exec() is still running, so the move is posted instead of run
      // inside the event. The target is nullptr when the drop hit empty space.
      QMetaObject::invokeMethod(this, [this, target] { DropOnFolder(target); }, Qt::QueuedConnection);
      return true;
    }
  }
  return TtmSubForm::eventFilter(watched, event);
}
