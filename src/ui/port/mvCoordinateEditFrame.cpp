/*
 * Builds the three input pages as tabs and records each field and direction box in Rows, by page
 * and coordinate, so that the editor can reach them without knowing the layout. The constructor
 * builds the pages first and only then applies the narrow layout, because SetExtention uses the
 * hundredths fields and marks that building the DMS page creates.
 */
#include "ui/port/mvCoordinateEditFrame.h"

#include "common/widgets/tmTextCap.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

QLineEdit* NumberField(QWidget* parent, int AMaxLength, int AWidth) {
  auto* edit = new QLineEdit(parent);
  TtmTextCap::Set(edit, AMaxLength);
  edit->setAlignment(Qt::AlignCenter);
  edit->setFixedWidth(AWidth);
  return edit;
}

// Index 0 is north or east and index 1 south or west on every page, so one index can be copied
// between the pages' boxes.
QComboBox* DirectionBox(QWidget* parent, const char* AFirst, const char* ASecond) {
  auto* box = new QComboBox(parent);
  box->addItems({QString::fromLatin1(AFirst), QString::fromLatin1(ASecond)});
  box->setCurrentIndex(0);
  box->setFixedWidth(44);
  return box;
}

QLabel* Mark(QWidget* parent, const QString& AText) {
  auto* label = new QLabel(AText, parent);
  // Degree, minute and second marks stand high, the decimal dot on the line.
  label->setAlignment(Qt::AlignLeft | (AText == QStringLiteral(".") ? Qt::AlignBottom : Qt::AlignTop));
  return label;
}

}  // namespace

TCoordinateEditFrame::TCoordinateEditFrame(QWidget* parent) : QWidget(parent) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PageControl = new QTabWidget(this);
  PageControl->setDocumentMode(false);
  layout->addWidget(PageControl);
  // The tabs must be added in the order of the Page constants: tool tips address tabs by them, and
  // Rows is indexed by them. The pages are made without a parent; addTab gives them one.
  PageControl->addTab(BuildNumberPage(PageDMS), QStringLiteral("  DMS  "));
  PageControl->setTabToolTip(PageDMS, QStringLiteral("Degree, Minutes, Seconds"));
  PageControl->addTab(BuildNumberPage(PageDM), QStringLiteral("  DM  "));
  PageControl->setTabToolTip(PageDM, QStringLiteral("Degree, Minutes"));
  PageControl->addTab(BuildDecimalPage(), QStringLiteral(" Decimal "));
  SetExtention(false);
}

QWidget* TCoordinateEditFrame::BuildNumberPage(int APage) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setHorizontalSpacing(1);
  grid->setVerticalSpacing(3);
  const bool dms = APage == PageDMS;
  // DMS: 12° 34' 56" (.78); DM: 12° 34 . 56 (78, always hidden) '.
  const QString marks[4] = {QStringLiteral("\u00B0"), dms ? QStringLiteral("'") : QStringLiteral("."),
                            dms ? QStringLiteral("\"") : QStringLiteral("'"), QString()};
  for (int coordinate = 0; coordinate < 2; ++coordinate) {
    TCoordinateRow& row = Rows[size_t(APage)][size_t(coordinate)];
    int column = 0;
    for (int field = 0; field < 4; ++field) {
      // DMS fields are all capped at 3; on DM the caps run 3, 3, 2, 2.
      row.Fields[size_t(field)] = NumberField(page, (field <= 1 || dms) ? 3 : 2, 30);
      grid->addWidget(row.Fields[size_t(field)], coordinate, column++);
      if (field < 3) {
        QLabel* mark = Mark(page, marks[field]);
        grid->addWidget(mark, coordinate, column++);
        if (dms && field == 2) FHundredthMarks << mark;
      }
    }
    // The field is hidden but still exists, so all four pointers of a number row are valid.
    // Hidden, it takes no room in the grid.
    if (!dms) row.Fields[3]->hide();
    row.Direction = coordinate == 0 ? DirectionBox(page, "N", "S") : DirectionBox(page, "E", "W");
    grid->addWidget(row.Direction, coordinate, column++);
    // Four fields and three marks fill columns 0 to 6 and the box column 7; the empty column 8
    // takes the spare width and keeps the row packed to the left.
    grid->setColumnStretch(column, 1);
  }
  return page;
}

QWidget* TCoordinateEditFrame::BuildDecimalPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  for (int coordinate = 0; coordinate < 2; ++coordinate) {
    TCoordinateRow& row = Rows[PageDecimal][size_t(coordinate)];
    auto* edit = new QLineEdit(page);
    TtmTextCap::Set(edit, 10);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedWidth(110);
    // Fields[1] to Fields[3] stay null on this page; code that walks a row must allow for that.
    row.Fields[0] = edit;
    grid->addWidget(edit, coordinate, 0);
    grid->addWidget(Mark(page, QStringLiteral("\u00B0")), coordinate, 1);
    row.Direction = coordinate == 0 ? DirectionBox(page, "N", "S") : DirectionBox(page, "E", "W");
    grid->addWidget(row.Direction, coordinate, 2);
    grid->setColumnStretch(3, 1);
  }
  return page;
}

void TCoordinateEditFrame::SetExtention(bool AValue) {
  for (int coordinate = 0; coordinate < 2; ++coordinate) {
    Rows[PageDMS][size_t(coordinate)].Fields[3]->setVisible(AValue);
  }
  // The mark after the seconds also carries the decimal point, which must go when the hundredths
  // do.
  for (QLabel* mark : FHundredthMarks) mark->setText(AValue ? QStringLiteral("\" .") : QStringLiteral("\""));
}
