#pragma once
// The 25 colours of a gradient button (0x00BBGGRR) and the thirteen named schemes that
// fill them. Index 0-5: normal Face, Grad, Dark, Light, Border, Text; 6-11 hot; 12-17
// pressed; 18-23 disabled; 24 the focus rectangle.
#include <QString>
#include <QtGlobal>
#include <array>

enum class TColorScheme {
  csNeoDesert, csNeoSky, csNeoGrass, csNeoSilver, csNeoRose, csNeoSun, csNeoLilac,
  csDesert, csGrass, csSky, csSun, csRose, csSilver, csCustom
};

// The look a button paints in; each has six colours from its index x 6.
enum class TGradientLook { Normal = 0, Hot = 1, Down = 2, Disabled = 3 };

struct TGradientColorSet {
  quint32 Face, Grad, Dark, Light, Border, Text;
};

class TGradientColors {
 public:
  static constexpr int Count = 25;
  static constexpr int FocusRect = 24;
  enum Role { Face = 0, Grad, Dark, Light, Border, Text };

  quint32 operator[](int index) const { return colors_.at(index); }
  void Set(int index, quint32 color) { colors_.at(index) = color; }

  // Writes the colours the scheme lists (the others stay) and returns whether the scheme
  // grades the face. csCustom changes nothing and returns keepGradient.
  bool ApplyScheme(TColorScheme scheme, bool keepGradient);

  TGradientColorSet ColorSet(TGradientLook look) const;

  static QString SchemeName(TColorScheme scheme);
  // The scheme's colour at index, or -1 where the scheme keeps the current one.
  static qint64 SchemeColor(TColorScheme scheme, int index);

 private:
  std::array<quint32, Count> colors_{};
};

// The face colour of pixel row y of a face H rows high graded from face to grad: each
// channel face + y * (grad - face) / H, rounded to the nearest.
quint32 GradientRowColor(quint32 face, quint32 grad, int y, int height);
