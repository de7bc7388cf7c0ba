/*
 * Shows messages and questions in modal Qt message boxes, and translates between the program's
 * cursor values and Qt's override cursor. Each box is built for one call, with its text passed
 * through BoxText, and run with exec, so the caller gets control back only after the user has
 * answered. The class stores nothing itself: ScreenCursor reads the cursor back from the
 * application, where SetScreenCursor put it.
 */
#include "foundation/ui/WindowInteraction.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace {
QString titleFor(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Warning");
    case TMsgDlgType::mtError: return QStringLiteral("Error");
    case TMsgDlgType::mtInformation: return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("Confirm");
    case TMsgDlgType::mtCustom: break;
  }
  // A custom message has no title of its own, so it carries the application's display name.
  return QApplication::applicationDisplayName();
}

QMessageBox::Icon iconFor(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: break;
  }
  return QMessageBox::NoIcon;
}
}  // namespace

QString TWindowInteraction::BoxText(const QString& dialogText) {
  QString text = dialogText;
  text.replace(QStringLiteral("&&"), QStringLiteral("&"));
  return text;
}

void TWindowInteraction::ShowMessage(const QString& text, TMsgDlgType type) {
  QMessageBox box(iconFor(type), titleFor(type), BoxText(text), QMessageBox::Ok, QApplication::activeWindow());
  // Left to itself, QMessageBox guesses the format, and a message holding something like "<b>"
  // could be shown as markup instead of as written.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool TWindowInteraction::AskYesNo(const QString& text) {
  QMessageBox box(QMessageBox::Question, titleFor(TMsgDlgType::mtConfirmation), BoxText(text),
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  // Any result other than Yes counts as no.
  return box.exec() == QMessageBox::Yes;
}

TQuestionAnswer TWindowInteraction::AskYesNoCancel(const QString& text) {
  QMessageBox box(QMessageBox::Question, titleFor(TMsgDlgType::mtConfirmation), BoxText(text),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  switch (box.exec()) {
    case QMessageBox::Yes: return TQuestionAnswer::Yes;
    case QMessageBox::No: return TQuestionAnswer::No;
    default: return TQuestionAnswer::Cancel;  // Cancel, Escape or the close box
  }
}

// No override reads as crDefault. A shape other than the two waiting ones reads as crArrow, so
// saving and restoring such a cursor through this pair turns it into an arrow.
TScreenCursor TWindowInteraction::ScreenCursor() const {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  if (!cursor) return TScreenCursor::crDefault;
  switch (cursor->shape()) {
    case Qt::WaitCursor: return TScreenCursor::crHourGlass;
    case Qt::BusyCursor: return TScreenCursor::crAppStart;
    default: return TScreenCursor::crArrow;
  }
}

void TWindowInteraction::SetScreenCursor(TScreenCursor cursor) {
  // The screen has one cursor setting, not a stack: keep at most one override.
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  // With all overrides removed, crDefault needs nothing more and each widget shows its own cursor
  // again; crArrow differs in forcing the arrow over the whole application.
  switch (cursor) {
    case TScreenCursor::crDefault: break;
    case TScreenCursor::crHourGlass: QGuiApplication::setOverrideCursor(Qt::WaitCursor); break;
    case TScreenCursor::crAppStart: QGuiApplication::setOverrideCursor(Qt::BusyCursor); break;
    case TScreenCursor::crArrow: QGuiApplication::setOverrideCursor(Qt::ArrowCursor); break;
  }
}
