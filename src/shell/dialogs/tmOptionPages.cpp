/*
 * Builds the tool pages for the first four tabs and wraps them in adapters that translate between
 * the whole option record and the one part a page edits. The dialog calls the adapters through
 * ItmOptionPage, while the page widgets belong to its tabs. Adapters must therefore be taken out
 * of the dialog before they are freed.
 */
#include "shell/dialogs/tmOptionPages.h"

#include "shell/dialogs/tmOptionForm.h"
#include "shell/dialogs/tmOptionPage.h"
#include "tools/options/tmCanalOption.h"
#include "tools/options/tmGeneralOption.h"
#include "tools/options/tmNavigationOption.h"
#include "tools/options/tmPersonalOption.h"

namespace {

// A page of the tools as the dialog sees it: the record part it stands for.
template <class TPage, class TPart>
class TOptionPageAdapter : public ItmOptionPage {
 public:
  TOptionPageAdapter(TPage* APage, TPart TtmrOption::*APart) : FPage(APage), FPart(APart) {}
  ~TOptionPageAdapter() override {
    // A page the dialog never took goes with its adapter.
    if (FPage && !FPage->parent()) delete FPage.data();
  }
  TOptionPageAdapter(const TOptionPageAdapter&) = delete;
  TOptionPageAdapter& operator=(const TOptionPageAdapter&) = delete;

  // Once the dialog deletes the tab's widget, the QPointer reads null and both data methods do
  // nothing.
  QWidget* PageWidget() override { return FPage; }
  void SetOptionData(const TtmrOption& AOption) override {
    if (FPage) FPage->SetOptionData(AOption.*FPart);
  }
  void GetOptionData(TtmrOption& AOption) const override {
    if (FPage) AOption.*FPart = FPage->GetOptionData();
  }

 private:
  QPointer<TPage> FPage;
  TPart TtmrOption::*FPart;
};

template <class TPage, class TPart>
std::unique_ptr<ItmOptionPage> Adapt(TPage* APage, TPart TtmrOption::*APart) {
  return std::make_unique<TOptionPageAdapter<TPage, TPart>>(APage, APart);
}

}  // namespace

TtmOptionPages::TtmOptionPages(TtmOptionForm& AForm, ItmPageOpener* APages) : FForm(&AForm) {
  FAdapters.push_back(Adapt(new TtmGeneralOption, &TtmrOption::GeneralOption));
  FAdapters.push_back(Adapt(new TtmPersonalOption, &TtmrOption::PersonalOption));
  FAdapters.push_back(Adapt(new TtmNavigationOption(nullptr, APages), &TtmrOption::NavigationOption));
  FAdapters.push_back(Adapt(new TtmCanalOption, &TtmrOption::CanalOption));
  // Same order as the FAdapters entries above, because the loop pairs them by index.
  const TtmeOptionPage pages[] = {TtmeOptionPage::tmeOpGeneral, TtmeOptionPage::tmeOpPersonal,
                                  TtmeOptionPage::tmeOpNavigation, TtmeOptionPage::tmeOpCanal};
  for (size_t i = 0; i < FAdapters.size(); ++i) AForm.SetPage(pages[i], FAdapters[i].get());
}

// SetPage with null deletes the page widget and drops the dialog's raw adapter pointer. This runs
// in the body, before the FAdapters member is destroyed.
TtmOptionPages::~TtmOptionPages() {
  if (!FForm) return;
  for (TtmeOptionPage page : {TtmeOptionPage::tmeOpGeneral, TtmeOptionPage::tmeOpPersonal,
                              TtmeOptionPage::tmeOpNavigation, TtmeOptionPage::tmeOpCanal})
    FForm->SetPage(page, nullptr);
}
