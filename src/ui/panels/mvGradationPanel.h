#pragma once

// The maker's gradient panel: a vertical gradient from BeginColor to
// EndColor with its corners cut at 45 degrees, a grey rounded outline, a
// light and a dark bevel line, a centred caption and an optional picture at
// the left. Every setting repaints.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <functional>

class QPainter;

enum class TGradType { gtVert, gtHorz };

class TGradationPanel : public QWidget {
  Q_OBJECT
 public:
  // The fill hook: begin and end colour. It always points to the panel's own
  // vertical gradient.
  using TGradFill = std::function<void(QPainter&, const QColor& ABegin, const QColor& AEnd)>;

  explicit TGradationPanel(QWidget* parent = nullptr);

  QColor BeginColor() const { return FBeginColor; }
  void SetBeginColor(const QColor& AColor);
  QColor EndColor() const { return FEndColor; }
  void SetEndColor(const QColor& AColor);
  QColor HighLightLineColor() const { return FHighLightLineColor; }
  void SetHighLightLineColor(const QColor& AColor);
  QColor ShadowLineColor() const { return FShadowLineColor; }
  void SetShadowLineColor(const QColor& AColor);
  int RoundDegree() const { return FRoundDegree; }
  // Takes values from 0 to 10; others are ignored.
  void SetRoundDegree(int ADegree);
  // Stored, but the panel paints (and reads back) the vertical gradient.
  TGradType GradType() const { return TGradType::gtVert; }
  void SetGradType(TGradType AType) { FGradType = AType; }
  int TextOffSetX() const { return FTextOffSetX; }
  void SetTextOffSetX(int AOffset);
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& ACaption);
  // A copy of the picture; a null pixmap releases it.
  const QPixmap& Bitmap() const { return FBitmap; }
  void SetBitmap(const QPixmap& ABitmap);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int AIndex);
  // The picture list; drawn instead of the bitmap when set. Not owned.
  const QList<QPixmap>* ImageList() const { return FImageList; }
  void SetImageList(const QList<QPixmap>* AList);

  // The painting steps, in order.
  void PaintGradient(QPainter& p) const;
  void PaintOutline(QPainter& p) const;
  void PaintBevel(QPainter& p) const;
  void PaintCaption(QPainter& p) const;
  void PaintPicture(QPainter& p) const;
  void PaintAll(QPainter& p) const;
  // Where the caption's top-left corner goes.
  QPoint CaptionOrigin() const;

  // begin + (end - begin) * y / height with the rounding multiply-divide.
  static int GradientComponent(int ABegin, int AEnd, int y, int AHeight);
  // a * b / c rounded to the nearest, halves away from zero (0 when c is 0).
  static int MulDiv(int a, int b, int c);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FillVertical(QPainter& p, const QColor& ABegin, const QColor& AEnd) const;

  QColor FBeginColor = Qt::white;
  QColor FEndColor = QColor(197, 197, 197);
  QColor FHighLightLineColor = Qt::white;
  QColor FShadowLineColor = QColor(128, 128, 128);
  int FRoundDegree = 3;
  TGradType FGradType = TGradType::gtVert;
  int FTextOffSetX = 0;
  QString FCaption;
  QPixmap FBitmap;
  int FImageIndex = -1;
  const QList<QPixmap>* FImageList = nullptr;
  TGradFill FOnGradFill;
};
