#include "tmFieldSweep.h"

#include "tmJourneyDriverFind.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTest>
#include <QValidator>

#include <chrono>
#include <map>
#include <thread>

namespace tmjourney {

namespace {

// How long the sweep waits after the last key for what the program does then
// (its deferred refreshes, a search started by a timer), before it reads.
constexpr int kAfterTypingMs = 600;

// The widget, when it still exists (the sweep keeps widgets by address only).
QWidget* Live(quintptr AWidget) {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (quintptr(widget) == AWidget) return widget;
  }
  return nullptr;
}

// The line edit a field types into; none for a text box.
QLineEdit* LineOf(QWidget* AField) {
  if (auto* edit = qobject_cast<QLineEdit*>(AField)) return edit;
  if (auto* combo = qobject_cast<QComboBox*>(AField)) return combo->lineEdit();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(AField)) return spin->findChild<QLineEdit*>();
  return nullptr;
}

QString TextOfField(QWidget* AField) {
  if (QLineEdit* edit = LineOf(AField)) return edit->text();
  if (auto* box = qobject_cast<QPlainTextEdit*>(AField)) return box->toPlainText();
  if (auto* box = qobject_cast<QTextEdit*>(AField)) return box->toPlainText();
  return QString();
}

// Whether the keyboard is in the field (its line edit, its text box's viewport).
bool HasKeyboard(QWidget* AField) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return false;
  return focus == AField || AField->isAncestorOf(focus) ||
         (focus->focusProxy() && (focus->focusProxy() == AField || AField->isAncestorOf(focus->focusProxy())));
}

// A widget of a grid or a list: its cells are typed into through the grid.
bool InsideItemView(QWidget* AWidget, QWidget* AWindow) {
  for (QWidget* w = AWidget->parentWidget(); w && w != AWindow; w = w->parentWidget()) {
    if (qobject_cast<QAbstractItemView*>(w)) return true;
  }
  return false;
}

// The editable fields of the window that are shown now: line edits (a combo
// box's and a spin box's stand for their box), text boxes. A line edit inside
// an editable combo box is swept as the combo box.
QList<QWidget*> FieldsShown(QWidget* AWindow) {
  QList<QWidget*> fields;
  const auto takes = [AWindow](QWidget* AWidget) {
    if (!AWidget->isVisible() || !AWidget->isEnabled() || InsideItemView(AWidget, AWindow)) return false;
    QWidget* focus = AWidget->focusProxy() ? AWidget->focusProxy() : AWidget;
    return (focus->focusPolicy() & Qt::ClickFocus) != 0;
  };
  for (QWidget* widget : AWindow->findChildren<QWidget*>()) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      if (combo->isEditable() && combo->lineEdit() && !combo->lineEdit()->isReadOnly() && takes(combo)) fields << combo;
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
      if (!spin->isReadOnly() && takes(spin)) fields << spin;
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      if (qobject_cast<QComboBox*>(edit->parentWidget()) || qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) continue;
      if (!edit->isReadOnly() && takes(edit)) fields << edit;
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
      if (!box->isReadOnly() && takes(box)) fields << box;
    } else if (auto* box = qobject_cast<QTextEdit*>(widget)) {
      if (!box->isReadOnly() && takes(box)) fields << box;
    }
  }
  return fields;
}

// The field's place: its parents' object names down to it.
QString Describe(QWidget* AField, QWidget* AWindow) {
  QStringList names;
  for (QWidget* w = AField; w && w != AWindow; w = w->parentWidget()) {
    const QString name = w->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) names.prepend(name);
    if (names.size() >= 3) break;
  }
  if (AField->objectName().isEmpty() || AField->objectName().startsWith(QLatin1String("qt_")))
    names << QStringLiteral("<%1>").arg(QString::fromLatin1(AField->metaObject()->className()));
  return names.join(u'/');
}

// The visible tab bars of the window and which tab each shows: the page the
// fields are met on.
QString PagesShown(QWidget* AWindow) {
  QStringList pages;
  for (QTabBar* bar : AWindow->findChildren<QTabBar*>()) {
    if (bar->isVisible() && bar->currentIndex() >= 0) pages << Plain(bar->tabText(bar->currentIndex())).trimmed();
  }
  return pages.join(u'/');
}

