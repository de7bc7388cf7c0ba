/*
 * Builds XML text as UTF-8 bytes in one growing buffer. StartElement leaves its tag open without
 * the ">", and pending_ records that; the next content closes the tag, while an EndElement coming
 * straight after turns it into an empty element. Names and nesting are not checked, so the caller
 * must pair its starts and ends.
 */
#include "output/wordproc/XmlTextWriter.h"

namespace {
QString escaped(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '&': out += QLatin1String("&amp;"); break;
      case '<': out += QLatin1String("&lt;"); break;
      // Escaped as well because "]]>" may not stand in character data.
      case '>': out += QLatin1String("&gt;"); break;
      // A carriage return would become a line feed when read again.
      case '\r': out += QLatin1String("&#13;"); break;
      default: out += c;
    }
  }
  return out;
}

// An attribute value as the XML library keeps it: its references unexpanded, so only what
// could end the value or open markup is escaped.
QString attributeText(QStringView value) {
  // The ampersand is left alone on purpose: escaping it would turn a kept "&amp;" into
  // "&amp;amp;".
  QString out = value.toString();
  out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
  return out;
}
}  // namespace

// Must come before any other output, as XML allows a declaration only at the very start. An empty
// version becomes 1.0; an empty encoding or standalone is left out.
void TXmlTextWriter::Declaration(const QString& version, const QString& encoding, const QString& standalone) {
  QString text = QStringLiteral("<?xml version=\"%1\"").arg(version.isEmpty() ? QStringLiteral("1.0") : version);
  if (!encoding.isEmpty()) text += QStringLiteral(" encoding=\"%1\"").arg(encoding);
  if (!standalone.isEmpty()) text += QStringLiteral(" standalone=\"%1\"").arg(standalone);
  text += QStringLiteral("?>");
  out_ += text.toUtf8();
}

void TXmlTextWriter::closePending() {
  if (!pending_) return;
  out_ += '>';
  pending_ = false;
}

void TXmlTextWriter::StartElement(QStringView qualifiedName, const TAttributes& attributes) {
  closePending();
  QString text = QLatin1Char('<') + qualifiedName.toString();
  for (const auto& [name, value] : attributes)
    text += QLatin1Char(' ') + name + QStringLiteral("=\"") + attributeText(value) + QLatin1Char('"');
  out_ += text.toUtf8();
  pending_ = true;
}

void TXmlTextWriter::EndElement(QStringView qualifiedName) {
  // Nothing was written since the start tag, so "<a" ends as "<a/>", even if the source had
  // "<a></a>".
  if (pending_) {
    out_ += "/>";
    pending_ = false;
    return;
  }
  out_ += (QStringLiteral("</") + qualifiedName.toString() + QLatin1Char('>')).toUtf8();
}

void TXmlTextWriter::Characters(QStringView text) {
  closePending();
  out_ += escaped(text).toUtf8();
}

void TXmlTextWriter::Comment(QStringView text) {
  closePending();
  // Not escaped, because references are not recognised inside a comment; the same holds for
  // processing instructions and CDATA sections.
  out_ += (QStringLiteral("<!--") + text.toString() + QStringLiteral("-->")).toUtf8();
}

void TXmlTextWriter::ProcessingInstruction(QStringView target, QStringView data) {
  closePending();
  QString text = QStringLiteral("<?") + target.toString();
  if (!data.isEmpty()) text += QLatin1Char(' ') + data.toString();
  out_ += (text + QStringLiteral("?>")).toUtf8();
}

void TXmlTextWriter::CDataSection(QStringView text) {
  closePending();
  out_ += (QStringLiteral("<![CDATA[") + text.toString() + QStringLiteral("]]>")).toUtf8();
}

void TXmlTextWriter::EntityReference(QStringView name) {
  // Writes the reference by name, so "name" goes out as "&name;" and is not expanded.
  closePending();
  out_ += (QLatin1Char('&') + name.toString() + QLatin1Char(';')).toUtf8();
}

void TXmlTextWriter::Raw(QStringView text) {
  closePending();
  out_ += text.toUtf8();
}

const QByteArray& TXmlTextWriter::Bytes() {
  // Closes a start tag still open, so the bytes returned do not end in the middle of it.
  closePending();
  return out_;
}

void TXmlTextWriter::Append(const QByteArray& bytes) {
  closePending();
  out_ += bytes;
}
