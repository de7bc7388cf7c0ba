#pragma once
// What drawing a form page needs besides the graphics: where it goes (screen or print),
// the viewer's colours and flags, and the scale of a device pixel in page units.
#include <QString>
#include <QtGlobal>
#include <functional>

class QRect;
class TCanvas;
class TFormField;

class TFormDrawContext {
 public:
  bool Print = false;
  bool OutsideOutput = false;
  bool FieldsOnly = false;          // the print draws the field values only
  quint32 FieldBackgroundColor = 0xFFF0F0;
  bool ReadOnlysGetFormBackground = true;
  bool HighlightRequiredFields = false;
  bool UseCircleFieldFont = false;
  QString CircleFieldFontName = QStringLiteral("Arial");
  int CircleFieldFontHeight = 120;
  double UnitsPerDevicePixel = 10.0;  // page units one device pixel covers
  // Clips drawing to the rectangle within the clipping in force (nothing on a canvas that
  // cannot clip); ClipRestore puts the earlier clipping back.
  static void ClipTo(TCanvas& canvas, const QRect& rect);
  static void ClipRestore(TCanvas& canvas);
  // Whether the field belongs to an "at least one" rule (drawn highlighted with the
  // required fields).
  std::function<bool(const TFormField&)> InAtLeastOneRule;
};
