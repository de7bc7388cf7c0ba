/*
 * Lists and fills the form fields in a document's main XML part. Both entry points parse the bytes
 * into a tree through TParsedPart and flatten it with collectRuns into runs in document order, and
 * factsOf tells which field marker a run holds. Listing stops there; filling goes on to
 * fillFields, which changes the tree in place, and writeNode, which sends it through
 * TXmlTextWriter. Elements and attributes are matched by local name, so the namespace prefix a
 * document uses makes no difference.
 */
#include "output/wordproc/DocxFormFields.h"

#include <QRegularExpression>
#include <vector>

#include "output/wordproc/XmlTextWriter.h"
#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"

namespace {
using namespace xml;

QString text16(const std::u16string& text) { return QString::fromStdU16String(text); }

// The result is a view into the argument, so it must be used while that string lives; the callers
// here compare it within the same expression.
QStringView localName(QStringView qualifiedName) {
  const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
  return colon < 0 ? qualifiedName : qualifiedName.mid(colon + 1);
}
QString prefixOf(const QString& qualifiedName) {
  const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
  return colon < 0 ? QString() : qualifiedName.left(colon);
}
bool isElement(const TdomNode* node, QLatin1String name) {
  return node->nodeType() == ntElement_Node && localName(text16(node->nodeName())) == name;
}
// The value of the attribute whose local name is given.
QString attributeValue(const TdomNode* element, QLatin1String name) {
  if (TdomNamedNodeMap* attributes = element->attributes())
    for (int i = 0; i < attributes->length(); ++i) {
      const TdomNode* attribute = attributes->item(i);
      if (localName(text16(attribute->nodeName())) == name) return text16(attribute->nodeValue());
    }
  return QString();
}

// A parsed main part, freed with its implementation.
class TParsedPart {
 public:
  // Turns a parser exception and a null result alike into EDocxError, so once built the object
  // holds a document and Document() can dereference it.
  explicit TParsedPart(const QByteArray& xml) {
    parser_.SetDOMImpl(&implementation_);
    try {
      document_ = parser_.ParseString(std::string(xml.constData(), size_t(xml.size())));
    } catch (const std::exception& e) {
      throw EDocxError(QStringLiteral("The document's text is not well-formed XML: %1").arg(QString::fromUtf8(e.what())));
    }
    if (!document_) throw EDocxError(QStringLiteral("The document's text is not well-formed XML."));
  }
  ~TParsedPart() {
    if (document_) implementation_.freeDocument(document_);
  }
  // A copy would free the same document a second time.
  TParsedPart(const TParsedPart&) = delete;
  TParsedPart& operator=(const TParsedPart&) = delete;
  TdomDocument& Document() const { return *document_; }