// Whether the field's rule takes every text from its first key to AText
// whole: its validator refuses none, its cap holds them.
bool Takes(QWidget* AField, const QString& AText) {
  QLineEdit* edit = LineOf(AField);
  if (!edit) return true;
  if (AText.size() > edit->maxLength()) return false;
  const QValidator* rule = edit->validator();
  for (qsizetype n = 1; rule && n <= AText.size(); ++n) {
    QString typed = AText.left(n);
    int position = int(n);
    if (rule->validate(typed, position) == QValidator::Invalid || typed != AText.left(n)) return false;
  }
  return true;
}

}  // namespace

// Whether the text reads as a figure (group separators, decimals, a sign).
bool IsFigure(QString AText) {
  AText.remove(u',');
  bool ok = false;
  AText.trimmed().toDouble(&ok);
  return ok;
}

// A field that holds a figure, or offers only figures in its list.
bool ShowsFigures(QWidget* AField) {
  if (auto* combo = qobject_cast<QComboBox*>(AField); combo && combo->count() > 0) {
    for (int i = 0; i < combo->count(); ++i) {
      if (!IsFigure(combo->itemText(i))) return false;
    }
    return true;
  }
  return IsFigure(TextOfField(AField));
}

QStringList SweepTextsFor(QWidget* AField, int AKeyPauseMs) {
  const QStringList figures = AKeyPauseMs < 100 ? QStringList{QStringLiteral("0.5"), QStringLiteral("150")}
                                                : QStringList{QStringLiteral("150"), QStringLiteral("0.5")};
  const QStringList shorter{QStringLiteral("15"), QStringLiteral("5")};
  const QStringList words{QStringLiteral("Ab1"), QStringLiteral("Ab"), QStringLiteral("A")};
  // A field whose rule refuses a letter is a figure field, and so is one
  // that holds a figure or offers only figures.
  const QStringList texts = !Takes(AField, QStringLiteral("A")) ? figures + shorter
                            : ShowsFigures(AField)              ? figures + shorter + words
                                                                : words + figures + shorter;
  QStringList taken;
  for (const QString& text : texts) {
    if (Takes(AField, text)) taken << text;
  }
  return taken;
}

int TFieldSweep::SweepWindow(TDriver& ADriver, quintptr AWindow, const QString& AName) {
  // What each field met read when the sweep left it: met again on another
  // page only when that page shows something else in it.
  std::map<quintptr, QString> left;
  std::set<std::pair<quintptr, int>> pagesSeen;
  std::set<quintptr> chosen;
  int typed = 0;
  int place = 0;
  for (int round = 0; round < 40; ++round) {
    struct TShown {
      QList<std::pair<quintptr, QString>> Fields;
      QString Pages;
    };
    const TShown shown = OnGui([AWindow] {
      TShown found;
      QWidget* window = Live(AWindow);
      if (!window || !window->isVisible()) return found;
      for (QWidget* field : FieldsShown(window)) found.Fields << std::pair{quintptr(field), TextOfField(field)};
      found.Pages = PagesShown(window);
      return found;
    });
    for (const auto& [field, text] : shown.Fields) {
      const auto was = left.find(field);
      if (was != left.end() && was->second == text) continue;
      left[field] = text;
      if (place++ % FShareCount != FShare) continue;
      const QString name = shown.Pages.isEmpty() ? AName : AName + QStringLiteral(" [%1]").arg(shown.Pages);
      if (TypeInto(ADriver, AWindow, name, field)) ++typed;
    }
    // What the fields show now the keyboard has left them (in their display
    // format), before the page turns.
    OnGui([&left] {
      for (auto& [field, text] : left) {
        if (QWidget* widget = Live(field)) text = TextOfField(widget);
      }
    });
    // The next page not yet shown, of any tab bar the window shows; else the
    // next choice not yet made (a radio button), which may open fields (a
    // lump sum, rhumb lines).
    const bool turned = OnGui([AWindow, &pagesSeen, &chosen] {
      QWidget* window = Live(AWindow);
      QWidget* modal = QApplication::activeModalWidget();
      if (!window || !window->isVisible() || (modal && modal != window)) return false;
      for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!bar->isVisible()) continue;
        pagesSeen.insert({quintptr(bar), bar->currentIndex()});
        for (int i = 0; i < bar->count(); ++i) {
          if (!bar->isTabVisible(i) || !bar->isTabEnabled(i) || !pagesSeen.insert({quintptr(bar), i}).second) continue;
          PostClick(bar, bar->tabRect(i).center());
          return true;
        }
      }
      for (QRadioButton* choice : window->findChildren<QRadioButton*>()) {
        if (choice->isChecked()) chosen.insert(quintptr(choice));
        if (!choice->isVisible() || !choice->isEnabled() || InsideItemView(choice, window)) continue;
        if (!chosen.insert(quintptr(choice)).second) continue;
        PostClick(choice, ClickPoint(choice));
        return true;
      }
      return false;
    });
    if (!turned) break;
    ADriver.Settle();
    // A box the choice brought up is answered with Escape.
    for (int i = 0; i < 3 && OnGui([AWindow] {
                             QWidget* modal = QApplication::activeModalWidget();
                             QWidget* window = Live(AWindow);
                             return modal && modal != window && !(window && window->isAncestorOf(modal));
                           });
         ++i) {
      FBoxes << QStringLiteral("%1 | a choice asked: %2").arg(AName, ADriver.ModalBox());
      ADriver.Key(Qt::Key_Escape);
      ADriver.Settle();
    }
  }
  return typed;
}

