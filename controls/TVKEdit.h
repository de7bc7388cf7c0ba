#pragma once
// A single-line edit with a flat one-pixel border of a chosen colour and a cue banner: while
// empty it shows a hint ("User ID", "Password") in a grey font of its own. A password
// character shows as itself ('*'), not as the style's dot.
#include <QFont>
#include <QLineEdit>
#include <memory>

class QProxyStyle;

class TTVKEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TTVKEdit(QWidget* parent = nullptr);
  ~TTVKEdit() override;

  const QString& CueBannerText() const { return cueText_; }
  void SetCueBannerText(const QString& text);
  bool CueBannerActive() const { return cueActive_; }
  void SetCueBannerActive(bool value);
  const QFont& CueBannerFont() const { return cueFont_; }
  void SetCueBannerFont(const QFont& font);
  quint32 CueBannerFontColor() const { return cueColor_; }
  void SetCueBannerFontColor(quint32 color);
  quint32 BorderColor() const { return borderColor_; }
  void SetBorderColor(quint32 color) { borderColor_ = color; }
  QChar PasswordChar() const { return passwordChar_; }
  // A null character shows the text itself.
  void SetPasswordChar(QChar c);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool value);

  // Whether the cue shows now: active, a cue with more than blanks, and no text.
  bool CueShown() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QString cueText_;
  bool cueActive_ = false;
  QFont cueFont_;
  quint32 cueColor_ = 0x808080;
  quint32 borderColor_ = 0x808080;
  QChar passwordChar_;
  bool ctl3D_ = false;
  std::unique_ptr<QProxyStyle> style_;
};
