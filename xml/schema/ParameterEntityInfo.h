#pragma once
// What a DTD reader keeps of a parameter entity: its literal value, or where its text
// lies, read through the implementation when asked.
#include <string>

namespace xml {

class TDomImplementation;

class TdomParameterEntityInfoObject {
 public:
  // An internal entity; the name must be an XML name ("Invalid character error.").
  TdomParameterEntityInfoObject(TDomImplementation* implementation, const std::u16string& value,
                                const std::u16string& name);
  // An external entity; the name and the literals are checked.
  TdomParameterEntityInfoObject(TDomImplementation* implementation, const std::u16string& systemId,
                                const std::u16string& publicId, const std::u16string& baseURI,
                                const std::u16string& name);
  // The literal value, or the external text (EParserException "Unresolveable parameter
  // entity.", "Invalid text declaration." or "Encoding not supported.").
  std::u16string getParameterEntityValue() const;
  const std::u16string& baseURI() const { return baseURI_; }
  bool isInternal() const { return isInternal_; }
  const std::u16string& literalValue() const { return literalValue_; }
  const std::u16string& name() const { return name_; }
  const std::u16string& publicId() const { return publicId_; }
  const std::u16string& systemId() const { return systemId_; }

 private:
  std::u16string baseURI_;
  TDomImplementation* implementation_;
  bool isInternal_;
  std::u16string literalValue_, name_, publicId_, systemId_;
};

}  // namespace xml
