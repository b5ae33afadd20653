#pragma once

#include "common/types/tmType.h"
#include "sheetview/actions/tmWorkbookActionTarget.h"
#include "sheetview/actions/tmWorkbookActions.h"
#include "ui/tmAction.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// Records what the actions ask of the window.
class TtmFakeActionTarget : public ItmWorkbookActionTarget {
 public:
  bool Refreshing = false;
  bool SignedOn = true;
  QStringList Calls;
  std::vector<TtmWorkbookActionId> Executed;
  std::vector<int> AppliedDecimals;

  bool IsRefreshing() const override { return Refreshing; }
  void FlushSheetEvent(bool AIsCancel, bool AIsApply, bool AIsHideUpdater) override {
    Calls << QStringLiteral("flush %1 %2 %3").arg(AIsCancel).arg(AIsApply).arg(AIsHideUpdater);
  }
  void ShowErrorRecord() override { Calls << QStringLiteral("error"); }
  void FocusLastGrid() override { Calls << QStringLiteral("focus"); }
  bool IsSignedOn() const override { return SignedOn; }
  void ExecuteAction(TtmWorkbookActionId AId) override {
    Executed.push_back(AId);
    Calls << QStringLiteral("execute %1").arg(static_cast<int>(AId));
  }
  void ApplyDecimalPlace(int ADecimalPlace) override { AppliedDecimals.push_back(ADecimalPlace); }
};

class TtmFakeActionOptions : public ItmWorkbookActionOptions {
 public:
  TtmrOption Option;
  int StoreCount = 0;
  void GetOptionData(TtmrOption& AOption) const override { AOption = Option; }
  void SetOptionData(const TtmrOption& AOption) override {
    Option = AOption;
    ++StoreCount;
  }
};

// A main window with the workbook actions, its menus and short-cut bar. The
// list's clock advances a second per reading so no execution falls inside
// the repeat interval; short-cuts are not tied to the active window here.
struct TtmActionsFixture {
  TtmFakeActionTarget Target;
  TtmFakeActionOptions Options;
  std::unique_ptr<QMainWindow> Window;
  TtmWorkbookActions* Actions = nullptr;
  std::int64_t Now = 0;

  TtmActionsFixture() : Window(std::make_unique<QMainWindow>()) {
    Actions = new TtmWorkbookActions(Window.get(), &Target, &Options);
    Actions->ActionList()->SetClock([this] { return Now += 1000; });
    Actions->ActionList()->SetIsPreventGlobalShortCut(false);
    Actions->BuildMenus(Window.get());
  }
  TtmAction* Action(TtmWorkbookActionId AId) const { return Actions->Action(AId); }
};
