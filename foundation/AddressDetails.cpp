/*
 * Splits a one-line street address into house number, directions, street name and suffix, unit and
 * PO box, and joins the parts again. SetLine clears the parts and starts an AddressParser, whose
 * passes share one word list: each takes the words it recognises, so later passes see only what is
 * left and their order decides the result. For "12 E MAIN ST W APT 4" the parts are 12, E, MAIN,
 * ST, W, APT and 4. FullLine builds its text from the parts, not from the stored line.
 */
#include "foundation/AddressDetails.h"

#include "foundation/CharSet.h"
#include "foundation/NumberText.h"

#include <QSet>
#include <QStringList>
#include <set>

namespace {

const QSet<QString>& UnitWords() {
  static const QSet<QString> words{"APARTMENT", "APART", "APT",  "UNIT", "SUITE", "STE", "FLOOR",
                                   "FL",        "NUMBER", "NUM", "BUILDING", "BLDG", "LOT"};
  return words;
}

const QSet<QString>& Directions() {
  static const QSet<QString> words{"EAST", "WEST", "NORTH", "SOUTH", "E", "W", "N", "S", "NE", "NW", "SE", "SW"};
  return words;
}

const QSet<QString>& StreetSuffixes() {
  static const QSet<QString> words{
      "AVENUE",  "AVE",   "BOULEVARD", "BLVD",   "ROAD",     "RD",       "STREET",    "ST",
      "BAY",     "DRIVE", "DR",        "GARDENS", "GATE",    "GROVE",    "HEIGHTS",   "LANE",
      "MEWS",    "PATHWAY", "TERRACE", "TRAIL",  "WAY",      "ALLEY",    "CLOSE",     "COURT",
      "CT",      "PLACE", "CIRCLE",    "CRESCENT", "SQUARE", "ESPLANADE", "APPROACH", "PARADE",
      "PARK",    "PARKWAY", "PROMENADE", "QUAY", "BROADWAY", "CROSSING", "HIGHWAY",   "HWY"};
  return words;
}

const QSet<QString>& ExtensionWords() {
  static const QSet<QString> words{"EXTENSION", "EXT"};
  return words;
}

// Only the looked-up word is converted, so the entries of the sets must be upper case.
bool In(const QSet<QString>& words, const QString& word) { return words.contains(word.toUpper()); }

// The word without "," and ".".
QString Clean(QString word) {
  word.remove(u',');
  word.remove(u'.');
  return word;
}

bool IsFloorWord(const QString& cleanWord) {
  const QString upper = cleanWord.toUpper();
  return upper == u"FL" || upper == u"FLOOR";
}

bool StartsWithDigit(const QString& word) { return !word.isEmpty() && IsAsciiDigit(word[0]); }

// Lets a fraction after the house number join it, so "12 1/2 MAIN ST" has the house number "12
// 1/2".
bool IsFraction(const QString& word) {
  const int slash = word.indexOf(u'/');
  return slash >= 0 && IsIntegerText(word.left(slash)) && IsIntegerText(word.mid(slash + 1));
}

void AppendWord(QString& part, const QString& word) {
  if (word.isEmpty()) return;
  if (!part.isEmpty()) part += u' ';
  part += word;
}

void RemoveTaken(QStringList& words, const std::set<int>& taken) {
  // Goes from the highest index down, so that a removal does not shift the positions still to be
  // removed.
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) words.removeAt(*it);
}

}  // namespace

// The passes over the word list, each taking the words it used.
class AddressParser {
 public:
  AddressParser(TtvkAddressDetails& details, QStringList words) : d_(details), words_(std::move(words)) {}

