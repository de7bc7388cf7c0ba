#pragma once
// The parser one DOM operation reads with (entity text, DTD subsets): the services set on
// the implementation when there are any, else standard ones made on first use and freed
// with this object, so the operation works whatever parsers came and went.
#include <memory>

#include "xml/dom/DomParserServices.h"

namespace xml {

class TDomImplementation;

// Standard services bound to the implementation; the parser library provides them.
std::unique_ptr<TdomParserServices> MakeStandardParserServices(TDomImplementation* implementation);

class TdomOperationParser {
 public:
  explicit TdomOperationParser(TDomImplementation* implementation) : implementation_(implementation) {}
  // Nil without an implementation.
  TdomParserServices* get();

 private:
  TDomImplementation* implementation_;
  std::unique_ptr<TdomParserServices> own_;
};

}  // namespace xml
