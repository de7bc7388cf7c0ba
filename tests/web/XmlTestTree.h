#pragma once
// Documents built in memory for the XML document and macro tests, and a plain writer of
// a tree (elements as <name>...</name>, text as it stands) to compare layouts exactly.
#include <QString>

#include "QStringPrinter.h"
#include "web/xmldoc/TvkXMLDocument.h"
#include "xml/Xml.h"

// Gives the document a new library document with a root element of the name.
inline TtvkXMLNode& NewTestDocument(TtvkXMLDocument& document, const QString& rootName) {
  document.SetDocument(document.Implementation()->createDocument(rootName.toStdU16String(), nullptr));
  return *document.GetRoot();
}

// A new child element of parent, laid out as the wrapper lays out new elements.
inline TtvkXMLNode& AddTestElement(TtvkXMLNode& parent, const QString& name) {
  TtvkXMLNode* element = parent.Owner()->CreateElement(name);
  parent.AppendChild(element);
  return *element;
}

inline QString WriteTestTree(const xml::TdomNode* node) {
  QString out;
  if (node->nodeType() == xml::ntElement_Node) {
    out += QLatin1Char('<') + QString::fromStdU16String(node->nodeName()) + QLatin1Char('>');
    for (const xml::TdomNode* child = node->firstChild(); child; child = child->nextSibling())
      out += WriteTestTree(child);
    out += QStringLiteral("</") + QString::fromStdU16String(node->nodeName()) + QLatin1Char('>');
  } else if (node->nodeType() == xml::ntEntity_Reference_Node) {
    out += QLatin1Char('&') + QString::fromStdU16String(node->nodeName()) + QLatin1Char(';');
  } else {
    out += QString::fromStdU16String(node->nodeValue());
  }
  return out;
}
