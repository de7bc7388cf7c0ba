#pragma once
// The text read by a DTD-to-AS parser as an external and as an internal subset
// (references resolved), each into a model of its own; refusals raise the library's
// exceptions, which are the expected end of malformed text.
#include <string>

#include "xml/Xml.h"
#include "xml/parser/DtdToASParser.h"

namespace xml::fuzzing {

struct TSubsetModels {
  TdomASModel* external = nullptr;
  TdomASModel* internal = nullptr;
};

inline TSubsetModels ReadAsBothSubsets(TDomImplementation& implementation, const std::string& text) {
  TDtdToASParser parser;
  parser.SetDOMImpl(&implementation);
  TSubsetModels models{implementation.createASModel(), implementation.createASModel()};
  try {
    parser.ParseStringAsExtSubset(text, u"", u"file:///fuzz.dtd", models.external, true);
  } catch (const XmlException&) {
  }
  try {
    parser.ParseStringAsIntSubset(text, u"", u"file:///fuzz.xml", models.internal, true, true);
  } catch (const XmlException&) {
  }
  return models;
}

}  // namespace xml::fuzzing
