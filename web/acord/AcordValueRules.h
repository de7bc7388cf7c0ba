#pragma once
// How a response element's texts become the model's values. A "numeric text" is digits
// with at most one "." and an optional leading "-"; an "integer text" has no ".".
#include <QString>
#include <memory>
#include <vector>

#include "web/xmldoc/TvkXMLNode.h"

namespace acord {

// The trimmed text at the path below the element; "" when missing.
inline QString Text(TtvkXMLNode* element, const char* path) {
  return element->GetNodeText(QString::fromLatin1(path));
}
inline QString Attr(TtvkXMLNode* element, const char* name) {
  return element->GetAttribute(QString::fromLatin1(name));
}

// The text, or "" for an empty text; otherwise "mm/dd/yyyy" (EtvkXMLUtilsError when it
// is not an XML date).
QString DateValue(const QString& text);
// A numeric text rounded to the nearest whole number (halves to the even neighbour);
// any other text leaves the field as it is.
void GuardedAmount(const QString& text, int& field);
void GuardedDecimal(const QString& text, double& field);
void GuardedInteger(const QString& text, int& field);
// A numeric text converted as an integer: "12.0" raises EConvertError, so a damaged id
// stops the read instead of passing for another number.
void GuardedId(const QString& text, int& field);
// "" gives 0; any other text must be a number (EConvertError otherwise).
int WholeNumber(const QString& text);
inline bool Indicator(const QString& text) { return WholeNumber(text) != 0; }
// Letters a-z compared in upper case, as the response's codes are.
bool SameCode(const QString& a, const QString& b);

// Calls visit for the first child named exactly name and each later sibling of that
// name (compared without regard to case), in document order.
template <class Visit>
void ForEachChild(TtvkXMLNode* parent, const QString& name, Visit&& visit) {
  if (!parent) return;
  TtvkXMLNode* child = parent->FindChild(name);
  while (child) {
    visit(*child);
    TtvkXMLNode* next = parent->NextSiblingByName(child);
    parent->ReleaseNode(child);
    child = next;
  }
}

// The first child named name (later ones as in ForEachChild) for which matches() holds;
// the walk ends there. The caller releases it from parent.
template <class Match>
TtvkXMLNode* FirstChildWhere(TtvkXMLNode* parent, const QString& name, Match&& matches) {
  TtvkXMLNode* child = parent->FindChild(name);
  while (child && !matches(*child)) {
    TtvkXMLNode* next = parent->NextSiblingByName(child);
    parent->ReleaseNode(child);
    child = next;
  }
  return child;
}

// One new item bound to owner per child named name: appended first, then read.
template <class Item, class Owner>
void ReadEachChild(TtvkXMLNode* parent, const char* name, Owner* owner, std::vector<std::unique_ptr<Item>>& list) {
  ForEachChild(parent, QString::fromLatin1(name), [&](TtvkXMLNode& child) {
    list.push_back(std::make_unique<Item>(owner));
    list.back()->Read(&child);
  });
}

}  // namespace acord
