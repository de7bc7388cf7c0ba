/*
 * Lists the named form fields in a document's XML and puts new values in them. Both entry points
 * stream through the text with qualified names kept as written. FillDocxFormFields copies the
 * input token by token, but takes each run whole through readRun, which returns its bytes together
 * with the field marker, field name and formatting found in it. Those facts drive a small state
 * machine that passes the field code through and swaps the old result for a single new run.
 * Malformed XML ends either call with EDocxError, so no partial output is returned.
 */
#include "platform/wordproc/DocxFormFields.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include "platform/wordproc/XmlTextWriter.h"

namespace {
// Names are matched without their prefix, so a document may bind another prefix than the usual w:
// w:fldChar gives fldChar, and a name without a colon comes back whole. The result is a view into
// the caller's text and lives no longer than that.
QStringView localName(QStringView qualifiedName) {
  const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
  return colon < 0 ? qualifiedName : qualifiedName.mid(colon + 1);
}
QStringView prefixOf(QStringView qualifiedName) {
  const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
  return colon < 0 ? QStringView() : qualifiedName.left(colon);
}
QString attributeByLocalName(const QXmlStreamAttributes& attributes, QLatin1String name) {
  for (const QXmlStreamAttribute& attribute : attributes)
    if (localName(attribute.qualifiedName()) == name) return attribute.value().toString();
  return QString();
}

[[noreturn]] void fail(const QXmlStreamReader& reader) {
  throw EDocxError(QStringLiteral("The document's text is not well-formed XML (line %1, column %2): %3")
                       .arg(reader.lineNumber())
                       .arg(reader.columnNumber())
                       .arg(reader.errorString()));
}

// Qualified names as written; namespace declarations come as attributes.
void useQualifiedNames(QXmlStreamReader& reader) { reader.setNamespaceProcessing(false); }

// The markers a run holds.
struct TRunFacts {
  enum TMarker { None, Begin, Separate, End } Marker = None;
  QString FieldName;       // the form-field data's name, with Begin
  QByteArray Properties;   // the run's own w:rPr, as written
};

// Serializes the run now open (its start element just read) into its own writer and
// tells what it holds.
QByteArray readRun(QXmlStreamReader& reader, TRunFacts& facts) {
  TXmlTextWriter run;
  run.StartElement(reader.qualifiedName(), reader.attributes());
  int depth = 1;
  qsizetype propertiesStart = -1;
  bool inName = false;
  while (depth > 0 && !reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement: {
        const QStringView name = localName(reader.qualifiedName());
        // The offset is taken before the start tag is written, so the bytes from here to the end
        // tag are the whole element. Depth 1 means a direct child of the run: an older w:rPr kept
        // inside w:rPrChange is met at depth 3 and is not mistaken for the run's own formatting.
        if (depth == 1 && name == QLatin1String("rPr")) propertiesStart = run.Size();
        if (name == QLatin1String("fldChar")) {
          const QString type = attributeByLocalName(reader.attributes(), QLatin1String("fldCharType"));
          if (type == QLatin1String("begin")) facts.Marker = TRunFacts::Begin;
          else if (type == QLatin1String("separate")) facts.Marker = TRunFacts::Separate;
          else if (type == QLatin1String("end")) facts.Marker = TRunFacts::End;
        }
        if (name == QLatin1String("ffData")) inName = true;
        // Only a name element inside ffData names the field; the flag keeps name elements
        // elsewhere in the run from being taken for it.
        if (inName && name == QLatin1String("name"))
          facts.FieldName = attributeByLocalName(reader.attributes(), QLatin1String("val"));
        run.StartElement(reader.qualifiedName(), reader.attributes());
        ++depth;
        break;
      }
      case QXmlStreamReader::EndElement:
        run.EndElement(reader.qualifiedName());
        --depth;
        if (localName(reader.qualifiedName()) == QLatin1String("ffData")) inName = false;
        if (depth == 1 && propertiesStart >= 0 && localName(reader.qualifiedName()) == QLatin1String("rPr")) {
          facts.Properties = run.Bytes().mid(propertiesStart);
          propertiesStart = -1;
        }
        break;
      case QXmlStreamReader::Characters: run.Characters(reader.text()); break;
      case QXmlStreamReader::Comment: run.Comment(reader.text()); break;
      case QXmlStreamReader::ProcessingInstruction:
        run.ProcessingInstruction(reader.processingInstructionTarget(), reader.processingInstructionData());
        break;
      case QXmlStreamReader::Invalid: fail(reader);
      default: break;
    }
  }
  if (reader.hasError()) fail(reader);
  return run.Bytes();
}

// The declaration's parts as they stand in the text, and the blanks after it (which the
// reader does not report).
void declarationOf(const QByteArray& xml, QString& version, QString& encoding, QString& standalone,
                   QString& after) {
  // For a text that starts with <?xml version="1.0" encoding="UTF-8"?> and a line break, this
  // yields 1.0, UTF-8, an empty standalone and the line break. Only the first 200 bytes are
  // searched. The backreference makes a value end with the same kind of quote that opened it.
  static const QRegularExpression declaration(QStringLiteral("^\\s*<\\?xml\\s([^?]*)\\?>(\\s*)"));
  static const QRegularExpression part(QStringLiteral("(version|encoding|standalone)\\s*=\\s*([\"'])([^\"']*)\\2"));
  const QRegularExpressionMatch match = declaration.match(QString::fromUtf8(xml.left(200)));
  if (!match.hasMatch()) return;
  after = match.captured(2);
  for (auto it = part.globalMatch(match.captured(1)); it.hasNext();) {
    const QRegularExpressionMatch p = it.next();
    QString& target = p.captured(1) == QLatin1String("version")    ? version
                      : p.captured(1) == QLatin1String("encoding") ? encoding
                                                                     : standalone;
    target = p.captured(3);
  }
}
}  // namespace

