#pragma once

// One finished report page, kept as a recording of what was drawn on it, so that
// the same page paints alike on screen, on a printer and into a PDF, at any
// resolution. Knows nothing of sheets: any report drawn with the helpers of
// tmReportCanvas.h, or by hand, is a list of these pages.
// - Everything is in millimetres from the paper's top-left corner; a page holds
//   fills, lines, outlined rectangles and texts, replayed in the order recorded.
// - A text belongs to a rectangle (its cell): it is drawn inside it with
//   kReportTextPadding left and right, aligned by its flags (Qt alignment, and
//   Qt::TextWordWrap for a text that may take several lines), and never outside
//   it. The recorded size is the one the text fits at; a device whose glyphs come
//   out wider draws it smaller still rather than cut it (a text a little, a
//   figure as much as it takes).
// - Fonts are Tahoma where it is installed, else the default sans; sizes are
//   points on paper.
// - Print writes pages to a printer or a PDF writer (A4 or whatever paper the
//   pages have, each page in its own orientation, full page without margins).

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class QFont;
class QImage;
class QPagedPaintDevice;
class QPainter;

inline constexpr double kReportTextPadding = 0.8;  // mm left and right of a text in its cell

struct TtmrReportFont {
  double Size = 7;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};

enum class TtmeReportItemKind { Fill, Line, Frame, Text };

struct TtmrReportItem {
  TtmeReportItemKind Kind = TtmeReportItemKind::Fill;
  // Fill, Frame and Text: the area or cell. Line: from the top-left to the
  // bottom-right corner.
  QRectF Rect;
  QColor Colour;
  double LineWidth = 0;  // Line and Frame, mm
  QString Text;
  TtmrReportFont Font;
  int Flags = 0;  // Text: Qt alignment flags, with Qt::TextWordWrap
};

class TtmReportPage {
 public:
  // A4 portrait or landscape, in millimetres.
  static QSizeF A4(bool AIsLandscape);

  explicit TtmReportPage(const QSizeF& APaperMm = A4(false)) : FPaper(APaperMm) {}

  QSizeF PaperSize() const { return FPaper; }
  bool IsLandscape() const { return FPaper.width() > FPaper.height(); }
  const std::vector<TtmrReportItem>& Items() const { return FItems; }
  // The texts in the order drawn.
  QStringList Texts() const;

  void AddFill(const QRectF& ARect, const QColor& AColour);
  void AddLine(const QPointF& AFrom, const QPointF& ATo, double AWidth, const QColor& AColour);
  void AddFrame(const QRectF& ARect, double AWidth, const QColor& AColour);
  // An empty text records nothing.
  void AddText(const QRectF& ACell, const QString& AText, const TtmrReportFont& AFont, int AFlags,
               const QColor& AColour = Qt::black);

  // Replays the page on a painter without a transform of its own, APixelsPerMm
  // device pixels to the millimetre, the paper's corner at the painter's origin.
  void Paint(QPainter& APainter, double APixelsPerMm) const;
  // The page as a white picture of ADpi dots per inch.
  QImage Render(double ADpi) const;

  // The font of AFont: the report family (Tahoma where installed, else the
  // default sans) at AFont.Size points on a device of the default resolution.
  static QFont Font(const TtmrReportFont& AFont);
  static QString FontFamily();
  // The width and the line height a one-line text takes at AFont, in mm.
  static double TextWidth(const QString& AText, const TtmrReportFont& AFont);
  static double LineHeight(const TtmrReportFont& AFont);
  // The largest size, from AFont.Size down to AMinimumSize, at which AText fits
  // a cell of ACell (padding taken off; with AWrap on as many lines as its height
  // holds); AMinimumSize when none does.
  static double FittingSize(const QString& AText, const TtmrReportFont& AFont, const QSizeF& ACell,
                            bool AWrap, double AMinimumSize);

  // Sets each page's paper on the device (full page on a printer) and paints the
  // pages one after the other; False when the device cannot be painted on or
  // there is no page.
  static bool Print(QPagedPaintDevice& ADevice, const std::vector<TtmReportPage>& APages);

 private:
  QSizeF FPaper;
  std::vector<TtmrReportItem> FItems;
};
