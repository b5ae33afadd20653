#pragma once

// The coordinate editor: a latitude and a longitude entered on one of three
// pages (degrees-minutes-seconds, degrees and decimal minutes, decimal
// degrees). Reading a value takes it from the active page; writing puts it on
// all three. Number fields take digits only and move on by themselves when
// full; a value out of range empties the field. The three direction boxes of
// a coordinate always agree. The page in use is shared with the maker's
// distance program through HKEY_CURRENT_USER "Software\Mavrel\Distance",
// "Coordinate Input Type" (0 DMS, 1 DM, 2 Decimal).

#include <QWidget>

#include <QHash>

#include <array>
#include <functional>

class QKeyEvent;
class QLineEdit;
class TCoordinateEditFrame;

enum class TmvCoordinateEditorType { etDMS, etDM, etDecimal };

class TmvCoordinateEdit : public QWidget {
  Q_OBJECT
 public:
  explicit TmvCoordinateEdit(QWidget* parent = nullptr);

  static const QString kRegistryKey;    // "Software\Mavrel\Distance"
  static const QString kRegistryValue;  // "Coordinate Input Type"

  TmvCoordinateEditorType EditorType() const { return FEditorType; }
  void SetEditorType(TmvCoordinateEditorType AType);
  bool SaveEditorType = true;
  bool Extention() const { return FExtention; }
  void SetExtention(bool AValue);

  // Key events of every field and direction box, before the editor's own
  // handling; True uses the key up.
  using TKeyEvent = std::function<bool(QObject* Sender, QKeyEvent* AEvent)>;
  TKeyEvent OnKeyPress, OnKeyDown, OnKeyUp;
  // Key-down of the longitude direction boxes.
  TKeyEvent OnLonDirKeyDown;
  std::function<void(QObject* Sender, double Longitude)> OnChangeLongitude;
  std::function<void(QObject* Sender, double Latitude)> OnChangeLatitude;

  // The value of the active page; all pages show it afterwards.
  double GetLatitude();
  double GetLongitude();
  // Writes the value into all three pages.
  void SetLatitude(double AValue);
  void SetLongitude(double AValue);
  // Both degree fields (both decimal fields) of the active page hold text.
  bool IsEntered() const;
  // Puts the digit as the first field's value; when the editor is shown that
  // field takes the focus with the caret after it.
  void StartInput(QChar AKey);
  void SetFocus();

  TCoordinateEditFrame* Frame() const { return FFrame; }
  // The first field of the active page.
  QLineEdit* FirstField() const;

  // The number notations of the pages, built by arithmetic: degree.minutesecond
  // from whole degrees, minutes, seconds and hundredths, and back.
  static double ReadDMS(int ADegrees, int AMinutes, int ASeconds, int AHundredths);
  static double ReadDM(int ADegrees, int AMinutes, int ADecimals1, int ADecimals2);
  // The fields of a non-negative value: DMS gives degrees, minutes, seconds,
  // hundredths; DM degrees, minutes and two pairs of minute decimals. 60
  // seconds and 60 minutes are carried upwards.
  static std::array<int, 4> SplitDMS(double AValue);
  static std::array<int, 4> SplitDM(double AValue);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  enum TFieldKind { fkLatDegrees, fkLonDegrees, fkMinSec, fkHundredths, fkMinDecimals, fkDecimal };
  struct TFieldInfo {
    TFieldKind Kind;
    int Page;
    bool IsLatitude;
    int Index;
  };

  double Read(int APage, bool AIsLatitude) const;
  void Write(double AValue, bool AIsLatitude);
  void SetDirection(bool AIsLatitude, int AIndex);
  void PageChanged(int AIndex);
  void AutoAdvance(QLineEdit* AField, const TFieldInfo& AInfo);
  void CommitField(QLineEdit* AField, const TFieldInfo& AInfo);
  void RaiseChange(QObject* ASender, bool AIsLatitude);
  bool FilterChar(QLineEdit* AField, const TFieldInfo& AInfo, QKeyEvent* AEvent) const;
  void FocusNext(QWidget* AFrom);
  QList<QWidget*> TabChain(int APage) const;

  TCoordinateEditFrame* FFrame;
  TmvCoordinateEditorType FEditorType = TmvCoordinateEditorType::etDMS;
  bool FExtention = false;
  bool FIsStartInput = false;
  int FWriting = 0;
  int FActivePage = 0;
  QHash<QObject*, TFieldInfo> FFields;
};
