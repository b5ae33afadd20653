#pragma once

// The option pages of the tool windows installed into the options dialog: the
// General, Personal Information, Navigation and Canal pages, each behind an
// adapter that hands the page its own part of the option record and takes it
// back. The pages live in the dialog's tabs; the adapters live here. The
// Navigation page opens its (S)ECA list through the page opener given.

#include <QPointer>

#include <memory>
#include <vector>

class ItmOptionPage;
class ItmPageOpener;
class TtmOptionForm;

class TtmOptionPages {
 public:
  TtmOptionPages(TtmOptionForm& AForm, ItmPageOpener* APages);
  // Takes the pages out of the dialog when it is still there.
  ~TtmOptionPages();
  TtmOptionPages(const TtmOptionPages&) = delete;
  TtmOptionPages& operator=(const TtmOptionPages&) = delete;

 private:
  QPointer<TtmOptionForm> FForm;
  std::vector<std::unique_ptr<ItmOptionPage>> FAdapters;
};
