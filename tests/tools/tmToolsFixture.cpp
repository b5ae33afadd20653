#include "tmToolsFixture.h"

#include "common/runtime/tmCommonRuntime.h"
#include "ui/tmUIRuntime.h"
#include "ui/tmViewMessage.h"

#include <QApplication>

namespace tmtoolstest {

namespace {

// The common and ui services are started once for the process, as the
// program starts them.
class ToolsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    TtmCommonRuntime::Start();
    TtmUIRuntime::Start();
  }
  void TearDown() override {
    TtmUIRuntime::Stop();
    TtmCommonRuntime::Stop();
  }
};

[[maybe_unused]] ::testing::Environment* const g_toolsEnvironment =
    ::testing::AddGlobalTestEnvironment(new ToolsEnvironment);

}  // namespace

void ToolsTest::SetUp() {
  GlobalError.Clear();
  session.SetSession(&captain);
  db.SetSQLDB(&storage);
  db.SetFileManagement(&backups);
  db.SetSession(&session);
  db.SetPort(&portService);
  db.SetVessel(&vesselService);
  workbookService.SetDB(&db);
  historyService.SetDB(&db);
  TtmrOption option = options.Data();
  option.GeneralOption.DefaultSheetCount = 1;
  option.GeneralOption.DefaultDecimalPlace = 2;
  options.SetData(option);
  links.WorkBookService = &workbookService;
  links.SheetService = &sheetService;
  links.HistoryService = &historyService;
  links.LoadableQuantityService = &tools.LoadableQuantityService;
  links.LinerTermService = &tools.LinerTermService;
  links.LayTimeService = &tools.LayTimeService;
  links.PortChargeService = &tools.PortChargeService;
  links.OtherExpenseService = &tools.OtherExpenseService;
  links.AnalysisService = &tools.AnalysisService;
  links.BunkerSimulatorService = &tools.BunkerSimulatorService;
  links.FreightSimulatorService = &tools.FreightSimulatorService;
  links.CBaseSimulatorService = &tools.CBaseSimulatorService;
  links.InteractionSimulatorService = &tools.InteractionSimulatorService;
  links.VesselModel = &vessels;
  links.PortModel = &ports;
  links.OptionModel = &options;
  links.VLS = &list;
  links.Session = &captain;
  ASSERT_TRUE(TtmDMWorkbook::CreateNew(module, links)) << GlobalError.GetMessage().toStdString();
  vm = module->SheetViewModel();
  owner = std::make_unique<QWidget>();
  owner->setWindowTitle(QStringLiteral("Work1"));
  owner->setGeometry(100, 100, 900, 700);
  owner->show();
  owner->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(owner.get()));
}

void ToolsTest::TearDown() {
  TtmViewMessage::Process(true);
  owner.reset();
  module.reset();
  GlobalError.Clear();
}

void ToolsTest::ThenShow(const std::function<void(QDialog&)>& AActs) {
  modal.Then([AActs](QDialog& ADialog) {
    ADialog.show();
    // The offscreen platform activates only the first window it shows.
    QApplication::setActiveWindow(&ADialog);
    EXPECT_TRUE(ADialog.isActiveWindow());
    AActs(ADialog);
    return ADialog.isVisible() ? -1 : ADialog.result();
  });
}

void ToolsTest::Turn() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    TtmViewMessage::Process(true);
  }
}

void ToolsTest::Type(const QString& AText) {
  for (const QChar c : AText) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void ToolsTest::Key(int AKey) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(AKey)); }

void ToolsTest::SetDecimalPlace(int APlaces) {
  TtmrOption option = options.Data();
  option.GeneralOption.DefaultDecimalPlace = APlaces;
  options.SetData(option);
}

}  // namespace tmtoolstest
