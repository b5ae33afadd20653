#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

class TtmGridComboBoxStyler;
class TtmGridController;
class TtmGridTableModel;

// The one delegate of every grid: currency line edit, fixed-list combo (its
// close-up moves on through the controller), button edit, image combo (a
// check mark toggled by a click) and label columns. Every editor key is
// offered first to the frame's hooks (field controllers, guards), then to the
// controller's editor-key rule; a key either used up stays in the grid.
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

  // The editor open now, or nullptr.
  QWidget* CurrentEditor() const { return FEditor; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TtmGridTableModel* FModel;
  TtmGridController* FController;
  mutable QPointer<QWidget> FEditor;
};
