/*
 * Turns the plain abstract-schema models into text by walking each model's declarations in list
 * order and appending to one string. ModelsText drives the walk, ContentModelText recurses through
 * an element's particle tree, and QuotedText escapes literals so that a line break inside one
 * cannot split an output line. The models are only read.
 */
#include "xml/schema/ASModelText.h"

#include "xml/schema/ASModel.h"

namespace xml {

namespace {

// The default covers a particle that occurs exactly once and also any unknown value, which then
// reads the same.
const char16_t* OccurrenceText(int occurrence) {
  switch (occurrence) {
    case AS_OPTIONAL: return u"?";
    case AS_ONE_OR_MORE: return u"+";
    case AS_ZERO_OR_MORE: return u"*";
    default: return u"";
  }
}

// The bar goes before every token but the first, so a and b give "(a|b)" and an empty list gives
// "()".
std::u16string Tokens(const std::vector<std::u16string>& tokens) {
  std::u16string text = u"(";
  for (std::size_t i = 0; i < tokens.size(); ++i) text += (i ? u"|" : u"") + tokens[i];
  return text + u")";
}

}  // namespace

// A null model gives an empty string, and a name is a leaf that ends the recursion. The mixed flag
// applies to the outermost group only, since the recursive call passes false.
std::u16string ContentModelText(const TdomASContentModel* model, bool mixed) {
  if (!model) return {};
  if (model->listOperator() == AS_NAME) return model->name() + OccurrenceText(model->occurrence);
  std::u16string text = mixed ? u"(#PCDATA" : u"(";
  const char16_t* separator = model->listOperator() == AS_CHOICE ? u"|" : u",";
  for (int i = 0; i < model->subModels().length(); ++i) {
    // In a mixed model #PCDATA already stands first, so even the first sub-model needs a
    // separator: a choice of a and b gives "(#PCDATA|a|b)".
    if (mixed || i > 0) text += separator;
    text += ContentModelText(model->subModel(i), false);
  }
  return text + u")" + OccurrenceText(model->occurrence);
}

std::u16string QuotedText(const std::u16string& text) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out = u"\"";
  for (char16_t u : text) {
    switch (u) {
      case u'"': out += u"\\\""; break;
      case u'\\': out += u"\\\\"; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      case u'\t': out += u"\\t"; break;
      default:
        if (u < 0x20) {
          out += u"\\u00";
          out += kHex[u >> 4];
          out += kHex[u & 15];
        } else {
          out += u;
        }
    }
  }
  return out + u"\"";
}

std::u16string ModelsText(const TdomASModelCollection& models) {
  static const char16_t* const kContentTypes[] = {u"", u"EMPTY", u"ANY", u"MIXED", u"ELEMENTS", u"UNDECLARED",
                                                  u"STRICT-MIXED"};
  // Indexed directly by attrType, so the order has to follow the attribute type values, and a
  // value must lie in 0 to 8.
  static const char16_t* const kAttrTypes[] = {u"CDATA",    u"NOTATION", u"ID",      u"IDREF",   u"IDREFS",
                                               u"ENTITY",   u"ENTITIES", u"NMTOKEN", u"NMTOKENS"};
  std::u16string out = u"#models\n";
  for (int m = 0; m < models.length(); ++m) {
    TdomASModel* model = models.item(m);
    for (int e = 0; e < model->elementDecls().length(); ++e) {
      TdomASElementDecl* element = model->elementDecl(e);
      int type = element->contentType();
      // Types outside 1 to 6 are shown as UNDECLARED, entry 5, which also keeps the index within
      // the table.
      out += u"element " + element->name() + u" " + kContentTypes[type >= 1 && type <= 6 ? type : 5];
      if (type == AS_MIXED_CONTENTTYPE || type == AS_ELEMENT_CONTENTTYPE)
        out += u" " + ContentModelText(element->contentModel(), type == AS_MIXED_CONTENTTYPE);
      out += u"\n";
      for (int a = 0; a < element->attributeDecls().length(); ++a) {
        TdomASAttributeDecl* attribute = element->attributeDecl(a);
        std::u16string type = kAttrTypes[attribute->attrType];
        // A notation type keeps its keyword, giving NOTATION(gif|png), while an enumerated NMTOKEN
        // is replaced by the bare list, such as (a|b).
        if (attribute->attrType == AS_NOTATION_DATATYPE) type += Tokens(attribute->enumeration);
        else if (attribute->attrType == AS_NMTOKEN_DATATYPE && !attribute->enumeration.empty())
          type = Tokens(attribute->enumeration);
        // #REQUIRED and #IMPLIED stand alone; a kind other than these and #FIXED shows just the
        // quoted value.
        std::u16string defaultText = attribute->defaultType == AS_REQUIRED  ? u"#REQUIRED"
                                     : attribute->defaultType == AS_IMPLIED ? u"#IMPLIED"
                                     : attribute->defaultType == AS_FIXED   ? u"#FIXED " + QuotedText(attribute->defaultValue)
                                                                            : QuotedText(attribute->defaultValue);
        out += u"attribute " + element->name() + u" " + attribute->name() + u" " + type + u" " + defaultText + u"\n";
      }
    }
    for (int i = 0; i < model->entityDecls().length(); ++i) {
      TdomASEntityDecl* entity = model->entityDecl(i);
      out += u"entity " + entity->name() + u" ";
      if (!entity->isExternal()) out += QuotedText(entity->literalValue());
      else if (!entity->publicId().empty())
        out += u"PUBLIC " + QuotedText(entity->publicId()) + u" " + QuotedText(entity->systemId());
      else out += u"SYSTEM " + QuotedText(entity->systemId());
      if (!entity->isParsed()) out += u" NDATA " + entity->notationName();
      out += u"\n";
    }
    for (int i = 0; i < model->notationDecls().length(); ++i) {
      TdomASNotationDecl* notation = model->notationDecl(i);
      out += u"notation " + notation->name() + u" ";
      // Without a public ID the SYSTEM form is used, so a notation with both IDs empty still reads
      // SYSTEM "".
      if (!notation->publicId().empty())
        out += u"PUBLIC " + QuotedText(notation->publicId()) + u" " + QuotedText(notation->systemId());
      else out += u"SYSTEM " + QuotedText(notation->systemId());
      out += u"\n";
    }
  }
  return out;
}

}  // namespace xml
