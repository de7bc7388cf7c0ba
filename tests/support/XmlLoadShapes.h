#pragma once
// Generated XML documents of the shapes whose loads the benchmark times against libxml2
// and the tests load whole: the text of about a given number of bytes, all ASCII.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace xml_load_shapes {

enum class Shape {
  smallElements,     // many small elements with short text
  attributes,        // thirteen attributes on each element
  textReferences,    // text with &amp; &lt; &gt; between its words
  internalSubset,    // three declared entities and a character reference in each item
  wideElement,       // one element holding all the attributes
};

constexpr Shape kShapes[] = {Shape::smallElements, Shape::attributes, Shape::textReferences, Shape::internalSubset,
                             Shape::wideElement};

inline const char* ShapeName(Shape shape) {
  switch (shape) {
    case Shape::smallElements: return "small-elements";
    case Shape::attributes: return "13-attributes";
    case Shape::textReferences: return "text-references";
    case Shape::internalSubset: return "internal-subset";
    case Shape::wideElement: return "wide-element";
  }
  return "";
}

// The entity of the internal-subset shape that each item names once: 32 characters.
constexpr std::string_view kCompanyText = "Harbor and Sons Roofing Co, Inc.";

inline std::string ShapeText(Shape shape, std::size_t bytes) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  if (shape == Shape::internalSubset)
    text += "<!DOCTYPE policies [\n<!ENTITY co \"" + std::string(kCompanyText) +
            "\">\n<!ENTITY st \"Massachusetts\">\n<!ENTITY cl \"Roofing - all kinds\">\n]>\n";
  text += shape == Shape::wideElement ? "<policies" : "<policies>\n";
  text.reserve(bytes + 1024);
  char item[1024];
  for (int n = 0; text.size() < bytes; ++n) {
    switch (shape) {
      case Shape::smallElements:
        std::snprintf(item, sizeof item, "<p><id>%d</id><st>MA</st><cl>%04d</cl><pr>%d</pr></p>\n", n, n % 9999,
                      n * 7 % 100000);
        break;
      case Shape::attributes:
        std::snprintf(item, sizeof item,
                      "<p id=\"P%07d\" st=\"MA\" cl=\"%04d\" pr=\"%d\" py=\"%d\" em=\"%d\" ex=\"1.00\" dv=\"0.95\" "
                      "ef=\"01/01/2024\" xp=\"01/01/2025\" ag=\"A%03d\" tr=\"B\" pl=\"W\"/>\n",
                      n, n % 9999, n * 7 % 100000, n * 13 % 1000000, n % 50, n % 1000);
        break;
      case Shape::textReferences:
        std::snprintf(item, sizeof item,
                      "<t>rate %d &amp; class %04d &lt; limit %d &gt; floor &amp; the payroll of the year</t>\n", n,
                      n % 9999, n % 1000);
        break;
      case Shape::internalSubset:
        std::snprintf(item, sizeof item,
                      "<item><id>%d</id><co>&co;</co><st>&st;</st><cl>&cl; &#169; %04d</cl></item>\n", n, n % 9999);
        break;
      case Shape::wideElement:
        std::snprintf(item, sizeof item, "\n a%d=\"%d\"", n, n % 1000);
        break;
    }
    text += item;
  }
  text += shape == Shape::wideElement ? "/>\n" : "</policies>\n";
  return text;
}

}  // namespace xml_load_shapes
