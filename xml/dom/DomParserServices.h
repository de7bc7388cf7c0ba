#pragma once
// What the DOM needs of a parser: entity replacement text parsed into nodes and DTD
// subsets read into an abstract-schema model. The implementation holds one; the parser
// library provides the real one.
#include <istream>
#include <string>

#include "xml/text/TextStart.h"

namespace xml {

class TdomNode;
class TdomASModel;

class TdomParserServices {
 public:
  virtual ~TdomParserServices() = default;
  // Appends the nodes of the text to parent (a fragment or an entity reference); malformed
  // text raises EParserException "Parser error.". Its errors name the file systemId, counted
  // from start there: an external entity's own file from its start, the file where the
  // reference to a literal stands from the reference.
  virtual void parseEntityText(const std::u16string& text, TdomNode* parent, const std::u16string& systemId,
                               const TTextStart& start) = 0;
  // Reads an internal subset into model, parameter-entity references resolved, and keeps
  // its parameter entities for the external subset read next; malformed text raises
  // EParserException. Its reports name the lines of the document, where it stands at start.
  virtual void parseSubset(const std::u16string& text, const std::u16string& systemId, TdomASModel* model,
                           const TTextStart& start) = 0;
  // Reads an external subset from the stream into model; keepParameterEntities: those of
  // the internal subset read just before stay declared. Malformed text raises EParserException.
  virtual void parseExternalSubset(std::istream& stream, const std::u16string& systemId, TdomASModel* model,
                                   bool keepParameterEntities) = 0;
};

}  // namespace xml
