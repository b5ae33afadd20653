#include "tmStandInShellModules.h"

#include "model/service/tmDBService.h"
#include "model/service/tmSheetService.h"
#include "model/service/tmWorkBookService.h"
#include "shell/tmProgressBar.h"
#include "viewmodel/workbook/DMWorkbook.h"

TtmStandInShellModules::TtmStandInShellModules()
    : db_(std::make_unique<TtmDBService>()),
      workbooks_(std::make_unique<TtmWorkBookService>()),
      sheets_(std::make_unique<TtmSheetService>()),
      progress_(std::make_unique<TtmProgressBar>()) {
  workbooks_->SetDB(db_.get());
}

TtmStandInShellModules::~TtmStandInShellModules() = default;

bool TtmStandInShellModules::CreateNewWorkbook(std::unique_ptr<TtmDMWorkbook>& module) {
  module.reset();
  return true;
}

bool TtmStandInShellModules::CreateWorkbookFromFile(std::unique_ptr<TtmDMWorkbook>& module,
                                                    const QString& fileName,
                                                    const QString& sheetUID) {
  TtmrDMWorkbookLinks links;
  links.WorkBookService = workbooks_.get();
  links.SheetService = sheets_.get();
  links.Progress = progress_.get();
  return TtmDMWorkbook::CreateFromFile(module, links, fileName, sheetUID);
}
