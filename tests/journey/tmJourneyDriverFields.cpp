// The driver at single controls of the front window: the text a field or
// label shows, and the short-cut bar's buttons.

#include "tmJourneyDriver.h"
#include "tmJourneyDriverFind.h"

#include "sheetview/workbook/tmWorkbookForm.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace tmjourney {

QString TDriver::FieldText(const QString& AObjectName) {
  return OnGui([AObjectName] {
    QWidget* window = FrontWindow();
    if (!window) window = ActiveWorkbook();
    if (!window) return QStringLiteral("<none>");
    // The object name need not be unique in the window: hidden widgets are passed over, and so is
    // a visible one that is neither a line edit nor a label, until one can give a text.
    for (QWidget* field : window->findChildren<QWidget*>(AObjectName)) {
      if (!field->isVisible()) continue;
      if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text();
      if (auto* label = qobject_cast<QLabel*>(field)) return label->text();
    }
    return QStringLiteral("<none>");
  });
}

bool TDriver::ShortcutBar(const QString& ACaption) {
  // The button of the bar's command; it may lie behind the bar's extension
  // when the window is too narrow for the whole bar.
  const auto find = [ACaption]() -> QToolButton* {
    TtmWorkbookForm* form = ActiveWorkbook();
    if (!form) return nullptr;
    for (QToolBar* bar : form->findChildren<QToolBar*>()) {
      for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        // A hidden button counts as found here, since one behind the extension is not visible
        // either. The step below decides between the two cases.
        if (Plain(button->text()) == ACaption) return button;
      }
    }
    return nullptr;
  };
  enum { None, Clicked, Extended };
  const int step = OnGui([find]() -> int {
    QToolButton* button = find();
    // With a modal box up the workbook window takes no clicks, so the step is refused here instead
    // of posting a click that does nothing.
    if (!button || !button->isEnabled() || QApplication::activeModalWidget()) return None;
    if (button->isVisible()) {
      PostClick(button, button->rect().center());
      return Clicked;
    }
    // This is the object name Qt itself gives the extension button of a QToolBar.
    auto* more = button->parentWidget()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (!more || !more->isVisible()) return None;
    PostClick(more, more->rect().center());
    return Extended;
  });
  if (step == None)
    return StepFailed(
        QStringLiteral("no enabled short-cut bar button \"%1\" in an active workbook window without a box")
            .arg(ACaption));
  // The posted click opens the extension on a later turn, so the button is waited for and then
  // looked up afresh, rather than kept as a pointer across turns.
  if (step == Extended) {
    if (!Await([find] {
          QToolButton* button = find();
          return button && button->isVisible();
        }))
      return StepFailed(QStringLiteral("the short-cut bar's extension shows no \"%1\"").arg(ACaption));
    OnGui([find] {
      if (QToolButton* button = find()) PostClick(button, button->rect().center());
    });
  }
  Settle();
  return true;
}

bool TDriver::ShortcutBar(const QString& ACaption, const QString& AItem) {
  // The other overload has already written its JOURNEY line, so nothing is reported twice.
  if (!ShortcutBar(ACaption)) return false;
  if (!ChoosePopupItems({AItem}))
    return StepFailed(QStringLiteral("the short-cut bar's \"%1\" did not run \"%2\"").arg(ACaption, AItem));
  Settle();
  return true;
}

}  // namespace tmjourney
