#pragma once
// A small XML serializer: elements and attributes under their qualified names exactly as
// read (namespace declarations are attributes like any other), text escaped, attribute
// values as the XML library keeps them (their references unexpanded, so "<" and '"' alone
// are escaped), UTF-8 out. An element closed with nothing inside is written "<a/>".
#include <QByteArray>
#include <QString>
#include <QList>
#include <QPair>

class TXmlTextWriter {
 public:
  // An attribute: its qualified name and value.
  using TAttributes = QList<QPair<QString, QString>>;

  // "<?xml version=... encoding=... standalone=...?>": the parts given (an empty one is
  // left out).
  void Declaration(const QString& version, const QString& encoding, const QString& standalone);
  void StartElement(QStringView qualifiedName, const TAttributes& attributes);
  void EndElement(QStringView qualifiedName);
  void Characters(QStringView text);
  void Comment(QStringView text);
  void ProcessingInstruction(QStringView target, QStringView data);
  void CDataSection(QStringView text);
  void EntityReference(QStringView name);
  // Text written as it is (a DTD).
  void Raw(QStringView text);

  // What is written so far; an element start left open is completed first.
  const QByteArray& Bytes();
  qsizetype Size() { return Bytes().size(); }
  void Append(const QByteArray& bytes);

 private:
  void closePending();

  QByteArray out_;
  bool pending_ = false;  // "<name attrs" written, '>' or "/>" still to come
};
