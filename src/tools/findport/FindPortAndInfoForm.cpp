/*
 * Lets the user find a port by country or by the start of its name and shows a web page about the
 * selected one. A change in either box starts FindTimer, whose handler searches the port table and
 * fills the list through AddRow. Each change of the list or its selection goes through
 * ListChanged, which starts ShowWebDelayTimer; that loads the page, and PageLoadEnd then shows the
 * page or the connection error. Both timers are single-shot and start anew on every change, so
 * only the last of a quick series takes effect. FRows holds the ports behind the list rows, index
 * for index, and the two must change together.
 */
#include "tools/findport/mvFindPortAndInfo.h"

#include "common/widgets/mvUtilsForUIWidgets.h"
#include "online/network/mvCommunicator.h"
#include "online/ptd/mvPTDFile.h"
#include "ui/controls/mvSkins.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/pages/tmEmbeddedPageView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int kClientWidth = 975;
constexpr int kClientHeight = 508;
constexpr int kLeftWidth = 267;
// Both intervals are in milliseconds. The search waits less than the page, since it only reads the
// table in the program, while a page load goes out to the server.
constexpr int kFindInterval = 200;
constexpr int kWebDelayInterval = 500;

enum class TFindPortPicture { Search, Loading, NoConnection };

// The pictures of the right pane, drawn here: a globe under a magnifier (the
// placeholder), a globe with a turning arrow (loading) and a globe crossed out
// (no connection).
QPixmap FindPortPicture(TFindPortPicture AKind) {
  QPixmap picture(64, 64);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor sea(0x4A, 0x7F, 0xB5);
  painter.setPen(QPen(sea, 2));
  painter.setBrush(QColor(0xDD, 0xEB, 0xF7));
  const QRectF globe(6, 6, 40, 40);
  painter.drawEllipse(globe);
  painter.setBrush(Qt::NoBrush);
  // Narrowing the globe by 12 on both sides leaves an ellipse 16 wide and 40 high, the meridian;
  // the line below is the equator.
  painter.drawEllipse(globe.adjusted(12, 0, -12, 0));
  painter.drawLine(QPointF(6, 26), QPointF(46, 26));
  switch (AKind) {
    case TFindPortPicture::Search:
      painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 3));
      painter.drawEllipse(QRectF(30, 30, 18, 18));
      painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 5, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(46, 46), QPointF(58, 58));
      break;
    case TFindPortPicture::Loading: {
      painter.setPen(QPen(QColor(0x2E, 0x8B, 0x57), 4, Qt::SolidLine, Qt::RoundCap));
      // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The
      // arc thus starts at the top, (46, 34), and runs over the left side and the bottom to the
      // right. The arrow head sits on the start and points right, so the picture reads as a
      // clockwise turn.
      painter.drawArc(QRectF(34, 34, 24, 24), 90 * 16, 270 * 16);
      QPainterPath head;
      head.moveTo(46, 28);
      head.lineTo(52, 34);
      head.lineTo(46, 40);
      painter.fillPath(head, QColor(0x2E, 0x8B, 0x57));
      break;
    }
    case TFindPortPicture::NoConnection:
      painter.setPen(QPen(QColor(0xC0, 0x30, 0x30), 5, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(36, 36), QPointF(58, 58));
      painter.drawLine(QPointF(58, 36), QPointF(36, 58));
      break;
  }
  return picture;
}

QLabel* PictureLabel(TFindPortPicture AKind, QWidget* AParent) {
  auto* label = new QLabel(AParent);
  label->setPixmap(FindPortPicture(AKind));
  label->setFixedSize(64, 64);
  return label;
}

bool IsNavigationKey(int AKey) {
  // Left and Right are not among these keys, because PortNameKey hands these on to the list, and
  // the text cursor in the box still needs the other two.
  switch (AKey) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    default: return false;
  }
}

bool IsEnterKey(int AKey) { return AKey == Qt::Key_Return || AKey == Qt::Key_Enter; }

}  // namespace