  void Run() {
    // Runs before the punctuation is stripped, while "P.O." still has the points the pass looks
    // for.
    TakePOBox();
    if (d_.StripPunctuation)
      for (QString& word : words_) word.remove(u',').remove(u'-').remove(u'.');
    // A unit in front has to go first: in "APT 4 12 MAIN ST" the house number is not at the start
    // until APT 4 is taken.
    TakeUnit();
    if (!words_.isEmpty() && In(Directions(), words_.first())) d_.preDirection_ = words_.takeFirst();
    // Only a word that starts with a digit is a house number ("MAIN APT 4" has none).
    if (!words_.isEmpty() && StartsWithDigit(words_.first())) {
      d_.houseNumber_ = words_.takeFirst();
      if (!words_.isEmpty() && IsFraction(words_.first())) AppendWord(d_.houseNumber_, words_.takeFirst());
    }
    if (!words_.isEmpty() && In(Directions(), QString(words_.first()).remove(u'.')))
      d_.preDirection_ = words_.takeFirst();
    if (!words_.isEmpty()) TakeStreet();
    if (!words_.isEmpty() && In(Directions(), Clean(words_.first()))) d_.postDirection_ = words_.takeFirst();
    if (!words_.isEmpty()) TakeUnit();
  }

 private:
  // "PO BOX 123", "P. O. BOX 123", "PO 123": the marker, then BOX/DRAWER or a number and
  // the word after it.
  void TakePOBox() {
    std::set<int> taken;
    int lastMarkerWord = -1;
    int stop = -1;
    const int count = int(words_.size());
    for (int i = 0; i < count; ++i) {
      const QString upper = words_[i].toUpper();
      if (upper == u"PO" || upper == u"P.O.") {
        AppendWord(d_.poBox_, words_[i]);
        taken.insert(i);
        lastMarkerWord = i;
      } else if (upper == u"P." && i + 1 < count && words_[i + 1].toUpper() == u"O.") {
        AppendWord(d_.poBox_, words_[i] + words_[i + 1]);
        taken.insert(i);
        taken.insert(i + 1);
        lastMarkerWord = ++i;
      } else if (lastMarkerWord >= 0 && (upper == u"BOX" || upper == u"DRAWER")) {
        stop = i;
        break;
      } else if (lastMarkerWord >= 0 && i == lastMarkerWord + 1 && IsIntegerText(words_[i])) {
        stop = i;
        break;
      }
    }
    if (stop >= 0) {
      // The bound covers a line that ends with the stop word. Without any stop, the markers alone
      // leave the word list.
      for (int i = stop; i < std::min(stop + 2, count); ++i) {
        AppendWord(d_.poBox_, words_[i]);
        taken.insert(i);
      }
    }
    RemoveTaken(words_, taken);
  }

  // A unit at the start of the words ("APT 4", "# 12", "3 FL"), at most one other word in.
  // Words are taken by position, each at most once: "APT FL" or ". FL" would otherwise be
  // counted past the end of the line and fail with "unit info out of range for ...".
  void TakeUnit() {
    std::set<int> taken;
    bool unitWordSeen = false;
    int others = 0;
    const int count = int(words_.size());
    for (int i = 0; i < count; ++i) {
      const QString& word = words_[i];
      const QString clean = Clean(word);
      if (clean.isEmpty()) {
        taken.insert(i);
        continue;
      }
      if (In(UnitWords(), clean)) {
        d_.unitType_ = word;
        unitWordSeen = true;
        taken.insert(i);
        // A floor word at the end takes the word before it as its number, so "3 FL" gives number 3
        // and type FL, and the flag keeps that order for UnitText.
        if (IsFloorWord(clean) && i == count - 1) {
          // A lone "," or "." before the floor word is no floor number.
          if (i > 0 && !Clean(words_[i - 1]).isEmpty()) {
            d_.unitNumber_ = words_[i - 1];
            d_.numberBeforeUnit_ = true;
            taken.insert(i - 1);
          }
          break;
        }
        continue;
      }
      if (word.startsWith(u'#') || unitWordSeen) {
        d_.unitNumber_ = word;
        taken.insert(i);
        if (word == u"#" && i + 1 < count) {
          d_.unitNumber_ = QStringLiteral("%1 %2").arg(word, words_[i + 1]);
          taken.insert(i + 1);
        }
        break;
      }
      // One other word may stand in front, such as the house number: in "12 APT 4 MAIN ST" the 12
      // stays and APT 4 is taken. A second one ends the search, which leaves a unit after the
      // street to the last pass.
      if (++others > 1) break;
    }
    RemoveTaken(words_, taken);
  }

