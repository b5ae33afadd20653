#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class TmvcxLabel;
class TtmDialogButton;

// How emission control areas apply to one port line.
enum class TmveSECAOption {
  mvesoSECARagulation = 0,       // as the ECA polygons give it
  mvesoInSECA = 1,               // low-sulphur bunker at the port
  mvesoInSECAonComingRoute = 2,  // at the port and on the leg steaming to it
};

// What the dialog's placement reads of the screens. The default reads Qt's
// screens; tests put their own in place.
class TmvSECAScreens {
 public:
  virtual ~TmvSECAScreens();
  // The whole primary screen (where the taskbar lies) and the part of it that
  // windows may use; the difference is the taskbar.
  virtual QRect PrimaryGeometry() const;
  virtual QRect PrimaryAvailable() const;
  // The monitor that holds the program's main window.
  virtual QRect MainFormMonitor() const;
};

// The "(S)ECA Options" dialog: three choices, each with its text on a label
// laid over its radio item (a click on the label selects the item), and the
// label's hint shown for 10 seconds; OK and Cancel; Esc cancels.
class TSECAOptionsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TSECAOptionsForm(QWidget* parent = nullptr);

  // The checked item (0 to 2).
  int ItemIndex() const;
  void SetItemIndex(int AIndex);

  QGroupBox* RadioGroup() const { return FRadioGroup; }
  QRadioButton* Item(int AIndex) const { return FItems.value(AIndex); }
  TmvcxLabel* Label(int AIndex) const { return FLabels.value(AIndex); }
  TtmDialogButton* OkButton() const { return FOkButton; }
  TtmDialogButton* CancelButton() const { return FCancelButton; }

  // Closing without OK (Esc, the close button) gives Cancel (2).
  void reject() override;

  // The label texts and hints of the three items.
  static QString LabelText(int AIndex);
  static QString LabelHint(int AIndex);
  // How long a label's hint stays, in ms.
  static constexpr int kHintHidePause = 10000;

 protected:
  // Enter on an item (or anywhere but the buttons, which take it themselves)
  // presses OK.
  void keyPressEvent(QKeyEvent* AEvent) override;

 private:
  QGroupBox* FRadioGroup;
  QButtonGroup* FButtons;
  QList<QRadioButton*> FItems;
  QList<TmvcxLabel*> FLabels;
  TtmDialogButton* FOkButton;
  TtmDialogButton* FCancelButton;
};

// Asks the (S)ECA choice of one port line in the "(S)ECA Options" dialog,
// which exists only during Execute.
class TmvSECAOptions : public QObject {
  Q_OBJECT
 public:
  explicit TmvSECAOptions(QObject* AOwner = nullptr);
  ~TmvSECAOptions() override;

  // The choice shown when the dialog opens and the choice made on OK.
  TmveSECAOption SECAOption = TmveSECAOption::mvesoSECARagulation;
  // Shown in the caption: "(S)ECA Options - " and the name.
  QString PortName;
  // The screen position the dialog opens at.
  int Left = 0;
  int Top = 0;
  // True while the dialog exists and is visible.
  bool isVisible() const;
  // The dialog while Execute runs, else null.
  TSECAOptionsForm* Form() const { return FForm; }

  // Where the placement reads the screens from; null restores Qt's screens.
  // The caller keeps ownership.
  void SetScreens(const TmvSECAScreens* AScreens) { FScreens = AScreens; }

  // Shows the dialog modally at (Left, Top), moved up where it would reach
  // into a taskbar along the bottom of the screen or below the main window's
  // monitor, and answers its result; on OK SECAOption takes the choice.
  int Execute();

  // The bottom reserve: the taskbar's height when it lies along the bottom of
  // the screen (its top below half the screen's height and its right edge at
  // or beyond the screen's width), else 0.
  static int BottomReserve(const QRect& APrimaryGeometry, const QRect& APrimaryAvailable);
  // The top that keeps a window of the height above the monitor's bottom
  // less the reserve.
  static int PlacedTop(int ATop, int AHeight, const QRect& AMonitor, int AReserve);

 private:
  QPointer<TSECAOptionsForm> FForm;
  const TmvSECAScreens* FScreens = nullptr;
};
