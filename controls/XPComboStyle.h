/*
 * Stores the look of the combo box and tells the control what a change requires. Setters that
 * alter the layout call Recreate, those that alter the painted frame call Repaint, and the rest
 * just store a value that is read later. The control installs the two callbacks and reads the
 * getters when it paints or opens its list.
 */
#pragma once
// The look of the XP-style combo box, with the values the bureau dialog's lists use as
// defaults. Colours are 0x00BBGGRR values or system colours.
#include <QImage>
#include <QList>
#include <QPixmap>

#include "controls/SystemColor.h"
#include "controls/XPControlStyle.h"
#include "controls/XPGraphUtil.h"

// cbsFlat draws the button in one colour beside a divider line; cbsXP draws a rounded outline with
// a slight gradient inside.
enum class TxpComboButtonStyle { cbsFlat, cbsXP };
// With cbgsNone no background pixmap is made, and the delegate fills each row with the control's
// colour.
enum class TComboBGStyle { cbgsNone, cbgsGradient, cbgsTiledImage, cbgsStretchedImage };

class TxpComboStyle : public TxpControlStyle {
 public:
  bool AutoHeight() const { return autoHeight_; }
  // Row heights come from the delegate's sizeHint, so the view has to measure its rows again.
  void SetAutoHeight(bool v) { autoHeight_ = v; Recreate(); }
  bool AutoSearch() const { return autoSearch_; }
  // Read at each typed key, so nothing needs repainting.
  void SetAutoSearch(bool v) { autoSearch_ = v; }
  int ButtonWidth() const { return buttonWidth_; }
  // The width moves the button, the face and the line edit, so a repaint alone wouldn't do.
  void SetButtonWidth(int v) { buttonWidth_ = v; Recreate(); }
  TxpComboButtonStyle ButtonStyle() const { return buttonStyle_; }
  void SetButtonStyle(TxpComboButtonStyle v) { buttonStyle_ = v; Repaint(); }
  // The image list (not owned); an empty list clears it.
  const QList<QPixmap>& Images() const { return images_; }
  // The style keeps its own implicitly shared copy, so later changes to the caller's list don't
  // show here until it is set again.
  void SetImages(const QList<QPixmap>& images) { images_ = images; images.isEmpty() ? Repaint() : Recreate(); }
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool v) { hotTrack_ = v; }
  TComboBGStyle BGStyle() const { return bgStyle_; }
  // The background settings are read when the popup opens, so a change shows at the next opening.
  void SetBGStyle(TComboBGStyle v) { bgStyle_ = v; }
  quint32 ActiveBorderColor() const { return activeBorderColor_; }
  void SetActiveBorderColor(quint32 v) { activeBorderColor_ = v; Repaint(); }
  quint32 InActiveBorderColor() const { return inActiveBorderColor_; }
  void SetInActiveBorderColor(quint32 v) { inActiveBorderColor_ = v; Repaint(); }
  quint32 ActiveButtonColor() const { return activeButtonColor_; }
  void SetActiveButtonColor(quint32 v) { activeButtonColor_ = v; Repaint(); }
  quint32 InActiveButtonColor() const { return inActiveButtonColor_; }
  void SetInActiveButtonColor(quint32 v) { inActiveButtonColor_ = v; Repaint(); }
  quint32 BGStartColor() const { return bgStartColor_; }
  void SetBGStartColor(quint32 v) { bgStartColor_ = v; }
  quint32 BGEndColor() const { return bgEndColor_; }
  void SetBGEndColor(quint32 v) { bgEndColor_ = v; }
  TFillDirection BGGradientFillDir() const { return bgDir_; }
  void SetBGGradientFillDir(TFillDirection v) { bgDir_ = v; }
  const QPixmap& BGImage() const { return bgImage_; }
  void SetBGImage(const QPixmap& v) { bgImage_ = v; }
  int DefaultImageIndex() const { return defaultImageIndex_; }
  // Values below -1 become -1, which stands for no picture.
  void SetDefaultImageIndex(int v) { defaultImageIndex_ = std::max(-1, v); Repaint(); }
  int DefaultListImageIndex() const { return defaultListImageIndex_; }
  void SetDefaultListImageIndex(int v) { defaultListImageIndex_ = std::max(-1, v); Repaint(); }
  quint32 SelStartColor() const { return selStartColor_; }
  // Takes effect the next time the face or a row is painted; the setter asks for no repaint.
  void SetSelStartColor(quint32 v) { selStartColor_ = v; }
  quint32 SelEndColor() const { return selEndColor_; }
  void SetSelEndColor(quint32 v) { selEndColor_ = v; }
  TFillDirection SelGradientFillDir() const { return selDir_; }
  void SetSelGradientFillDir(TFillDirection v) { selDir_ = v; }

 private:
  bool autoHeight_ = false;
  bool autoSearch_ = false;
  int buttonWidth_ = 20;
  TxpComboButtonStyle buttonStyle_ = TxpComboButtonStyle::cbsFlat;
  QList<QPixmap> images_;
  bool hotTrack_ = true;
  TComboBGStyle bgStyle_ = TComboBGStyle::cbgsNone;
  // Red is the low byte: 0xC56A31 is red 0x31, green 0x6A and blue 0xC5.
  quint32 activeBorderColor_ = 12937777;  // 0xC56A31
  quint32 inActiveBorderColor_ = kit::clBtnFace;
  quint32 activeButtonColor_ = 15651521;  // 0xEED2C1
  quint32 inActiveButtonColor_ = kit::clBtnFace;
  quint32 bgStartColor_ = 0xFFFFFF;
  quint32 bgEndColor_ = 15786689;  // 0xF0E2C1
  TFillDirection bgDir_ = TFillDirection::fdLeftToRight;
  QPixmap bgImage_;
  int defaultImageIndex_ = -1;
  int defaultListImageIndex_ = -1;
  quint32 selStartColor_ = 16755319;  // 0xFFAA77
  quint32 selEndColor_ = 15651521;    // 0xEED2C1
  // The selection bar has selStartColor_ at its top and bottom edges and selEndColor_ in the
  // middle.
  TFillDirection selDir_ = TFillDirection::fdVerticalFromCenter;
};
