#pragma once

// The maker's busy spinner: a small white panel whose picture turns in three
// steps (0, 15 and 30 degrees of a pattern that repeats every 45 degrees)
// every RotateInterval ms while Enabled is on. It comes in 16 and 32 pixels.

#include "ui/controls/mvcxFocusControl.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;
class TmvRotateImage;

enum class TRotationImgType { rit16, rit32 };

// The frame inside the spinner: the panel and the image filling it, with the
// two picture collections.
class TRotateImageFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TRotateImageFrame(QWidget* parent = nullptr);

  QWidget* panBody = nullptr;
  QLabel* imgRotation = nullptr;
  QList<QPixmap> ic16;  // imgAngle0, imgAngle15, imgAngle30
  QList<QPixmap> ic32;
};

// The spinner's settings; each setter acts on the spinner at once.
class TmvPropertiesForRotateImage {
 public:
  explicit TmvPropertiesForRotateImage(TmvRotateImage* AOwner) : FOwner(AOwner) {}

  // The tip window link and its text, shown while the mouse is over the image.
  TmvToolTipLink ToolTip;
  QColor Color() const { return FColor; }
  void SetColor(const QColor& AColor);
  bool Enabled() const { return FEnabled; }
  // On starts the rotation; off stops it and shows the first picture.
  void SetEnabled(bool AEnabled);
  int RotateInterval() const { return FRotateInterval; }
  void SetRotateInterval(int AMs);
  TRotationImgType RotationImgType() const { return FRotationImgType; }
  // Sizes the spinner to 16 or 32 pixels and shows picture 0 of that size.
  void SetRotationImgType(TRotationImgType AType);
  QString Hint() const { return FHint; }
  void SetHint(const QString& AHint);

 private:
  TmvRotateImage* FOwner;
  QColor FColor = Qt::white;
  bool FEnabled = false;
  int FRotateInterval = 100;
  TRotationImgType FRotationImgType = TRotationImgType::rit16;
  QString FHint;
};

class TmvRotateImage : public QWidget {
  Q_OBJECT
 public:
  explicit TmvRotateImage(QWidget* parent = nullptr);

  TmvPropertiesForRotateImage& PropertiesForKV() { return FProperties; }
  TRotateImageFrame* Frame() const { return FFrame; }
  QTimer* Timer() const { return FTimer; }
  int ImageIndex() const { return FIndex; }
  // One step of the rotation (what the timer does).
  void Tick();
  // Shows picture AIndex of the current size's collection, when it has one.
  void ShowPicture(int AIndex);
  const QList<QPixmap>& CurrentPictures() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TmvPropertiesForRotateImage;
  TmvPropertiesForRotateImage FProperties{this};
  TRotateImageFrame* FFrame;
  QTimer* FTimer;
  int FIndex = 0;
};
