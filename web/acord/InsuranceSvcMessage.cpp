/*
 * Prepares a response reader and runs a read through it. Initialise must come first: it creates
 * the reader and then passes it to the subclass to register aggregates. ReadResponse uses that
 * same reader and ends in the AfterRead hook.
 */
#include "web/acord/InsuranceSvcMessage.h"

TInsuranceSvcMessage::~TInsuranceSvcMessage() = default;

void TInsuranceSvcMessage::Initialise() {
  message_ = CreateMessage();
  AddMessageDetailAggregates(*message_);
}

std::unique_ptr<AcordInsuranceSvcMsg> TInsuranceSvcMessage::CreateMessage() {
  return std::make_unique<AcordInsuranceSvcMsg>(QString());
}

// Needs Initialise before it, since message_ is null until then. If ReadFile throws, AfterRead
// does not run.
void TInsuranceSvcMessage::ReadResponse(const QString& fileName) {
  message_->ReadFile(fileName);
  AfterRead();
}

namespace {
QString ListText(const QStringList& lines) {
  QString text;
  // The line end also follows the last line: "A" and "B" give "A\r\nB\r\n", and an empty list
  // gives an empty text.
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return text;
}
}  // namespace

QString TInsuranceSvcMessage::MessagesText() const { return ListText(message_->GetMessages()); }
QString TInsuranceSvcMessage::StatusTextsText() const { return ListText(message_->GetStatusTexts()); }
