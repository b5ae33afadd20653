#pragma once

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

class QFontMetrics;
class TmvcxComboBox;
class TtmGridComboBoxStyler;
class TtmGridController;
class TtmGridTableModel;
class QKeyEvent;
class QTimer;

// A port display name ("NAME (CC) [+hh:mm]", a position followed by its
// offset) that fits AWidth pixels in AMetrics' font: the text itself when it
// fits; else its name cut with "…" before the offset, which stays whole; a
// text without an offset, or a room too narrow for the offset, cut at its end.
QString TtmElidePortName(const QString& AText, const QFontMetrics& AMetrics, int AWidth);

// The one delegate of every grid: currency line edit (numbers only, with the
// column's decimal places), fixed-list combo, button edit, image combo (a
// check mark toggled by a click) and label columns. In a fixed-list combo a
// key searches the list; a choice from the open list (Enter, a click on an
// entry) moves on through the controller's close-up; Tab in the open list
// moves on as Tab does; Escape closes the list and leaves the keyboard in the
// cell, unchanged; a press outside the list closes it without a choice and is
// handed on as the click it is where it lands in the program (nowhere when it
// landed in another program). Every editor key is offered
// first to the frame's hooks (field controllers, guards), then to the
// controller's editor-key rule; a key either used up stays in the grid. Enter
// that the controller leaves where it is commits the value and closes the
// editor, so that the figure typed next replaces it.
//
// A hook may raise a box, whose nested event loop can end the edit and refill
// the grid: after every step the key goes on only while its editor is still
// the open one, and an editor the view lets go inside such a loop is kept
// (hidden) until the loop that made it runs again, so that no frame still
// working with it meets a freed editor. A figure is never cut: one wider than
// its cell is drawn smaller until it fits. A port name too long for its cell
// is shortened in its name and keeps its time-zone offset whole.
class TtmGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TtmGridDelegate(TtmGridTableModel* AModel, TtmGridController* AController, QObject* parent = nullptr);

  // Hooks filled by later components: True when the key was handled; they may
  // also change Key (0 uses it up).
  using TEditorKeyHook = std::function<bool(QWidget* AEditor, int& Key, Qt::KeyboardModifiers Shift)>;
  QList<TEditorKeyHook> EditorKeyHooks;
  // Chooses the editor of one cell (a frame whose editors differ per row);
  // nullptr leaves the column's own editor. The editor gets the key hooks as
  // any other.
  std::function<QWidget*(QWidget* AParent, const QModelIndex& AIndex)> OnGetProperties;
  // Raised with the column of a button-edit button click.
  std::function<void(int AItemIndex)> OnButtonClick;

  // Drop-down columns with the button only in empty cells (none: never drawn).
  const TtmGridComboBoxStyler* ComboBoxStyler = nullptr;

  // The selection colour (the palette's active highlight) marks the selected
  // cell only while its grid has the keyboard. Without it the grid draws that
  // cell in the palette's inactive highlight, or, while this is set, as any
  // other cell (the grid hides its selection while it is not focused).
  bool HidesUnfocusedSelection = false;

  // The editor open now, or nullptr (also for one the view has let go).
  QWidget* CurrentEditor() const { return FEditor; }
  // Whether AEditor is still the open editor.
  bool IsOpenEditor(const QWidget* AEditor) const { return AEditor && AEditor == FEditor; }
  // Editors let go inside a nested loop and not yet freed.
  int KeptEditorCount() const;

  // The font a cell's text is drawn in: the cell's own, or for a figure (a
  // number column or a right-aligned one) wider than its cell a smaller one
  // that shows it whole.
  QFont FittedFont(const QStyleOptionViewItem& option, const QModelIndex& index) const;
  // The text a cell shows in its room: a port name shortened before its
  // offset, another text too long for its cell cut at its end with "…", a
  // figure whole (it is drawn smaller instead).
  QString ShownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FilterEditorKey(QWidget* AEditor, QKeyEvent* AEvent);
  // The open list of a drop-down editor closed (see the contract above).
  void ListClosed(TmvcxComboBox* ACombo);
  // FittedFont for an option already filled from the cell.
  QFont FitFont(const QStyleOptionViewItem& AOption, const QModelIndex& index) const;
  // Whether the cell's text is a figure (a number column or a right-aligned one).
  bool IsFigure(const QStyleOptionViewItem& AOption, const QModelIndex& index) const;
  // The width a cell's text is drawn in: the cell less the margins, less a
  // check box or a picture where it has one.
  int TextRoom(const QStyleOptionViewItem& AOption) const;
  // A port name wider than its room shortened in the option (see TtmElidePortName).
  void ShortenPortName(QStyleOptionViewItem& AOption, const QModelIndex& index) const;
  // The option's state as the grid's keyboard decides it (see
  // HidesUnfocusedSelection); a hidden selection's cell is given back the
  // ground of an unselected one.
  void MarkKeyboardState(QPainter* APainter, QStyleOptionViewItem& AOption) const;
  // A text's width in a font.
  int TextAdvance(const QFont& AFont, const QString& AText) const;
  void FreeKeptEditors() const;

  TtmGridTableModel* FModel;
  TtmGridController* FController;
  mutable QPointer<QWidget> FEditor;
  // Let-go editors with the event-loop level they were made at.
  struct TKeptEditor {
    QPointer<QWidget> Editor;
    int LoopLevel = 0;
  };
  mutable QList<TKeptEditor> FKept;
  // Text widths measured in one font (the cells' usual one).
  mutable QFont FAdvanceFont;
  mutable QHash<QString, int> FAdvances;
  QTimer* FKeptTimer;
};