  // Street words up to a direction, a unit word or "#...", sorted into name and suffix.
  void TakeStreet() {
    QStringList collected;
    int lastCollected = -1;
    int walked = 0;
    const int count = int(words_.size());
    for (int i = 0; i < count; ++i) {
      const QString& word = words_[i];
      const QString clean = Clean(word);
      if (clean.isEmpty()) {
        ++walked;
        continue;
      }
      if (In(Directions(), clean) || In(UnitWords(), clean) || word.startsWith(u'#')) {
        // In "MAIN ST 3 FL" the 3 has been collected as a street word and is moved to the unit
        // here. FL stays in the list for the final TakeUnit, which finds no word before it and so
        // leaves the number alone.
        if (IsFloorWord(clean) && i == count - 1 && lastCollected == i - 1 && i > 0) {
          d_.unitNumber_ = collected.takeLast();
          d_.numberBeforeUnit_ = true;
        }
        break;
      }
      collected.append(word);
      lastCollected = i;
      ++walked;
    }
    // The count includes skipped punctuation as well as street words, so the direction or unit
    // word that stopped the loop is now first.
    words_.remove(0, walked);

    bool extension = false;
    const int n = int(collected.size());
    for (int k = 0; k < n; ++k) {
      const QString clean = Clean(collected[k]);
      QString* part = &d_.streetName_;
      // A suffix word counts as suffix only at the end or right before a final extension: in "HIGH
      // PARK AVE" PARK stays in the name, in "MAIN ST EXT" both ST and EXT become the suffix.
      if (In(StreetSuffixes(), clean)) {
        // A suffix first is part of the name ("ST JAMES AVE").
        if (k > 0 && (k == n - 1 || (k == n - 2 && In(ExtensionWords(), Clean(collected[k + 1]))))) {
          part = &d_.streetSuffix_;
          extension = true;
        }
      } else if (extension && In(ExtensionWords(), clean)) {
        part = &d_.streetSuffix_;
      }
      AppendWord(*part, collected[k]);
    }
  }

  TtvkAddressDetails& d_;
  QStringList words_;
};

TtvkAddressDetails::TtvkAddressDetails(const QString& line) { SetLine(line); }

void TtvkAddressDetails::SetLine(const QString& line) {
  // A line that differs only in case keeps the earlier parts and their spelling.
  if (line.compare(line_, Qt::CaseInsensitive) == 0) return;
  ClearParts();
  line_ = line;
  Parse();
}

// Needed before each parse, because the parser appends to some parts and leaves those it does not
// find untouched.
void TtvkAddressDetails::ClearParts() {
  houseNumber_.clear();
  preDirection_.clear();
  streetName_.clear();
  streetSuffix_.clear();
  postDirection_.clear();
  unitType_.clear();
  unitNumber_.clear();
  poBox_.clear();
  numberBeforeUnit_ = false;
}

void TtvkAddressDetails::Parse() {
  QStringList words = line_.split(u' ', Qt::SkipEmptyParts);
  if (words.isEmpty()) return;
  AddressParser(*this, std::move(words)).Run();
}

QString TtvkAddressDetails::JoinParts() const {
  QString line;
  for (const QString* part : {&preDirection_, &streetName_, &streetSuffix_, &postDirection_}) AppendWord(line, *part);
  return line;
}

QString TtvkAddressDetails::UnitText() const {
  QString unit;
  AppendWord(unit, numberBeforeUnit_ ? unitNumber_ : unitType_);
  AppendWord(unit, numberBeforeUnit_ ? unitType_ : unitNumber_);
  return unit;
}

QString TtvkAddressDetails::FullLine() const {
  // The box goes last wherever it stood: "PO BOX 5 12 MAIN ST" comes back as "12 MAIN ST PO BOX
  // 5".
  QString line = houseNumber_;
  AppendWord(line, JoinParts());
  AppendWord(line, UnitText());
  AppendWord(line, poBox_);
  return line;
}