TFindPortAndInfoForm::TFindPortAndInfoForm(TmvFindPortAndInfo& AFinder, QWidget* AParent)
    : TtmForm(AParent), FFinder(AFinder) {
  setObjectName(QStringLiteral("FindPortAndInfoForm"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Find Port"));
  setFixedSize(kClientWidth, kClientHeight);
  auto* left = new QWidget(this);
  left->setObjectName(QStringLiteral("panBodyLeft"));
  left->setGeometry(0, 0, kLeftWidth, kClientHeight);
  panBodyRight = new QWidget(this);
  panBodyRight->setObjectName(QStringLiteral("panBodyRight"));
  panBodyRight->setGeometry(kLeftWidth, 0, kClientWidth - kLeftWidth, kClientHeight);
  panBodyRight->setAutoFillBackground(true);
  QPalette white = panBodyRight->palette();
  white.setColor(QPalette::Window, Qt::white);
  panBodyRight->setPalette(white);
  // The whole body drags the window.
  for (QWidget* surface : {static_cast<QWidget*>(this), left, panBodyRight}) surface->installEventFilter(this);

  FindTimer = new QTimer(this);
  FindTimer->setSingleShot(true);
  FindTimer->setInterval(kFindInterval);
  connect(FindTimer, &QTimer::timeout, this, &TFindPortAndInfoForm::FindTimerTimer);
  ShowWebDelayTimer = new QTimer(this);
  ShowWebDelayTimer->setSingleShot(true);
  ShowWebDelayTimer->setInterval(kWebDelayInterval);
  connect(ShowWebDelayTimer, &QTimer::timeout, this, &TFindPortAndInfoForm::ShowWebDelayTimerTimer);

  // The timers must exist by now, as the handlers connected in BuildLeft start them. ShowEmpty
  // comes after BuildRight, because it touches the panels made there.
  BuildLeft(left);
  BuildRight(panBodyRight);
  ShowEmpty();
  edtPortName->setFocus();
}

TFindPortAndInfoForm::~TFindPortAndInfoForm() {
  FindTimer->stop();
  ShowWebDelayTimer->stop();
  // The page goes before the pane that holds its widget.
  FPage.reset();
}

void TFindPortAndInfoForm::BuildLeft(QWidget* ALeft) {
  const int x = 10;
  const int w = kLeftWidth - 2 * x;
  auto* countryCaption = new QLabel(QStringLiteral("Country name:"), ALeft);
  countryCaption->setGeometry(x, 12, w, 18);
  cbxCountry = new QComboBox(ALeft);
  cbxCountry->setObjectName(QStringLiteral("cbxCountry"));
  cbxCountry->setGeometry(x, 31, w, 24);
  cbxCountry->setEditable(true);
  // Enter in an editable combo box would otherwise add the typed text to the countries.
  cbxCountry->setInsertPolicy(QComboBox::NoInsert);
  // The default completer would extend the text while it is being typed, and the search would run
  // with a name the user did not enter.
  cbxCountry->setCompleter(nullptr);
  cbxCountry->setMaxVisibleItems(20);
  // Reached by a click only, not by Tab.
  cbxCountry->setFocusPolicy(Qt::ClickFocus);
  // Without a port table the box stays empty and the dialog still opens; both searches test for
  // the table again.
  if (const TmvPTDFile* table = FFinder.PTDFile()) {
    QStringList names;
    for (int i = 0; i < table->CountryCount(); ++i)
      if (const PPTD_COUNTRY country = table->GetCountryByIndex(i)) names << country->Name;
    cbxCountry->addItems(names);
  }
  // Adding items to an empty combo box selects the first one, so the selection is taken back. This
  // happens before the signal is connected and therefore starts no search.
  cbxCountry->setCurrentIndex(-1);
  cbxCountry->setEditText(QString());
  cbxCountry->installEventFilter(this);
  connect(cbxCountry, &QComboBox::editTextChanged, this, [this](const QString& AText) {
    // An emptied box clears the list at once instead of waiting for the timer. If a wait is still
    // running, SearchByCountry meets the empty text and clears again.
    if (AText.isEmpty()) {
      ShowEmpty();
      ClearList();
    } else {
      FindTimer->start();
    }
  });

  auto* portCaption = new QLabel(QStringLiteral("Port name:"), ALeft);
  portCaption->setGeometry(x, 64, w, 18);
  edtPortName = new QLineEdit(ALeft);
  edtPortName->setObjectName(QStringLiteral("edtPortName"));
  edtPortName->setGeometry(x, 83, w, 24);
  edtPortName->installEventFilter(this);
  connect(edtPortName, &QLineEdit::textChanged, this, [this](const QString& AText) {
    // Two characters clear the list, the third starts the search: "Ro" shows nothing, "Rot" is
    // searched 200 ms later.
    if (AText.size() < 3) {
      ShowEmpty();
      ClearList();
    } else {
      FindTimer->start();
    }
  });

  lvPorts = new QTreeWidget(ALeft);
  lvPorts->setObjectName(QStringLiteral("lvPorts"));
  lvPorts->setGeometry(x, 116, w, kClientHeight - 116 - 48);
  lvPorts->setColumnCount(2);
  lvPorts->setHeaderLabels({QStringLiteral("Port name"), QStringLiteral("Country")});
  lvPorts->setRootIsDecorated(false);
  lvPorts->setItemsExpandable(false);
  lvPorts->setUniformRowHeights(true);
  // SelectedPort uses the row number as an index into FRows, so the rows must stay in the order in
  // which they were added.
  lvPorts->setSortingEnabled(false);
  lvPorts->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvPorts->setSelectionMode(QAbstractItemView::SingleSelection);
  lvPorts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvPorts->setAllColumnsShowFocus(true);
  lvPorts->header()->setStretchLastSection(false);
  lvPorts->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  lvPorts->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  lvPorts->header()->resizeSection(1, 100);
  lvPorts->header()->setSectionsClickable(false);
  lvPorts->installEventFilter(this);
  // Keys and focus changes arrive at the tree, mouse events at its viewport, so eventFilter has to
  // watch both.
  lvPorts->viewport()->installEventFilter(this);
  connect(lvPorts, &QTreeWidget::itemSelectionChanged, this, &TFindPortAndInfoForm::ListChanged);
  connect(lvPorts, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* AItem) {
    if (!AItem || !AItem->isSelected()) return;
    // Clearing the flag before closing keeps a running delay timer from loading the page and a
    // late PageLoadEnd from moving the focus.
    FIsWebPending = false;
    done(mrOk);
  });

  btnOk = new QPushButton(QStringLiteral("OK"), ALeft);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnCancel = new QPushButton(QStringLiteral("Cancel"), ALeft);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  const int top = kClientHeight - 38;
  btnCancel->setGeometry(kLeftWidth - x - 80, top, 80, 28);
  btnOk->setGeometry(kLeftWidth - x - 80 - 6 - 80, top, 80, 28);
  for (QPushButton* button : {btnOk, btnCancel}) {
    TmvSkinManager::ApplySkin(button, TmvSkinManager::kSilverSkin);
    // Enter is left to the key handlers, which decide whether it searches or closes; a default
    // button would take it first.
    button->setAutoDefault(false);
  }
  // OK becomes available when the filled list gets the focus or a click selects a row; typing in a
  // box disables it again.
  btnOk->setEnabled(false);
  connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  setTabOrder(edtPortName, lvPorts);
  setTabOrder(lvPorts, btnOk);
  setTabOrder(btnOk, btnCancel);
}

void TFindPortAndInfoForm::BuildRight(QWidget* ARight) {
  // The factory may be missing or may give no page, and FPage then stays empty. Whatever uses the
  // page has to test it, while searching and choosing work without it.
  if (ItmEmbeddedPageViewFactory* factory = FFinder.PageViews()) FPage = factory->CreatePageView(ARight);
  if (FPage) {
    FPage->Widget()->hide();
    FPage->OnLoadEnd = [this](bool AIsMainFrame, int AStatus) { PageLoadEnd(AIsMainFrame, AStatus); };
    FPage->OnAddressChange = [this](const QString& AURL) { PageAddressChange(AURL); };
    // Escape pressed inside the page is reported through this callback and ends the dialog as it
    // does elsewhere.
    FPage->OnEscape = [this] { done(mrCancel); };
  }

  panBodyRightEmpty = new QWidget(ARight);
  panBodyRightEmpty->setObjectName(QStringLiteral("panBodyRightEmpty"));
  panBodyRightEmpty->installEventFilter(this);
  auto* emptyPicture = PictureLabel(TFindPortPicture::Search, panBodyRightEmpty);
  emptyPicture->setObjectName(QStringLiteral("imgEmpty"));
  lblEmpty = new QLabel(
      QStringLiteral("Please search a port in left searching panel.  You can get port information."),
      panBodyRightEmpty);
  lblEmpty->setObjectName(QStringLiteral("lblEmpty"));
  lblEmpty->setWordWrap(true);
  lblEmpty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  panLoadingWeb = new QWidget(ARight);
  panLoadingWeb->setObjectName(QStringLiteral("panLoadingWeb"));
  auto* loadingPicture = PictureLabel(TFindPortPicture::Loading, panLoadingWeb);
  // This centres the 64 pixel picture in the panel: (300 - 64) / 2 = 118.
  loadingPicture->move(118, 0);
  pbLoadingWeb = new QProgressBar(panLoadingWeb);
  pbLoadingWeb->setObjectName(QStringLiteral("pbLoadingWeb"));
  // A running bar without an end: the marquee.
  pbLoadingWeb->setRange(0, 0);
  pbLoadingWeb->setTextVisible(false);
  pbLoadingWeb->setGeometry(0, 74, 300, 14);
  auto* loadingText = new QLabel(QStringLiteral("Loading Port Info..."), panLoadingWeb);
  loadingText->setObjectName(QStringLiteral("lblLoadingWeb"));
  loadingText->setAlignment(Qt::AlignCenter);
  loadingText->setGeometry(0, 94, 300, 20);
  panLoadingWeb->resize(300, 116);
  panLoadingWeb->hide();

  gbTitle1 = PictureLabel(TFindPortPicture::NoConnection, ARight);
  gbTitle1->setObjectName(QStringLiteral("gbTitle1"));
  gbTitle2 = new QLabel(QStringLiteral("Can not connect to Server"), ARight);
  gbTitle2->setObjectName(QStringLiteral("gbTitle2"));
  gbTitle2->setAlignment(Qt::AlignCenter);
  QFont bold = gbTitle2->font();
  bold.setBold(true);
  gbTitle2->setFont(bold);
  gbTitle2->resize(300, 24);
  gbTitle1->hide();
  gbTitle2->hide();
  // The geometry depends on the panels created above, so it is set only after all of them exist.
  LayoutRight();
}

void TFindPortAndInfoForm::LayoutRight() {
  const QRect pane = panBodyRight->rect();
  if (FPage) FPage->Widget()->setGeometry(pane);
  panBodyRightEmpty->setGeometry(pane);
  // The picture has no field of its own, so it is found as the child label that is not lblEmpty.
  // In a pane of 708 by 508 it goes to (322, 182), and the text begins at y = 262.
  const auto children = panBodyRightEmpty->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  for (QLabel* child : children) {
    if (child == lblEmpty) {
      lblEmpty->setGeometry(40, pane.height() / 2 + 8, pane.width() - 80, 44);
    } else {
      child->move((pane.width() - child->width()) / 2, pane.height() / 2 - 72);
    }
  }
  // The loading and error panels stand in the middle of the pane.
  panLoadingWeb->move((pane.width() - panLoadingWeb->width()) / 2, (pane.height() - panLoadingWeb->height()) / 2);
  gbTitle1->move((pane.width() - gbTitle1->width()) / 2, pane.height() / 2 - gbTitle1->height() - 4);
  gbTitle2->move((pane.width() - gbTitle2->width()) / 2, pane.height() / 2 + 4);
}

void TFindPortAndInfoForm::resizeEvent(QResizeEvent* AEvent) {
  TtmForm::resizeEvent(AEvent);
  // A resize can arrive before the right pane has been created.
  if (panBodyRight) LayoutRight();
}

PPTD_PORT TFindPortAndInfoForm::SelectedPort() const {
  const QList<QTreeWidgetItem*> selected = lvPorts->selectedItems();
  if (selected.isEmpty()) return nullptr;
  const int row = lvPorts->indexOfTopLevelItem(selected.first());
  // The range check matters while ClearList runs: FRows is then already empty although the tree
  // still has its rows, and the answer is null instead of a stale port.
  return row >= 0 && size_t(row) < FRows.size() ? FRows[size_t(row)] : nullptr;
}

// Panels and list -----------------------------------------------------------------

void TFindPortAndInfoForm::ShowEmpty() {
  panLoadingWeb->hide();
  gbTitle1->hide();
  gbTitle2->hide();
  panBodyRightEmpty->show();
  panBodyRightEmpty->raise();
}

void TFindPortAndInfoForm::ClearList() {
  // With nothing to clear, ListChanged is not called, so the delay timer does not start again for
  // no reason.
  if (lvPorts->topLevelItemCount() == 0 && FRows.empty()) return;
  // FRows goes first, because clearing the tree can report a selection change, and ListChanged
  // must not find the old port then.
  FRows.clear();
  lvPorts->clear();
  // The tree reports no change if no row was selected, so the update is called here in any case.
  ListChanged();
}

void TFindPortAndInfoForm::AddRow(PPTD_PORT APort) {
  auto* item = new QTreeWidgetItem({mvFindPortAndInfo::PortFieldText(APort->Name),
                                    mvFindPortAndInfo::PortFieldText(APort->CountryName)});
  // The port is stored before its row appears, so a row in the list already has its port behind
  // it.
  FRows.push_back(APort);
  lvPorts->addTopLevelItem(item);
  ListChanged();
}

void TFindPortAndInfoForm::ListChanged() {
  if (lvPorts->topLevelItemCount() == 0) ShowEmpty();
  // The loading panel appears at once, though the load itself waits for the timer. Moving through
  // the list with the arrow keys thus hides the old page immediately and loads only the row where
  // the user stops.
  if (SelectedPort()) {
    if (FPage) FPage->Widget()->hide();
    panBodyRightEmpty->hide();
    gbTitle1->hide();
    gbTitle2->hide();
    panLoadingWeb->show();
    panLoadingWeb->raise();
  }
  // The page follows 500 ms after the last change.
  FIsWebPending = true;
  // The timer also starts when nothing is selected; its handler then finds no port and returns.
  // The flag stays set after the load has begun, and PageLoadEnd reads it to decide about the
  // focus.
  ShowWebDelayTimer->start();
}

// Searching -----------------------------------------------------------------------

void TFindPortAndInfoForm::FindTimerTimer() {
  FindTimer->stop();
  // The box that has the focus when the timer fires decides the kind of search. If the focus has
  // moved on to the list or a button, no search runs and the rows stay.
  const QWidget* focused = focusWidget();
  // The focus of an editable combo box may be reported as the box itself or as its inner line
  // edit, so both count.
  if (focused == cbxCountry || (focused && focused == cbxCountry->lineEdit())) {
    SearchByCountry(cbxCountry->currentText());
  } else if (focused == edtPortName) {
    SearchByPortName(edtPortName->text());
  }
}

void TFindPortAndInfoForm::SearchByCountry(const QString& ACountryName) {
  if (ACountryName.trimmed().isEmpty()) {
    ShowEmpty();
    ClearList();
    return;
  }
  const TmvPTDFile* table = FFinder.PTDFile();
  // The lookup takes the text as typed; only the test for an empty name above ignores blanks.
  // Without a table the country is null, as for an unknown name.
  const PPTD_COUNTRY country = table ? table->GetCountry(ACountryName) : nullptr;
  // An unknown country leaves the list as it was.
  if (!country) return;
  FIsSearching = true;
  ShowEmpty();
  ClearList();
  for (const PPTD_PORT port : country->Ports) {
    // The key handlers of both boxes clear this flag, which ends the loop at the next port.
    if (!FIsSearching) break;
    if (port) AddRow(port);
  }
  FIsSearching = false;
}

void TFindPortAndInfoForm::SearchByPortName(const QString& AText) {
  // Only an empty box is turned away here. The limit of three characters belongs to the text
  // handler, so a shorter text started with Enter is searched.
  if (edtPortName->text().isEmpty()) {
    ShowEmpty();
    ClearList();
    return;
  }
  FIsSearching = true;
  ShowEmpty();
  ClearList();
  if (const TmvPTDFile* table = FFinder.PTDFile()) {
    for (int i = 0; i < table->PortCount() && FIsSearching; ++i) {
      const PPTD_PORT port = table->GetPortByIndex(i);
      // The typed text is compared with the name as the list shows it, after PortFieldText, and
      // must match from the beginning.
      if (port && mvFindPortAndInfo::NameStartsWith(mvFindPortAndInfo::PortFieldText(port->Name), AText))
        AddRow(port);
    }
  }
  FIsSearching = false;
}

// Keys and mouse ------------------------------------------------------------------

bool TFindPortAndInfoForm::CountryKey(QKeyEvent* AEvent) {
  FIsSearching = false;
  // Only one criterion applies at a time. Emptying the other box runs its text handler, which
  // clears the list at once.
  if (!edtPortName->text().isEmpty()) edtPortName->clear();
  // This drops the wait of the previous key. If the present key changes the text, the box receives
  // it after this handler, and its text signal starts a new wait.
  FindTimer->stop();
  btnOk->setEnabled(false);
  if (!IsEnterKey(AEvent->key())) return false;
  // Enter repeats the search even if the text has not changed, again after 200 ms.
  FindTimer->start();
  return true;
}

bool TFindPortAndInfoForm::PortNameKey(QKeyEvent* AEvent) {
  FIsSearching = false;
  if (!cbxCountry->currentText().isEmpty()) cbxCountry->setEditText(QString());
  FindTimer->stop();
  btnOk->setEnabled(false);
  const int key = AEvent->key();
  if (IsEnterKey(key)) {
    // The selected row counts here, not the state of OK, which was disabled a few lines above.
    if (lvPorts->topLevelItemCount() > 0 && SelectedPort()) {
      done(mrOk);
    } else {
      // Enter also searches with a text of one or two characters.
      FindTimer->start();
    }
    return true;
  }
  if (IsNavigationKey(key)) {
    // The list moves while the focus stays in the box.
    QKeyEvent press(QEvent::KeyPress, key, AEvent->modifiers());
    QKeyEvent release(QEvent::KeyRelease, key, AEvent->modifiers());
    // The event passes through eventFilter again, now with the list as its target. Navigation keys
    // are not given to ListKey there, so they reach the tree and move its selection, which leads
    // to ListChanged. Both calls return only after delivery, so the events may live on the stack.
    QCoreApplication::sendEvent(lvPorts, &press);
    QCoreApplication::sendEvent(lvPorts, &release);
    return true;
  }
  return false;
}

bool TFindPortAndInfoForm::ListKey(QKeyEvent* AEvent) {
  if (IsEnterKey(AEvent->key())) {
    // Enter is consumed even while OK is disabled, so it has no other effect in the list.
    if (btnOk->isEnabled()) btnOk->click();
    return true;
  }
  if (AEvent->key() == Qt::Key_Escape) {
    btnCancel->click();
    return true;
  }
  return false;
}

bool TFindPortAndInfoForm::eventFilter(QObject* AWatched, QEvent* AEvent) {
  switch (AEvent->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(AEvent);
      if (AWatched == cbxCountry) return CountryKey(key);
      if (AWatched == edtPortName) return PortNameKey(key);
      // The keys the port-name box hands on are the list's own.
      if (AWatched == lvPorts && !IsNavigationKey(key->key())) return ListKey(key);
      break;
    }
    case QEvent::FocusIn:
      if (AWatched == lvPorts && lvPorts->topLevelItemCount() > 0) {
        // Entering the list with no selection takes the first row, which also begins loading its
        // page, so OK has a port to return.
        if (!SelectedPort()) lvPorts->setCurrentItem(lvPorts->topLevelItem(0));
        btnOk->setEnabled(true);
      }
      break;
    case QEvent::MouseButtonRelease:
      // The press has already set the selection by the time the button is released, so OK follows
      // the row just clicked.
      if (AWatched == lvPorts->viewport()) btnOk->setEnabled(SelectedPort() != nullptr);
      break;
    case QEvent::MouseButtonPress:
      // Presses in the list's viewport must reach the rows and are therefore left out of the
      // dragging.
      if (AWatched != lvPorts->viewport() && static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
        mvUtilsForUI::StartFormDrag(this);
        return true;
      }
      break;
    default: break;
  }
  return TtmForm::eventFilter(AWatched, AEvent);
}