namespace {

// A click into the field, where a user puts the caret; false when it is gone.
bool ClickInto(quintptr AField) {
  return OnGui([AField] {
    QWidget* field = Live(AField);
    if (!field || !field->isVisible() || !field->isEnabled()) return false;
    QWidget* target = LineOf(field) ? static_cast<QWidget*>(LineOf(field)) : field;
    if (auto* box = qobject_cast<QAbstractScrollArea*>(field)) target = box->viewport();
    PostClick(target, target->rect().center());
    return true;
  });
}

void SelectAll(QWidget* AField) {
  if (QLineEdit* edit = LineOf(AField)) edit->selectAll();
  if (auto* box = qobject_cast<QPlainTextEdit*>(AField)) box->selectAll();
  if (auto* box = qobject_cast<QTextEdit*>(AField)) box->selectAll();
}

// The first text whose every key the field takes: each key given with the
// program held between the keys (nothing it defers runs), the field read at
// once. A key the field refuses leaves it as it was, or holding something
// other than what was typed (emptied: an hour past 23; capped: a weather
// factor past 99 becomes 99); a key after which the field holds what was
// typed and more (a completion added to it) was taken and rewritten: that
// text is typed, for the sweep to see it. On the GUI thread, with the
// keyboard in the field.
QString FirstTaken(QWidget* AField, const QStringList& ATexts) {
  for (const QString& text : ATexts) {
    // Emptied first, as a user does with Backspace over the whole text.
    SelectAll(AField);
    if (QWidget* focus = QApplication::focusWidget(); focus && HasKeyboard(AField))
      QTest::keyClick(focus, Qt::Key_Backspace);
    bool taken = true;
    for (qsizetype n = 1; taken && n <= text.size(); ++n) {
      QWidget* focus = QApplication::focusWidget();
      if (!focus || !HasKeyboard(AField)) {
        taken = false;
        break;
      }
      const QString before = TextOfField(AField);
      QTest::keyClick(focus, text.at(n - 1).toLatin1());
      const QString now = TextOfField(AField);
      if (!HasKeyboard(AField) || now == before || !now.startsWith(text.left(n))) {
        taken = false;
      } else if (now != text.left(n)) {
        break;
      }
    }
    if (!HasKeyboard(AField)) AField->setFocus(Qt::MouseFocusReason);
    if (taken) return text;
  }
  return QString();
}

}  // namespace

