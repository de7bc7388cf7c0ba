// Matching an element's child element names against a content model. Only alternatives
// that take the same child are ambiguous, and a repetition that does not move stops.
#include <vector>

#include "xml/schema/ASModel.h"

namespace xml {

using Names = std::vector<std::u16string>;

// When a later repetition turns out ambiguous the call fails with position already past the
// earlier ones, so callers pass a copy or a local and use it only on success.
bool TdomASContentModel::matchWithOccurrence(const Names& children, int& position, bool& ambiguous) const {
  ambiguous = false;
  const int count = static_cast<int>(children.size());
  bool ok;
  switch (occurrence) {
    case AS_ONCE: ok = matchByOperator(children, position, ambiguous, AS_MATCH_REQUIRED); break;
    case AS_OPTIONAL: ok = matchByOperator(children, position, ambiguous, AS_MATCH_OPTIONAL); break;
    default: {
      ok = matchByOperator(children, position, ambiguous,
                           occurrence == AS_ONE_OR_MORE ? AS_MATCH_REQUIRED : AS_MATCH_OPTIONAL);
      // Repeats run in required mode, because an optional one would succeed without moving, and on
      // next, so that a failed one leaves position alone. For a+ against a, a, b the first pass
      // gives 1, the loop 2, then b fails and 2 stands.
      while (ok && !ambiguous && position < count) {
        int next = position;
        if (!matchByOperator(children, next, ambiguous, AS_MATCH_REQUIRED) || next == position) break;
        position = next;
      }
      break;
    }
  }
  return ok && !ambiguous;
}

bool TdomASContentModel::matchByOperator(const Names& children, int& position, bool& ambiguous, int mode) const {
  switch (listOperator()) {
    case AS_CHOICE: return matchChoice(children, position, ambiguous, mode);
    case AS_NAME: return matchElement(children, position, ambiguous, mode);
    case AS_SEQUENCE: return matchSequence(children, position, ambiguous, mode);
    default: ambiguous = false; return true;
  }
}

bool TdomASContentModel::matchElement(const Names& children, int& position, bool& ambiguous, int mode) const {
  ambiguous = false;
  if (position < static_cast<int>(children.size()) && children[static_cast<std::size_t>(position)] == name()) {
    ++position;
    return true;
  }
  return mode == AS_MATCH_OPTIONAL;
}

bool TdomASContentModel::matchChoice(const Names& children, int& position, bool& ambiguous, int mode) const {
  ambiguous = false;
  int successes = 0, advancing = 0, end = position, emptyEnd = -1;
  // Trying goes on after a match, from the same start, because only a second alternative that
  // moves shows ambiguity, as in (a|a) against a. One that takes nothing does not count: in (a?|b)
  // against b, a? stays at 0, b moves to 1, and 1 is taken.
  for (int i = 0; i < subModels().length(); ++i) {
    int copy = position;
    bool subAmbiguous = false;
    bool ok = subModel(i)->matchWithOccurrence(children, copy, subAmbiguous);
    if (subAmbiguous) {
      ambiguous = true;
      break;
    }
    if (!ok) continue;
    ++successes;
    if (copy > position) {
      // A second alternative taking the same child: the model is not deterministic.
      if (++advancing > 1) {
        ambiguous = true;
        break;
      }
      end = copy;
    } else if (emptyEnd < 0) {
      emptyEnd = copy;
    }
  }
  if (ambiguous) return false;
  if (advancing == 1) {
    position = end;
    return true;
  }
  if (successes > 0) return true;  // only alternatives that take nothing
  return mode == AS_MATCH_OPTIONAL;
}

bool TdomASContentModel::matchSequence(const Names& children, int& position, bool& ambiguous, int mode) const {
  ambiguous = false;
  // The steps move a copy, so (a,b) against a, c leaves position at 0, and in optional mode
  // succeeds there with nothing taken. There is no going back: in (a*,a) against a single a, a*
  // takes it and the second a fails.
  int copy = position;
  // A sequence without sub-models is no match, so it passes in optional mode only.
  bool ok = subModels().length() > 0;
  for (int i = 0; ok && i < subModels().length(); ++i) {
    ok = subModel(i)->matchWithOccurrence(children, copy, ambiguous);
    if (ambiguous) return false;
  }
  if (ok) {
    position = copy;
    return true;
  }
  return mode == AS_MATCH_OPTIONAL;
}

bool MatchContentModel(const TdomASContentModel* model, const Names& children, bool& ambiguous) {
  ambiguous = false;
  if (!model) return children.empty();
  int position = 0;
  // Left-over children fail the match: a against a, b matches but stops at 1, not 2.
  return model->matchWithOccurrence(children, position, ambiguous) && position == static_cast<int>(children.size());
}

}  // namespace xml
