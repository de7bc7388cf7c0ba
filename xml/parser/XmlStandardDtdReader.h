#pragma once
// Turns declaration text (an external DTD subset or a document's internal subset) into
// the declaration events of the handler chain, resolving parameter entities through the
// chain and reading the external subset's conditional sections.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "xml/parser/XmlCustomReader.h"
#include "xml/dom/EntityExpansionBudget.h"
#include "xml/text/TextStart.h"
#include "xml/text/XmlInputSource.h"

namespace xml {

class TXmlStandardDtdReader : public TXmlCustomReader {
 public:
  explicit TXmlStandardDtdReader(TDomBaseComponent* owner = nullptr) : TXmlCustomReader(owner) {}

  // Start event, the declarations, end event; false when a handler or report said stop.
  bool ParseExternalSubset(TXmlInputSource& source);
  // With resolve, parameter-entity references between declarations are replaced by their
  // declarations; without, they are sent as references.
  bool ParseInternalSubset(TXmlInputSource& source, bool resolve);
  bool TokenizeExtSubset(TXmlInputSource& source);
  bool TokenizeIntSubset(TXmlInputSource& source, bool resolve);
  void Reset();

  // The declaration writers, each given the whole text from "<!" to ">".
  bool WriteEntityDeclaration(TdomLocator* locator, const std::u16string& text, const TXmlInputSource& source);
  TTextStart EntityLiteralStart() const override { return literalStart_; }
  bool WriteElementDeclaration(TdomLocator* locator, const std::u16string& text);
  bool WriteAttListDeclaration(TdomLocator* locator, const std::u16string& text);
  bool WriteNotationDeclaration(TdomLocator* locator, const std::u16string& text);
  // The whole text from "<![" to "]]>"; INCLUDE reads the inside as external subset text.
  bool WriteConditionalSection(TdomLocator* locator, const std::u16string& text, TXmlInputSource& source);
  bool WriteDtdProcessingInstruction(TdomLocator* locator, const std::u16string& content);
  bool WriteDtdComment(TdomLocator* locator, const std::u16string& content);
  bool WriteParameterEntityRef(TdomLocator* locator, const std::u16string& name);

 private:
  // inside, when given, is the text source reads: a section's inside, whose nested
  // INCLUDE sections are then read in place, in the same pass.
  bool tokenize(TXmlInputSource& source, bool external, bool resolve, const std::u16string* inside = nullptr);
  // One step of tokenize per state, given the current character; false stops the parse.
  struct SectionExtent;
  struct Run;
  struct Scan;
  // The section whose keyword scan has just read, up to its "[", when it can be read in
  // place: found in the run's text, its keyword INCLUDE, no nesting past the limit and no
  // XML declaration or byte-order mark to open its inside. Otherwise nullptr: it is taken
  // whole and read by a nested run.
  const SectionExtent* sectionReadInPlace(const Scan& scan) const;
  bool scanBetween(Scan& scan, std::int32_t c);
  bool scanMarkup(Scan& scan, std::int32_t c);
  bool scanProcessingInstruction(Scan& scan, std::int32_t c);
  bool scanComment(Scan& scan, std::int32_t c);
  bool scanDeclaration(Scan& scan, std::int32_t c);
  bool scanConditional(Scan& scan, std::int32_t c);
  // The keyword of a section nested in the one being read has been read.
  bool nestedSectionKeyword(Scan& scan);
  // A reference between declarations (the "%" is current): sent as it is, or replaced by
  // the declarations of its text.
  bool betweenReference(Scan& scan);
  // Reads "%name;" from the source (the "%" is current) and answers its replacement text;
  // text that is no reference comes back as written, with literal set.
  bool readReference(Scan& scan, std::u16string& text, bool& literal, std::u16string& name);
  // Asks the chain for the replacement of name; false when the parse must stop.
  bool resolve(TdomLocator* locator, const std::u16string& name, std::u16string& text, bool& found);
  // Guards against recursion, depth and size; false (reported as 62) when one is passed.
  bool admitExpansion(TdomLocator* locator, const std::u16string& name, std::size_t units);
  // Reads text (a replacement or a section's inside) as declarations of its own; its
  // errors name the file systemId, counted from start there.
  bool tokenizeText(TdomLocator* locator, const std::u16string& text, TXmlInputSource& source, bool external,
                    bool resolve, TdomErrorType declarationError, const std::u16string& systemId,
                    const TTextStart& start);
  bool report(TdomErrorType type, const std::u16string& code, TdomLocator* locator);

  std::vector<std::u16string> expanding_;
  // Measured against the subset's own text.
  TEntityExpansionBudget expansion_{0};
  int sectionDepth_ = 0;
  // The system id of each parameter entity declared (empty for one with a literal), the
  // first declaration binding, kept from an internal subset for the external one read next.
  std::unordered_map<std::u16string, std::u16string> parameterEntityFiles_;
  TTextStart literalStart_;
};

}  // namespace xml