// Names come in document order, and a name used by two fields is listed twice. The end tag of
// ffData resets the flag, so name elements outside the form-field data are passed over.
QStringList DocxFormFieldNames(const QByteArray& documentXml) {
  QXmlStreamReader reader(documentXml);
  useQualifiedNames(reader);
  QStringList names;
  bool inData = false;
  while (!reader.atEnd()) {
    const auto token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QStringView name = localName(reader.qualifiedName());
      if (name == QLatin1String("ffData")) inData = true;
      else if (inData && name == QLatin1String("name"))
        names << attributeByLocalName(reader.attributes(), QLatin1String("val"));
    } else if (token == QXmlStreamReader::EndElement && localName(reader.qualifiedName()) == QLatin1String("ffData")) {
      inData = false;
    }
  }
  if (reader.hasError()) fail(reader);
  return names;
}

// With Name set to Smith, a field made of the runs begin, code, separate, "old", "text" and end
// comes out as begin, code, separate, "Smith" and end. The two old runs are dropped, and the new
// one takes its formatting from "old". Fields whose name is not in values are copied with their
// results.
QByteArray FillDocxFormFields(const QByteArray& documentXml, const QHash<QString, QString>& values) {
  QXmlStreamReader reader(documentXml);
  useQualifiedNames(reader);
  TXmlTextWriter out;
  enum { Outside, Code, Result } state = Outside;
  QString value;
  QByteArray separateFormat, resultFormat;
  bool resultSeen = false;
  QString runName;
  int nested = 0;  // fields begun inside the result being replaced
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartDocument: {
        QString version, encoding, standalone, after;
        declarationOf(documentXml, version, encoding, standalone, after);
        // Without a declaration in the input none is written. An encoding is named only where the
        // input named one.
        if (version.isEmpty()) break;
        // The text goes out in UTF-8, whatever it was read in.
        out.Declaration(version, encoding.isEmpty() ? QString() : QStringLiteral("UTF-8"), standalone);
        out.Raw(after);
        break;
      }
      case QXmlStreamReader::StartElement: {
        // Elements other than runs are copied in every state, even inside a result being replaced.
        // A result that spans paragraphs therefore loses its runs but keeps its paragraph tags
        // balanced.
        if (localName(reader.qualifiedName()) != QLatin1String("r")) {
          out.StartElement(reader.qualifiedName(), reader.attributes());
          break;
        }
        // Copied to a string of its own, because readRun moves the reader on and the view would no
        // longer hold.
        runName = reader.qualifiedName().toString();
        TRunFacts facts;
        const QByteArray run = readRun(reader, facts);
        if (state == Outside) {
          if (facts.Marker == TRunFacts::Begin && values.contains(facts.FieldName)) {
            state = Code;
            value = values.value(facts.FieldName);
          }
          out.Append(run);
        } else if (state == Code) {
          if (facts.Marker == TRunFacts::Separate) {
            state = Result;
            separateFormat = facts.Properties;
            resultSeen = false;
            nested = 0;
          }
          out.Append(run);
        } else if (facts.Marker == TRunFacts::Begin) {
          // A field inside the old result has an end marker of its own. Counting makes sure that
          // only the outer field's end triggers the replacement: begin raises the count to 1, the
          // inner end brings it back to 0, and the next end is the outer one.
          ++nested;
        } else if (facts.Marker == TRunFacts::End && nested > 0) {
          --nested;
        } else if (facts.Marker == TRunFacts::End) {
          const QString prefix = prefixOf(runName).toString();
          // The text element takes the prefix of the run around it, so w:r gets w:t and an
          // unprefixed r gets t.
          const QString t = prefix.isEmpty() ? QStringLiteral("t") : prefix + QStringLiteral(":t");
          TXmlTextWriter replacement;
          replacement.StartElement(runName, {});
          // Run properties have to come before the text in a run. The separator's formatting is
          // used only when the result held no run of its own; a first run without properties gives
          // an unformatted replacement.
          replacement.Append(resultSeen ? resultFormat : separateFormat);
          QXmlStreamAttributes preserve;
          // Without this attribute a word processor may drop blanks at the start or end of the
          // value.
          preserve.append(QStringLiteral("xml:space"), QStringLiteral("preserve"));
          replacement.StartElement(t, preserve);
          replacement.Characters(value);
          replacement.EndElement(t);
          replacement.EndElement(runName);
          out.Append(replacement.Bytes());
          out.Append(run);
          state = Outside;
        } else if (!resultSeen && nested == 0) {
          // Only the first run outside an inner field sets the format; later ones are dropped
          // without a look at their properties.
          resultSeen = true;
          resultFormat = facts.Properties;
        }
        break;
      }
      case QXmlStreamReader::EndElement: out.EndElement(reader.qualifiedName()); break;
      case QXmlStreamReader::Characters: out.Characters(reader.text()); break;
      case QXmlStreamReader::Comment: out.Comment(reader.text()); break;
      case QXmlStreamReader::ProcessingInstruction:
        out.ProcessingInstruction(reader.processingInstructionTarget(), reader.processingInstructionData());
        break;
      case QXmlStreamReader::DTD: out.Raw(reader.text()); break;
      default: break;
    }
  }
  // An error also makes atEnd() true, so the loop stops there and only this check tells a broken
  // text from a finished one.
  if (reader.hasError()) fail(reader);
  return out.Bytes();
}