 private:
  // Declared before the parser that is given its address, so it is destroyed after it. The
  // destructor body runs before both and can still free the document.
  TDomImplementation implementation_;
  TXmlToDomParser parser_;
  TdomDocument* document_ = nullptr;
};

// What a run (w:r) holds of a field.
struct TRunFacts {
  enum TMarker { None, Begin, Separate, End } Marker = None;
  QString FieldName;                 // with Begin: the form-field data's name
  // Points into the tree and is not owned; null when the run has no properties.
  TdomNode* Properties = nullptr;    // the run's own w:rPr
};

// Looks at the run's direct children. A run with plain text or field code keeps the marker None,
// and FieldName stays null without form-field data.
TRunFacts factsOf(TdomNode* run) {
  TRunFacts facts;
  for (TdomNode* child = run->firstChild(); child; child = child->nextSibling()) {
    if (isElement(child, QLatin1String("rPr"))) facts.Properties = child;
    if (!isElement(child, QLatin1String("fldChar"))) continue;
    const QString type = attributeValue(child, QLatin1String("fldCharType"));
    if (type == QLatin1String("begin")) facts.Marker = TRunFacts::Begin;
    else if (type == QLatin1String("separate")) facts.Marker = TRunFacts::Separate;
    else if (type == QLatin1String("end")) facts.Marker = TRunFacts::End;
    for (TdomNode* data = child->firstChild(); data; data = data->nextSibling())
      if (isElement(data, QLatin1String("ffData")))
        for (TdomNode* name = data->firstChild(); name; name = name->nextSibling())
          if (isElement(name, QLatin1String("name"))) facts.FieldName = attributeValue(name, QLatin1String("val"));
  }
  return facts;
}

// Every run of the tree in document order.
void collectRuns(TdomNode* node, std::vector<TdomNode*>& runs) {
  for (TdomNode* child = node->firstChild(); child; child = child->nextSibling()) {
    if (child->nodeType() != ntElement_Node) continue;
    // A run found is not searched further, so no listed run lies inside another and removing one
    // cannot take away a run still to be visited.
    if (isElement(child, QLatin1String("r"))) runs.push_back(child);
    else collectRuns(child, runs);
  }
}

// One pass over the runs: each named field's result runs go, and one run with the value
// takes their place before the end marker.
void fillFields(TdomDocument& document, const QHash<QString, QString>& values) {
  // The runs are listed before the tree is changed, so removals and insertions do not disturb the
  // loop and a new run is not visited itself.
  std::vector<TdomNode*> runs;
  collectRuns(&document, runs);
  // A field moves from Outside to Code at its begin marker, to Result at the separate marker and
  // back to Outside at its end marker. For the runs begin, code, separate, "old", "text", end, the
  // two text runs are removed and the value's run goes in before end; the other four stay.
  enum { Outside, Code, Result } state = Outside;
  QString value;
  TdomNode* format = nullptr;  // the rPr the value takes
  bool resultSeen = false;
  int nested = 0;
  for (TdomNode* run : runs) {
    const TRunFacts facts = factsOf(run);
    if (state == Outside) {
      // A field not named in values leaves the state at Outside, so its runs are not touched.
      if (facts.Marker == TRunFacts::Begin && values.contains(facts.FieldName)) {
        state = Code;
        value = values.value(facts.FieldName);
      }
    } else if (state == Code) {
      if (facts.Marker == TRunFacts::Separate) {
        state = Result;
        // The separate marker's format serves until a result run supplies one, and so remains for
        // an empty result.
        format = facts.Properties;
        resultSeen = false;
        nested = 0;
      }
    } else if (facts.Marker == TRunFacts::End && nested == 0) {
      // The new elements take the prefix of the run they follow: "w:r" leads to "w:t", and a plain
      // "r" to "t".
      const std::u16string runName = run->nodeName();
      const QString prefix = prefixOf(text16(runName));
      TdomElement* replacement = document.createElement(runName);
      // A clone is needed because appending the node itself would move it out of its run, and the
      // separate marker's run stays in the document. Run properties have to come before the text
      // in a run.
      if (format) replacement->appendChild(format->cloneNode(true));
      TdomElement* t = document.createElement((prefix.isEmpty() ? QStringLiteral("t") : prefix + QStringLiteral(":t")).toStdU16String());
      // Without this, a word processor may drop blanks at the start or end of the value.
      t->setAttribute(u"xml:space", u"preserve");
      t->appendChild(document.createTextNode(value.toStdU16String()));
      replacement->appendChild(t);
      // The value lies between the separate and end markers, so it remains the field's result and
      // the field can be filled again.
      run->parentNode()->insertBefore(replacement, run);
      state = Outside;
    } else {
      // Counts fields inside the result, so that an inner end marker does not close the outer
      // field: begin makes nested 1, its end makes it 0, and the next end is the outer one.
      if (facts.Marker == TRunFacts::Begin) ++nested;
      if (facts.Marker == TRunFacts::End) --nested;
      // Just the first plain run outside an inner field sets the format. If it has no properties,
      // format becomes null and the new run gets none.
      if (!resultSeen && nested == 0 && facts.Marker == TRunFacts::None) {
        resultSeen = true;
        format = facts.Properties;
      }
      // The format goes on in the new run: the old run leaves the tree, not the document.
      run->parentNode()->removeChild(run);
    }
  }
}

// Writes a node and its subtree in document order. A node type without a case of its own adds
// nothing itself, but its children are still written.
void writeNode(TdomNode* node, TXmlTextWriter& out) {
  switch (node->nodeType()) {
    case ntElement_Node: {
      TXmlTextWriter::TAttributes attributes;
      if (TdomNamedNodeMap* map = node->attributes())
        for (int i = 0; i < map->length(); ++i)
          attributes.append({text16(map->item(i)->nodeName()), text16(map->item(i)->textContent())});
      const QString name = text16(node->nodeName());
      out.StartElement(name, attributes);
      for (TdomNode* child = node->firstChild(); child; child = child->nextSibling()) writeNode(child, out);
      out.EndElement(name);
      break;
    }
    case ntText_Node: out.Characters(text16(node->nodeValue())); break;
    case ntCDATA_Section_Node: out.CDataSection(text16(node->nodeValue())); break;
    case ntComment_Node: out.Comment(text16(node->nodeValue())); break;
    case ntProcessing_Instruction_Node: out.ProcessingInstruction(text16(node->nodeName()), text16(node->nodeValue())); break;
    case ntEntity_Reference_Node: out.EntityReference(text16(node->nodeName())); break;
    default:
      for (TdomNode* child = node->firstChild(); child; child = child->nextSibling()) writeNode(child, out);
  }
}

// The blanks after the declaration, which the tree does not keep.
QString afterDeclaration(const QByteArray& xml) {
  // The match ends at the first "?>", and the group holds the white space after it, such as one
  // line end. Without a match the result is empty.
  static const QRegularExpression declaration(QStringLiteral("^\\s*<\\?xml\\s[^?]*\\?>(\\s*)"));
  const QRegularExpressionMatch match = declaration.match(QString::fromUtf8(xml.left(300)));
  return match.hasMatch() ? match.captured(1) : QString();
}

bool hasDeclaration(const QByteArray& xml) { return xml.trimmed().startsWith("<?xml"); }
}  // namespace

