#pragma once
// The rectangle records of a form's artwork (.crd): shades, lines and boxes, images,
// separators and user images. Values are as the file gives them times 100: horizontal in
// 1/1000 inch, vertical in 1/600 inch.
#include "output/forms/FormItems.h"

struct TFormRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

class TRectItem : public TFormItem {
 public:
  TFormRect Rect;
};

class TBoxItem : public TRectItem {
 public:
  int LineWidth = 0;
};

class TSeperatorItem : public TBoxItem {};

class TShadeItem : public TRectItem {
 public:
  float Shade = 0;  // 0 white .. 1 black
};

class TImageItem : public TRectItem {
 public:
  QString FileName;
};

class TUserImageItem : public TRectItem {
 public:
  QString Name;
  QString DefaultFile;
  int Option = 0;
  bool Flag = false;
};

// "LINES/BOXES", ending before "FORM TEXT".
class TBoxItems : public TFormItemList<TBoxItem> {
 public:
  using TFormItemList::TFormItemList;
  void Parse(const TCrdFile& file) override;
};

// "SHADING", ending before "LINES/BOXES".
class TShadeItems : public TFormItemList<TShadeItem> {
 public:
  using TFormItemList::TFormItemList;
  void Parse(const TCrdFile& file) override;
};

// "IMAGES", ending before "SEPERATORS"; reading stops at the first side without "IMAGES".
class TImageItems : public TFormItemList<TImageItem> {
 public:
  using TFormItemList::TFormItemList;
  void Parse(const TCrdFile& file) override;
};

// "SEPERATORS", ending before "USERIMAGES" when the side has it.
class TSeperatorItems : public TFormItemList<TSeperatorItem> {
 public:
  using TFormItemList::TFormItemList;
  void Parse(const TCrdFile& file) override;
};

// "USERIMAGES" to the end of the side; reading stops at the first side without it.
class TUserImageItems : public TFormItemList<TUserImageItem> {
 public:
  using TFormItemList::TFormItemList;
  void Parse(const TCrdFile& file) override;
};
