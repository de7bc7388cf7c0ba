#include "controls/SystemColor.h"

#include "controls/ColorConvert.h"

namespace kit {

namespace {

// The palette role that plays the part of each system colour index.
QColor systemColor(quint32 index, const QPalette& p) {
  switch (index) {
    case 0: return p.color(QPalette::Button);           // scroll bar
    case 1: return p.color(QPalette::Dark);             // desktop
    case 2: return p.color(QPalette::Highlight);        // active caption
    case 3: return p.color(QPalette::Mid);              // inactive caption
    case 4: return p.color(QPalette::Window);           // menu
    case 5: return p.color(QPalette::Base);             // window
    case 6: return p.color(QPalette::Shadow);           // window frame
    case 7: return p.color(QPalette::WindowText);       // menu text
    case 8: return p.color(QPalette::Text);             // window text
    case 9: return p.color(QPalette::HighlightedText);  // caption text
    case 10:
    case 11: return p.color(QPalette::Button);          // borders
    case 12: return p.color(QPalette::Dark);            // application workspace
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);          // button face
    case 16: return p.color(QPalette::Dark);            // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);
    case 18: return p.color(QPalette::ButtonText);
    case 19: return p.color(QPalette::WindowText);      // inactive caption text
    case 20: return p.color(QPalette::Light);           // button highlight
    case 21: return p.color(QPalette::Shadow);          // 3-D dark shadow
    case 22: return p.color(QPalette::Midlight);        // 3-D light
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    case 26: return p.color(QPalette::Link);            // hot tracking
    case 27: return p.color(QPalette::Highlight);       // caption gradients
    case 28: return p.color(QPalette::Mid);
    case 29: return p.color(QPalette::Highlight);       // menu highlight
    default: return p.color(QPalette::Window);
  }
}

}  // namespace

QColor colorFromStored(quint32 value, const QPalette& palette) {
  if (value == clNone) return QColor(Qt::transparent);
  if (isSystemColor(value)) return systemColor(value & 0xFFu, palette);
  return colorFromBGR(value);
}

}  // namespace kit
