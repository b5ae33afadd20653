/*
 * Builds a workbook module and an owner window for each test, and supplies the input and modal
 * steps the tests share. Dialog steps are queued with ThenShow() before the code that opens the
 * dialog. After input, Turn() runs what was put off, so that tests read settled state.
 */
#include "tmToolsFixture.h"

#include "ui/tmViewMessage.h"

#include "tmUIRuntimeEnvironment.h"

#include <QApplication>

namespace tmtoolstest {

namespace {

// The common and ui services are started once for the process.
[[maybe_unused]] ::testing::Environment* const g_toolsEnvironment = tmtest::AddUIRuntimeEnvironment();

}  // namespace

void ToolsTest::SetUp() {
  GlobalError.Clear();
  module = rig.CreateNew();
  ASSERT_NE(module, nullptr) << GlobalError.GetMessage().toStdString();
  vm = module->SheetViewModel();
  owner = std::make_unique<QWidget>();
  owner->setWindowTitle(QStringLiteral("Work1"));
  owner->setGeometry(100, 100, 900, 700);
  owner->show();
  owner->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(owner.get()));
}

void ToolsTest::TearDown() {
  // Queued calls are run while the module still exists; later they could reach freed objects.
  TtmViewMessage::Process(true);
  owner.reset();
  module.reset();
  GlobalError.Clear();
}

void ToolsTest::ThenShow(const std::function<void(QDialog&)>& AActs) {
  // The callable is copied because the step runs after ThenShow() has returned. Whatever it
  // captured by reference must still be alive then.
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
  // Events can queue messages and messages can post events, so both are drained in three rounds.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    TtmViewMessage::Process(true);
  }
}

void ToolsTest::Type(const QString& AText) {
  for (const QChar c : AText) {
    QWidget* focus = QApplication::focusWidget();
    // A lost focus is reported as a failure instead of passing null to keyClick().
    if (!focus) {
      ADD_FAILURE() << "no widget has the focus to type \"" << AText.toStdString() << "\" into";
      return;
    }
    QTest::keyClick(focus, c.toLatin1());
  }
}

void ToolsTest::Key(int AKey) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) {
    ADD_FAILURE() << "no widget has the focus for the key " << AKey;
    return;
  }
  QTest::keyClick(focus, Qt::Key(AKey));
}

void ToolsTest::ClickBox(QAbstractButton* AButton) {
  // On the indicator, which lies at the left whatever the width of the button.
  QTest::mouseClick(AButton, Qt::LeftButton, Qt::NoModifier, QPoint(qMin(8, AButton->width() / 2), AButton->height() / 2));
}

void ToolsTest::LoadSampleSheet() {
  ASSERT_TRUE(vm->LoadSample());
  Turn();
  vm->ClearUndoPoints();
}

}  // namespace tmtoolstest
