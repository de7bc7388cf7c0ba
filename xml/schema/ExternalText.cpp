/*
 * Loads an external resource into one UTF-16 string. The stream that the implementation opens is
 * drained into memory, TXmlInputSource inspects its declaration and decodes the bytes, and the
 * code points are gathered in a buffer. The output is emptied first and assigned last, so any
 * other outcome leaves it empty.
 */
#include "xml/schema/ExternalText.h"

#include <iterator>

#include "xml/dom/DomImplementation.h"
#include "xml/text/WideStr.h"
#include "xml/text/XmlInputSource.h"

namespace xml {

TExternalTextResult ReadExternalText(TDomImplementation* implementation, const std::u16string& base,
                                     const std::u16string& publicId, const std::u16string& systemId,
                                     std::u16string& text) {
  text.clear();
  if (!implementation) return TExternalTextResult::notFound;
  TXmlParserAction action = paFail;
  std::unique_ptr<std::istream> stream = implementation->openExternalResource(base, publicId, systemId, action);
  if (!stream) return TExternalTextResult::notFound;
  MemoryByteSource bytes(std::string((std::istreambuf_iterator<char>(*stream)), std::istreambuf_iterator<char>()));
  stream.reset();
  // The source works through a pointer to bytes, so bytes has to be declared first and outlive it.
  TXmlInputSource source(&bytes, 4096, 1, publicId, systemId);
  TdomDeclarationType type = source.DeclType();
  // Tested before the encoding, so a malformed declaration is reported as invalidDeclaration even
  // if its encoding is invalid too.
  if (source.HasMalformedDecl() ||
      (type != DT_TEXT_DECLARATION && type != DT_XML_OR_TEXT_DECLARATION && type != DT_UNSPECIFIED))
    return TExternalTextResult::invalidDeclaration;
  if (source.InvalidEncoding()) return TExternalTextResult::invalidEncoding;
  TUtilsCustomWideStr value;
  for (source.Next(); !source.Eof(); source.Next()) value.AddUCS4Char(static_cast<std::uint32_t>(source.CurrentCodePoint()));
  text = value.GetValue();
  return TExternalTextResult::ok;
}

}  // namespace xml
