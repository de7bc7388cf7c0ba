#pragma once
// The artwork graphics of a form page: shades, lines and boxes, separators, images and
// the user images a host may fill (a stamp or a signature).
#include <QImage>
#include <QString>
#include <vector>

#include "output/forms/ArtworkItems.h"
#include "output/forms/FormGraphic.h"

// Rectangles of the .crd in page units: top and bottom x 10 / 6 + 27.
QRect ArtworkBounds(const TFormRect& rect);

class TAcordFormShade : public TFormGraphic {
 public:
  explicit TAcordFormShade(const TShadeItem& record);
  void Draw(TCanvas& canvas, const TFormDrawContext& context) const override;
  int Grey = 255;  // round((1 - shade) x 255)
};

class TAcordFormBox : public TFormGraphic {
 public:
  explicit TAcordFormBox(const TBoxItem& record);
  void Draw(TCanvas& canvas, const TFormDrawContext& context) const override;
  virtual quint32 LineColor() const { return 0x000000; }
  int LineWidth = 0;  // record width x 10 / 3
};

class TAcordFormSeperator : public TAcordFormBox {
 public:
  explicit TAcordFormSeperator(const TSeperatorItem& record);
  quint32 LineColor() const override { return 0x0000FF; }
};

class TAcordFormImage : public TFormGraphic {
 public:
  TAcordFormImage(const TFormRect& rect, const QString& path);
  void Draw(TCanvas& canvas, const TFormDrawContext& context) const override;
  // Loads the file when its trimmed path is not empty and it exists.
  virtual void LoadPicture(const QString& path);
  QString Path;
  QImage Picture;
};

class TAcordFormUserImage : public TAcordFormImage {
 public:
  TAcordFormUserImage(const TUserImageItem& record, const QString& folder);
  void Draw(TCanvas& canvas, const TFormDrawContext& context) const override;
  void LoadPicture(const QString& path) override;
  // Sets (or clears, with an empty image) the picture and copies it to every mirror.
  void SetPicture(const QImage& picture);

  QString Name;
  QString DefaultFile;
  int Option = 0;
  bool Placeholder = false;
  std::vector<TAcordFormUserImage*> MirrorImages;
};
