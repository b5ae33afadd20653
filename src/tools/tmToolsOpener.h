#pragma once

// The tool windows of the program as the workbook windows open them: one
// window per call, created with the workbook window as owner, shown through
// its entry with the arguments the window's call names, freed by the caller
// (the window object the opener answers owns the form). The kinds that are
// not this opener's answer none: the pages and vessel windows and the
// find-port dialog, which the shell's library parts open in front of it, and
// the cargo history, the workbook window's own.
//
// The windows: the brokerage, C.E.V, other expense and bunker expense detail
// dialogs of the operation expense section (at the clicked button's point),
// the low-sulphur question, the port charge (on the port line, from its
// port-charge cell and the canal command) and liner term (on the cargo line)
// calculators, the laytime (on the port line) and loadable quantity
// calculators (centred over the window), the anti-piracy route dialog, the
// profit-changed notice, the modeless navigation and (S)ECA option windows,
// the C/Base calculator (above the result's C/Base button), the modeless
// bunker simulator, the estimation analyzer and the freight simulator (both
// centred over the window), the remark editor and the modeless Result Plus
// and Workbook Result windows. The page seams and the shell's parts the windows ask for
// (tmToolShell.h) are handed in here. Every modeless window comes to the
// front with the keyboard when it opens and is lifted above the program's
// pages while it is the active window (TtmActiveTopMost).

#include "sheetview/workbook/tmWorkbookToolOpener.h"

class ItmEmbeddedPageViewFactory;
class ItmPageOpener;
class ItmToolShell;

struct TtmrToolLinks {
  ItmPageOpener* Pages = nullptr;
  ItmEmbeddedPageViewFactory* PageViews = nullptr;
  ItmToolShell* Shell = nullptr;
};

class TtmToolsOpener : public ItmWorkbookToolOpener {
 public:
  explicit TtmToolsOpener(const TtmrToolLinks& ALinks = {}) : FLinks(ALinks) {}

  std::unique_ptr<ItmWorkbookToolWindow> CreateTool(TtmeWorkbookTool AKind, QWidget* AOwner) override;
  QWidget* ShowModeless(TtmeWorkbookModeless AKind, QWidget* AOwner, const TtmrWorkbookModelessArgs& AArgs) override;
  bool HasModeless(TtmeWorkbookModeless AKind) const override {
    (void)AKind;
    return true;
  }
  const TtmrToolLinks& Links() const { return FLinks; }

 private:
  QWidget* MakeModeless(TtmeWorkbookModeless AKind, QWidget* AOwner, const TtmrWorkbookModelessArgs& AArgs);

  TtmrToolLinks FLinks;
};