bool TFieldSweep::TypeInto(TDriver& ADriver, quintptr AWindow, const QString& AName, quintptr AField) {
  const int pace = FKeyPauseMs;
  if (!ClickInto(AField)) return false;
  ADriver.Settle();
  // A box the click brought up is the field left before telling what it
  // took (a figure out of its range): answered, and the click given again.
  for (int i = 0; i < 3; ++i) {
    const QString box = OnGui([AWindow, AField] {
      QWidget* modal = QApplication::activeModalWidget();
      QWidget* field = Live(AField);
      if (!modal || quintptr(modal) == AWindow || !field || modal->isAncestorOf(field)) return QString();
      return modal->windowTitle() + QStringLiteral(": ") + TextOf(modal).simplified();
    });
    if (box.isEmpty()) break;
    FBoxes << QStringLiteral("%1 | on leaving the field before: %2").arg(AName, box);
    ADriver.Key(Qt::Key_Return);
    ADriver.Settle();
    if (!ClickInto(AField)) return false;
    ADriver.Settle();
  }
  struct TStart {
    bool There = false;
    bool Keyboard = false;
    QString Field;
    QString Text;
  };
  const TStart start = OnGui([AWindow, AField, pace] {
    TStart s;
    QWidget* window = Live(AWindow);
    QWidget* field = Live(AField);
    if (!window || !field) return s;
    s.There = true;
    s.Field = Describe(field, window);
    s.Keyboard = HasKeyboard(field);
    if (s.Keyboard) s.Text = FirstTaken(field, SweepTextsFor(field, pace));
    return s;
  });
  if (!start.There) return false;
  TSweptField swept{AName, start.Field, start.Text, QString(), QString(), QString()};
  FWindows.insert(AName);
  if (!start.Keyboard) {
    // A click that did not put the caret there (a box came up, a list opened).
    swept.Fault = QStringLiteral("the click left the keyboard elsewhere (%1)").arg(ADriver.ModalBox());
    FFields << swept;
    return true;
  }
  if (start.Text.isEmpty()) {
    swept.Note = QStringLiteral("takes none of the sweep's texts");
    FFields << swept;
    return false;
  }
  // What the trial keys brought about has run; the caret is put in again.
  ADriver.Settle();
  ClickInto(AField);
  ADriver.Settle();
  // Emptied as a user does before typing anew (everything selected, then
  // Backspace): what the field reads after the typing is only what came.
  ADriver.Key(Qt::Key_A, Qt::ControlModifier);
  OnGui([AField] {
    if (QWidget* field = Live(AField)) SelectAll(field);
  });
  ADriver.Key(Qt::Key_Backspace);
  // The keys at the pace, as a typist gives them: queued, not waiting for the program.
  if (Typist) {
    Typist(ADriver, start.Text, pace);
  } else {
    const bool waits = ADriver.WaitsForInput;
    const int pause = ADriver.KeyPause;
    ADriver.WaitsForInput = false;
    ADriver.KeyPause = pace;
    ADriver.Type(start.Text);
    ADriver.WaitsForInput = waits;
    ADriver.KeyPause = pause;
  }
  ADriver.Settle();
  std::this_thread::sleep_for(std::chrono::milliseconds(kAfterTypingMs));
  ADriver.Settle();
  struct TRead {
    QString Text;
    QString Fault;
  };
  const TRead read = OnGui([AWindow, AField, typed = start.Text] {
    TRead r;
    QWidget* field = Live(AField);
    if (!field) {
      r.Fault = QStringLiteral("gone while typed into");
      return r;
    }
    r.Text = TextOfField(field);
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && quintptr(modal) != AWindow && !modal->isAncestorOf(field)) {
      r.Fault = QStringLiteral("a box came up: \"%1\"").arg(modal->windowTitle());
    } else if (!HasKeyboard(field)) {
      QWidget* focus = QApplication::focusWidget();
      r.Fault = QStringLiteral("lost the keyboard to %1")
                    .arg(focus ? QString::fromLatin1(focus->metaObject()->className()) + u' ' + focus->objectName()
                               : QStringLiteral("nothing"));
    } else if (r.Text != typed) {
      r.Fault = QStringLiteral("reads \"%1\"").arg(r.Text);
    } else if (QLineEdit* edit = LineOf(field); edit && edit->cursorPosition() != typed.size()) {
      r.Fault = QStringLiteral("the caret moved to %1").arg(edit->cursorPosition());
    }
    return r;
  });
  swept.Read = read.Text;
  swept.Fault = read.Fault;
  FFields << swept;
  // A box that came up is answered as a user who did not ask for it does.
  for (int i = 0; i < 3 && OnGui([AWindow, AField] {
                           QWidget* modal = QApplication::activeModalWidget();
                           QWidget* field = Live(AField);
                           return modal && quintptr(modal) != AWindow && !(field && modal->isAncestorOf(field));
                         });
       ++i) {
    ADriver.Key(Qt::Key_Escape);
    ADriver.Settle();
  }
  return true;
}

QStringList TFieldSweep::Faults() const {
  QStringList faults;
  for (const TSweptField& field : FFields) {
    if (!field.Fault.isEmpty())
      faults << QStringLiteral("%1 | %2 | typed \"%3\" key by key at %4 ms: %5")
                    .arg(field.Window, field.Field, field.Typed)
                    .arg(FKeyPauseMs)
                    .arg(field.Fault);
  }
  return faults;
}

QStringList TFieldSweep::Lines() const {
  QStringList lines = FBoxes;
  for (const TSweptField& field : FFields) {
    lines << QStringLiteral("%1 | %2 | \"%3\" | %4")
                 .arg(field.Window, field.Field, field.Typed,
                      !field.Note.isEmpty()   ? field.Note
                      : field.Fault.isEmpty() ? QStringLiteral("read as typed")
                                              : QStringLiteral("FAULT: ") + field.Fault);
  }
  return lines;
}

}  // namespace tmjourney
