#pragma once
// The root of the XML library's exceptions: each carries its fixed message as UTF-16 text
// (file names and references in it may lie outside Latin-1) and as UTF-8 for what().
#include <exception>
#include <string>

namespace xml {

class XmlException : public std::exception {
 public:
  explicit XmlException(std::u16string message);
  const std::u16string& Message() const { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  std::u16string message_;
  std::string utf8_;
};

#define XML_EXCEPTION(Name, Base)   \
  class Name : public Base {        \
   public:                          \
    using Base::Base;               \
  };

// Text that does not decode or convert (bad bytes, bad references, bad code points).
XML_EXCEPTION(EConvertError, XmlException)
// A missing stream or a wrong stream operation.
XML_EXCEPTION(EStreamError, XmlException)
// A wrong index or a refused duplicate in a wide-string list.
XML_EXCEPTION(EStringListError, XmlException)
// A wrong index into an owned-object list; the owned-tree errors derive from it.
XML_EXCEPTION(EListError, XmlException)
// An unknown character-set number.
XML_EXCEPTION(ECharsetError, XmlException)
// A required object was not handed over (a programming error of the caller).
XML_EXCEPTION(EAccessViolation, XmlException)

// The DOM errors: one class per error, the class being the code.
XML_EXCEPTION(EDomException, XmlException)
XML_EXCEPTION(ENot_Supported_Err, EDomException)
XML_EXCEPTION(EInvalid_Character_Err, EDomException)

}  // namespace xml
