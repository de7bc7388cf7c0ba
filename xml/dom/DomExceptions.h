#pragma once
// The DOM's exceptions: one class per DOM error, the class being the code; each carries
// its fixed English message. EDomException, ENot_Supported_Err and EInvalid_Character_Err
// live with the text layer, which raises them too.
#include "xml/text/XmlException.h"

namespace xml {

XML_EXCEPTION(EIndex_Size_Err, EDomException)
XML_EXCEPTION(EHierarchy_Request_Err, EDomException)
XML_EXCEPTION(EWrong_Document_Err, EDomException)
XML_EXCEPTION(ENo_Modification_Allowed_Err, EDomException)
XML_EXCEPTION(ENot_Found_Err, EDomException)
XML_EXCEPTION(EInuse_Err, EDomException)
XML_EXCEPTION(EInvalid_State_Err, EDomException)
XML_EXCEPTION(ESyntax_Err, EDomException)
XML_EXCEPTION(ENamespace_Err, EDomException)
XML_EXCEPTION(EInvalid_Access_Err, EDomException)
XML_EXCEPTION(EWrong_DOM_Implementation_Err, EDomException)
XML_EXCEPTION(EASException, EDomException)
XML_EXCEPTION(EAS_Wrong_Element_Decl_Err, EASException)
XML_EXCEPTION(EParserException, EDomException)
XML_EXCEPTION(EXPath_Exception, EDomException)
XML_EXCEPTION(EXPath_Invalid_Expression_Err, EXPath_Exception)
XML_EXCEPTION(EXPath_Invalid_Function_Call_Err, EXPath_Exception)
XML_EXCEPTION(EXPath_Type_Err, EXPath_Exception)

}  // namespace xml
