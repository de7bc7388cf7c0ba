#include "controls/MaskedCaret.h"

#include <QEvent>
#include <QLineEdit>
#include <QVariant>
#include <vector>

namespace {

// Whether each place of the shown text takes a typed character, read from the input mask
// ("mask;blank"): mask characters take one, "\\" makes the next one literal, case marks
// take no place, and anything else stands for itself.
std::vector<bool> typedPlaces(const QString& mask) {
  static const QString takesCharacter = QStringLiteral("AaNnXx90DdHhBb#");
  std::vector<bool> places;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask.at(i);
    if (c == QLatin1Char(';')) break;
    if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!')) continue;
    if (c == QLatin1Char('\\')) {
      ++i;
      places.push_back(false);
      continue;
    }
    places.push_back(takesCharacter.contains(c));
  }
  return places;
}

QChar blankOf(const QString& mask) {
  const qsizetype semicolon = mask.lastIndexOf(QLatin1Char(';'));
  return semicolon >= 0 && semicolon + 1 < mask.size() ? mask.at(semicolon + 1) : QLatin1Char(' ');
}

}  // namespace

TMaskedCaret::TMaskedCaret(QLineEdit& edit) : QObject(&edit) { edit.installEventFilter(this); }

void TMaskedCaret::Install(QLineEdit& edit) {
  // Once per edit.
  static const char* const installed = "kelvorMaskedCaret";
  if (edit.property(installed).toBool()) return;
  edit.setProperty(installed, true);
  new TMaskedCaret(edit);
}

int TMaskedCaret::FirstEmptyPlace(const QLineEdit& edit) {
  const QString mask = edit.inputMask();
  const QString shown = edit.displayText();
  if (mask.isEmpty()) return int(shown.size());
  const std::vector<bool> places = typedPlaces(mask);
  const QChar blank = blankOf(mask);
  for (qsizetype i = 0; i < shown.size() && i < qsizetype(places.size()); ++i)
    if (places[size_t(i)] && shown.at(i) == blank) return int(i);
  return int(shown.size());
}

bool TMaskedCaret::eventFilter(QObject* watched, QEvent* e) {
  // After the edit placed the caret where the click landed; a dragged selection stays.
  if (e->type() == QEvent::MouseButtonRelease) {
    auto* edit = static_cast<QLineEdit*>(watched);
    if (!edit->inputMask().isEmpty() && !edit->hasSelectedText()) {
      const int empty = FirstEmptyPlace(*edit);
      if (edit->cursorPosition() > empty) edit->setCursorPosition(empty);
    }
  }
  return QObject::eventFilter(watched, e);
}