void TFindPortAndInfoForm::keyPressEvent(QKeyEvent* AEvent) {
  if (AEvent->key() == Qt::Key_Escape) {
    AEvent->accept();
    done(mrCancel);
    return;
  }
  TtmForm::keyPressEvent(AEvent);
}

// The page ------------------------------------------------------------------------

void TFindPortAndInfoForm::ShowWebDelayTimerTimer() {
  ShowWebDelayTimer->stop();
  // The selection is read now, not when the timer was started, so the page belongs to the row
  // selected at this moment.
  const PPTD_PORT port = SelectedPort();
  if (!FIsWebPending || !port || !FPage || !FFinder.Communicator()) return;
  FPage->Load(mvFindPortAndInfo::PortInfoURL(*FFinder.Communicator(), *port));
}

void TFindPortAndInfoForm::PageLoadEnd(bool AIsMainFrame, int AStatus) {
  panBodyRightEmpty->hide();
  panLoadingWeb->hide();
  if (!AIsMainFrame || !FPage) return;
  QWidget* page = FPage->Widget();
  // Any status other than 200, for example 404, hides the page and shows the connection error
  // instead.
  if (AStatus == 200) {
    page->setGeometry(panBodyRight->rect());
    page->show();
    page->raise();
    gbTitle1->hide();
    gbTitle2->hide();
    // The focus returns to the list so that the arrow keys go on working there. If the list did
    // not have it before, the FocusIn branch of eventFilter also enables OK.
    if (FIsWebPending && isVisible()) lvPorts->setFocus(Qt::OtherFocusReason);
  } else {
    page->hide();
    gbTitle1->show();
    gbTitle2->show();
    gbTitle1->raise();
    gbTitle2->raise();
  }
}

void TFindPortAndInfoForm::PageAddressChange(const QString& AURL) {
  // Other address changes are ignored. For an accepted one the page takes the keyboard focus,
  // provided it is visible and enabled in a visible dialog.
  if (!mvFindPortAndInfo::IsPageMouseDown(AURL) || !FPage) return;
  QWidget* page = FPage->Widget();
  if (isVisible() && page->isVisible() && page->isEnabled()) FPage->TakeFocus();
}