QStringList DocxFormFieldNames(const QByteArray& documentXml) {
  const TParsedPart part(documentXml);
  std::vector<TdomNode*> runs;
  collectRuns(&part.Document(), runs);
  QStringList names;
  // Other fields, such as page numbers, have begin markers too but no form-field data, so their
  // null name keeps them out. A name used twice is listed twice.
  for (TdomNode* run : runs)
    if (const TRunFacts facts = factsOf(run); facts.Marker == TRunFacts::Begin && !facts.FieldName.isNull())
      names << facts.FieldName;
  return names;
}

QByteArray FillDocxFormFields(const QByteArray& documentXml, const QHash<QString, QString>& values) {
  const TParsedPart part(documentXml);
  TdomDocument& document = part.Document();
  fillFields(document, values);
  TXmlTextWriter out;
  // A declaration is written just when the input had one, and its standalone part just when the
  // document states yes or no.
  if (hasDeclaration(documentXml)) {
    QString standalone;
    if (document.standalone == TdomStandalone::STANDALONE_YES) standalone = QStringLiteral("yes");
    else if (document.standalone == TdomStandalone::STANDALONE_NO) standalone = QStringLiteral("no");
    // The text goes out in UTF-8, whatever it was read in.
    out.Declaration(text16(document.xmlVersion), document.xmlEncoding.empty() ? QString() : QStringLiteral("UTF-8"),
                    standalone);
    // Written raw, since Characters would turn a carriage return here into a character reference.
    out.Raw(afterDeclaration(documentXml));
  }
  for (TdomNode* child = document.firstChild(); child; child = child->nextSibling()) writeNode(child, out);
  return out.Bytes();
}
