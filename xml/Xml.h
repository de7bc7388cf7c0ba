#pragma once
// The XML library's public face: what other folders include.
//
// The library is built in layers, each using only those above it in this list:
//   text/    decoding, character sets, wide strings, URIs, errors and locators, owned
//            records (OwnedObject, OwnedNode) that the DOM's ownership rests on;
//   dom/ and schema/  the document tree and the DTD models it keeps (one layer: a
//            document holds its models, the models are built from and checked against it);
//   parser/  readers, handlers and the builders that turn text into a DOM and models;
//   xpath/   expressions over the DOM. The DOM reaches XPath only through the functions of
//            dom/DomNodeEvaluation.h, which xpath/ defines.
//
// Callers use the headers of the first group: documents and nodes, parsing a file or a
// string, and the errors and texts those hand back. The second group are the types the
// first is built from, and what the library's diagnostic tools use (models as text, XPath
// expressions). Code outside xml/ includes this header or one it lists and nothing else of
// xml/: the rest is internal, reached only by the library's own tests, benchmarks and fuzz
// targets. scripts/checks/layers.py holds the split: it fails on an include of an internal
// header from anywhere else, naming the file and line.

// The public face.
#include "xml/XmlLimits.h"
#include "xml/dom/DomDocument.h"
#include "xml/dom/DomExceptions.h"
#include "xml/dom/DomImplementation.h"
#include "xml/dom/DomNode.h"
#include "xml/dom/DomNodeList.h"
#include "xml/dom/DomNodes.h"
#include "xml/parser/XmlToDomParser.h"
#include "xml/text/ByteSource.h"
#include "xml/text/DomError.h"
#include "xml/text/WideText.h"
#include "xml/text/XmlException.h"

// What the public face is built from.
#include "xml/dom/DomCustomNode.h"
#include "xml/dom/DomParserServices.h"
#include "xml/dom/DomTraversal.h"
#include "xml/parser/XmlSourceCode.h"
#include "xml/schema/ASModel.h"
#include "xml/schema/ASModelNS.h"
#include "xml/schema/ASModelText.h"
#include "xml/schema/CMObject.h"
#include "xml/schema/ParameterEntityInfo.h"
#include "xml/text/CSMIB.h"
#include "xml/text/CharRules.h"
#include "xml/text/CharacterSets.h"
#include "xml/text/DomLocator.h"
#include "xml/text/NameValueList.h"
#include "xml/text/OwnedNode.h"
#include "xml/text/OwnedObject.h"
#include "xml/text/UriAnalyzer.h"
#include "xml/text/UriSyntax.h"
#include "xml/text/WideStr.h"
#include "xml/text/WideStringList.h"
#include "xml/text/WideStringStream.h"
#include "xml/text/XmlInputSource.h"
#include "xml/xpath/XPathExpression.h"
