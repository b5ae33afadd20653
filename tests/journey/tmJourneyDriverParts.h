#pragma once

// The driver's own helpers, shared by its source files (GUI thread only): the
// window a user looks at, the workbook window a user works in, a click posted
// to a widget, and a caption as the user reads it.

#include <QPoint>
#include <QString>

class QWidget;
class TtmWorkbookForm;

namespace tmjourney::parts {

QWidget* FrontWindow();
TtmWorkbookForm* ActiveWorkbook();
void PostClick(QWidget* AWidget, QPoint APoint);
QString Plain(const QString& AText);

}  // namespace tmjourney::parts
