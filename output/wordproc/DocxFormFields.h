#pragma once
// The legacy text form fields of a word-processor document's main part
// (word/document.xml): a field runs from a run holding the begin marker (whose form-field
// data names it) over its code to the separate marker, then its result runs up to the
// end marker.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A document the stand-in cannot read or write, with the reason in the program's words.
class EDocxError : public std::runtime_error {
 public:
  explicit EDocxError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

// The names of the form fields, in document order. Raises EDocxError for text that is
// not well-formed XML.
QStringList DocxFormFieldNames(const QByteArray& documentXml);

// The part with the result of every field named in values replaced, in one pass, by one
// run holding the value (w:t with xml:space="preserve") in the format of the first result
// run, or of the separate marker's run when the result was empty. Everything else is
// written back as read. Raises EDocxError for text that is not well-formed XML.
QByteArray FillDocxFormFields(const QByteArray& documentXml, const QHash<QString, QString>& values);
