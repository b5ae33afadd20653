#pragma once

// The (S)ECA controls shared by the (S)ECA option window, the Navigation page
// of the options and the profit-changed notice.
//
// TtmSECAListLink: the link "All (S)ECA list" (hand cursor). A click opens the
// page of every (S)ECA area in a browser window of 800 x 700 through the page
// opener given at creation (or later by SetPages), over Over (the link's window when none is set);
// without an opener, or while the opener has no browser, nothing opens.
//
// TtmSECABoxes: the three check boxes and their hints (a line break where the
// hint has one):
//   - IMO: no caption of its own, the label "(S)ECA regulated by IMO" beside
//     it; checked as designed, disabled, so the user never changes it;
//   - each country: "(S)ECA regulated by each country", the one the user sets;
//   - beta: "(S)ECA Beta", hidden; its value still goes back as it stood.

#include "ui/controls/mvcxControls.h"

#include <QPointer>
#include <QSize>

class ItmPageOpener;
class QLabel;
class TtmcxCheckbox;

class TtmSECAListLink : public TmvcxLabel {
  Q_OBJECT
 public:
  static constexpr QSize kListPageSize{800, 700};

  TtmSECAListLink(ItmPageOpener* APages, QWidget* AParent);

  QPointer<QWidget> Over;
  void SetPages(ItmPageOpener* APages) { FPages = APages; }
  // Opens the list; False when nothing opened.
  bool Open();

 private:
  ItmPageOpener* FPages;
};

struct TtmSECABoxes {
  explicit TtmSECABoxes(QWidget* AParent);

  TtmcxCheckbox* IMO;
  QLabel* IMOLabel;
  TtmcxCheckbox* Country;
  TtmcxCheckbox* Beta;

  static QString IMOHint();
  static QString CountryHint();
  static QString BetaHint();
};
