/*
 * Builds the link that opens the (S)ECA list and the check boxes with their hint texts. A click on
 * the link runs Open, which fills a page request and hands it to the page opener kept in FPages.
 * The boxes are only created, captioned and preset here; placing them and reading their values is
 * left to whoever holds the struct.
 */
#include "tools/route/tmSECAControls.h"

#include "ui/controls/tmcxControls.h"
#include "ui/pages/tmPageOpener.h"

#include <QLabel>

// --- The link ---------------------------------------------------------------------

TtmSECAListLink::TtmSECAListLink(ItmPageOpener* APages, QWidget* AParent)
    : TmvcxLabel(QStringLiteral("All (S)ECA list"), AParent), FPages(APages) {
  setObjectName(QStringLiteral("lblSECAList"));
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("color: #0000FF; text-decoration: underline;"));
  connect(this, &TmvcxLabel::Clicked, this, [this] { Open(); });
}

// The null check lets the link exist before SetPages has been called. Past it, the result is the
// opener's own answer, which the click handler drops.
bool TtmSECAListLink::Open() {
  if (!FPages) return false;
  TtmrPageRequest request;
  request.Kind = TtmePageKind::SECAList;
  request.ClientSize = kListPageSize;
  // Over is a QPointer, so a widget destroyed since it was set reads as null here, and the request
  // falls back to the link's own window instead of a dangling owner.
  request.Owner = Over ? Over.data() : window();
  return FPages->OpenPage(request);
}

// --- The check boxes --------------------------------------------------------------

QString TtmSECABoxes::IMOHint() {
  return QStringLiteral(
      "This area and ports are regulated as (S)ECA by IMO.\n"
      "All vessels should use low sulfur bunker in these area and ports.");
}

QString TtmSECABoxes::CountryHint() {
  return QStringLiteral(
      "This area and ports are regulated as (S)ECA by each country's national law.\n"
      "All vessels should use low sulfur bunker in these area and ports.");
}

QString TtmSECABoxes::BetaHint() {
  return QStringLiteral("This area and ports are regulated as (S)ECA but not effected yet.   ");
}

// The widgets belong to AParent. The struct has no destructor, so letting it go, or copying it,
// leaves them alone.
TtmSECABoxes::TtmSECABoxes(QWidget* AParent)
    : IMO(new TtmcxCheckbox(AParent)),
      IMOLabel(new QLabel(QStringLiteral("(S)ECA regulated by IMO"), AParent)),
      Country(new TtmcxCheckbox(QStringLiteral("(S)ECA regulated by each country"), AParent)),
      Beta(new TtmcxCheckbox(QStringLiteral("(S)ECA Beta"), AParent)) {
  IMO->setObjectName(QStringLiteral("cxcbGlobalSeca"));
  IMOLabel->setObjectName(QStringLiteral("lblGlobalSeca"));
  Country->setObjectName(QStringLiteral("cxcbLocalSeca"));
  Beta->setObjectName(QStringLiteral("cxcbSelectiveSeca"));
  IMO->setChecked(true);
  // This greys only the indicator: the caption is a separate label, which stays enabled and
  // carries the same hint.
  IMO->setEnabled(false);
  IMO->setToolTip(IMOHint());
  IMOLabel->setToolTip(IMOHint());
  Country->setToolTip(CountryHint());
  Beta->setToolTip(BetaHint());
  Beta->setVisible(false);
  // The box without a caption is as wide as its indicator.
  IMO->setFixedWidth(IMO->sizeHint().width());
}
