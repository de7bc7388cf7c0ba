#pragma once
// The 27 core functions of XPath 1.0. Arguments are not converted: an argument of another
// type than the one required raises EXPath_Invalid_Function_Call_Err.
#include <string>

#include "xml/xpath/XPathSyntaxNodes.h"

namespace xml {

// The core function of that name, or none.
TdomXPathCoreFunction FindXPathCoreFunction(const std::u16string& name);

}  // namespace xml
