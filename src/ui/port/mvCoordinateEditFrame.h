#pragma once

// The designed frame of the coordinate editor: a page control with three input
// pages (degrees, minutes, seconds; degrees and decimal minutes; decimal
// degrees), each with a latitude and a longitude row and their direction boxes.
// The editor (TmvCoordinateEdit) holds the behaviour; the frame only lays out.

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// The fields of one coordinate on one page. Number pages use Fields[0..3]
// (degrees, minutes, seconds or minute decimals, hundredths or the second pair
// of minute decimals); the decimal page uses Fields[0] only.
struct TCoordinateRow {
  std::array<QLineEdit*, 4> Fields{};
  QComboBox* Direction = nullptr;
};

class TCoordinateEditFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TCoordinateEditFrame(QWidget* parent = nullptr);

  enum { PageDMS = 0, PageDM = 1, PageDecimal = 2, PageCount = 3 };

  QTabWidget* PageControl = nullptr;
  // [page][0 = latitude, 1 = longitude]
  std::array<std::array<TCoordinateRow, 2>, PageCount> Rows{};
  // The hundredths of a second, with their mark, shown only with the wider layout.
  void SetExtention(bool AValue);

 private:
  QWidget* BuildNumberPage(int APage);
  QWidget* BuildDecimalPage();
  QList<QLabel*> FHundredthMarks;
};
