#pragma once
// Turns the characters of one input source into content events: tags split into a name
// and attributes (values as written), text runs with character references folded in,
// entity references, comments, processing instructions, CDATA sections and the document
// type declaration. It expands no entity and checks no nesting; the handlers do.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xml/parser/XmlCustomReader.h"
#include "xml/text/AttributeNameSet.h"
#include "xml/text/NameValueList.h"
#include "xml/text/XmlInputSource.h"

namespace xml {

class TXmlStandardDocReader : public TXmlCustomReader {
 public:
  explicit TXmlStandardDocReader(TDomBaseComponent* owner = nullptr) : TXmlCustomReader(owner) {}
  ~TXmlStandardDocReader() override;

  // Namespace declarations become prefix-mapping events (on after construction).
  bool PrefixMapping = true;
  // Namespace declarations are left out of the attribute lists.
  bool SuppressXmlns = false;

  virtual void ClearPrefixStack();
  virtual bool Tokenize(TXmlInputSource& source);
  virtual bool WriteProcessingInstruction(TdomLocator* locator, std::u16string_view content);
  virtual bool WriteComment(TdomLocator* locator, const std::u16string& content);
  virtual bool WriteCDATA(TdomLocator* locator, const std::u16string& content);
  virtual bool WritePCDATA(TdomLocator* locator, const std::u16string& content);
  virtual bool WriteStartDocument(TdomLocator* locator, const std::u16string& version, const std::u16string& encoding,
                                  TdomStandalone standalone);
  virtual bool WriteStartDocumentFragment(TdomLocator* locator, const std::u16string& version,
                                          const std::u16string& encoding, TdomStandalone standalone);
  virtual bool WriteStartTag(TdomLocator* locator, std::u16string_view tagText);
  virtual bool SplitTag(TdomLocator* locator, std::u16string_view tagText, TUtilsNameValueList& attributes,
                        std::u16string& name);
  virtual bool SplitTagNS(TdomLocator* locator, std::u16string_view tagText, TUtilsNameValueList& attributes,
                          std::u16string& name);
  virtual bool WriteStartPrefixMapping(TdomLocator* locator, const std::u16string& prefix, const std::u16string& uri);
  virtual bool WriteEndDocument(TdomLocator* locator);
  virtual bool WriteEndDocumentFragment(TdomLocator* locator);
  virtual bool WriteEndTag(TdomLocator* locator, const std::u16string& name);
  virtual bool WriteEndPrefixMappings(TdomLocator* locator);
  virtual bool WriteEmptyElementTag(TdomLocator* locator, std::u16string_view tagText);
  virtual bool WriteEntityRef(TdomLocator* locator, const std::u16string& name);
  virtual bool WriteDoctype(TdomLocator* locator, std::u16string_view declaration);
  TTextStart InternalSubsetStart() const override { return subsetStart_; }
  virtual void Reset();
  virtual bool ParseDocument(TXmlInputSource& source);
  virtual bool ParseDocumentFragment(TXmlInputSource& source);

 private:
  // Splits with or without namespace handling, as the two switches ask.
  bool Split(TdomLocator* locator, std::u16string_view tagText);
  bool Report(TdomErrorType type, TdomLocator* locator, std::u16string_view code);

  // Tokenize's reading state, and one step of it per state given the current character;
  // a step that must stop the parse leaves the scan's go false. All are inline: in
  // Tokenize's loop the scan's fields stay in registers.
  struct Scan;
  inline void stepBetween(Scan& scan, std::int32_t c);
  inline void stepText(Scan& scan, std::int32_t c);
  inline void stepAfterAmp(Scan& scan, std::int32_t c);
  inline void stepEntityName(Scan& scan, std::int32_t c);
  inline void stepAfterHash(Scan& scan, std::int32_t c);
  inline void stepCharRef(Scan& scan, std::int32_t c);
  inline void stepMarkup(Scan& scan, std::int32_t c);
  inline void stepPI(Scan& scan, std::int32_t c);
  inline void stepComment(Scan& scan, std::int32_t c);
  inline void stepCData(Scan& scan, std::int32_t c);
  inline void stepDoctype(Scan& scan, std::int32_t c);
  // Takes the run of characters ahead that the state passes over unchanged.
  inline void takeRun(Scan& scan);
  inline bool takeMarkup(Scan& scan);
  inline void flushText(Scan& scan);
  inline void closeTag(Scan& scan);
  inline void closePI(Scan& scan);
  inline void closeComment(Scan& scan);
  inline void closeCData(Scan& scan);
  inline void finish(Scan& scan);

  std::vector<std::vector<std::u16string>> prefixStack_;
  TUtilsNameValueList attributes_;
  // The names of the tag being split, views into its text.
  TAttributeNameSet seenNames_;
  std::u16string tagName_;
  // The place of the character before the internal subset (its "[") of the document type
  // declaration being read.
  TTextStart subsetStart_;
};

}  // namespace xml
