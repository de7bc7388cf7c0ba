/*
 * Compiles a key expression once into a flat list of parts, then builds the key of each record
 * from that list without parsing again. compile() runs parseSum() over terms joined by "+";
 * parseTerm() adds a part, or calls parseSum() back for UPPER(). They share one string_view and
 * cut off its front what they have read, so text left at the end is an error. evaluate() needs a
 * compile() that succeeded and records laid out as the fields given to it.
 */
#include "platform/XBaseExpression.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/XBaseLimits.h"
#include "platform/XBaseNames.h"
#include "platform/XBaseNumber.h"

namespace xbase::detail {
namespace {
void skipBlanks(std::string_view& s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
}
bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
std::string_view takeName(std::string_view& s) {
  skipBlanks(s);
  std::size_t n = 0;
  while (n < s.size() && isNameChar(s[n])) ++n;
  std::string_view name = s.substr(0, n);
  s.remove_prefix(n);
  skipBlanks(s);
  return name;
}
bool take(std::string_view& s, char c) {
  skipBlanks(s);
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  skipBlanks(s);
  return true;
}
bool takeNumber(std::string_view& s, int& out) {
  skipBlanks(s);
  std::size_t n = 0;
  out = 0;
  while (n < s.size() && s[n] >= '0' && s[n] <= '9' && n < 4) out = out * 10 + (s[n++] - '0');
  s.remove_prefix(n);
  skipBlanks(s);
  return n > 0;
}
const FieldDesc* findField(std::string_view name, const std::vector<FieldDesc>& fields) {
  const std::string upper = upperName(name);
  for (const FieldDesc& f : fields)
    if (f.name == upper) return &f;
  return nullptr;
}
}  // namespace

char upper1252(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return char(u - 32);
  // The accented small letters lie 32 above their capitals (0xE9 gives 0xC9); 0xF7 is the division
  // sign and has no capital.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return char(u - 32);
  if (u == 0x9A || u == 0x9C || u == 0x9E) return char(u - 16);
  if (u == 0xFF) return char(0x9F);
  return c;
}

std::string KeyExpression::compile(std::string_view text, const std::vector<FieldDesc>& fields) {
  parts_.clear();
  length_ = 0;
  if (text.size() > std::size_t(kMaxExpressionLength)) return "the expression is too long";
  std::string_view s = text;
  std::string why = parseSum(s, fields, false);
  if (!why.empty()) return why;
  if (!s.empty()) return "unexpected text \"" + std::string(s) + "\"";
  // STR() replaces the field's own width: a 10-byte field plus STR(N,5) makes a key of 15 bytes.
  for (const Part& p : parts_) length_ += p.strWidth >= 0 ? p.strWidth : p.width;
  if (length_ > kMaxKeyLength) return "the key is longer than " + std::to_string(kMaxKeyLength) + " bytes";
  if (length_ == 0) return "the expression is empty";
  return {};
}

// The upper flag passes down to each term, so UPPER(A+B) marks both parts. Nested calls recurse,
// and the length limit in compile() bounds how deep.
std::string KeyExpression::parseSum(std::string_view& s, const std::vector<FieldDesc>& fields, bool upper) {
  do {
    std::string why = parseTerm(s, fields, upper);
    if (!why.empty()) return why;
  } while (take(s, '+'));
  return {};
}

std::string KeyExpression::parseTerm(std::string_view& s, const std::vector<FieldDesc>& fields, bool upper) {
  const std::string_view name = takeName(s);
  if (name.empty()) return "a field name is missing";
  const std::string word = upperName(name);
  // A word is a function only when "(" follows; a field named STR can still be used by its bare
  // name.
  if (take(s, '(')) {
    if (word == "UPPER") {
      std::string why = parseSum(s, fields, true);
      if (!why.empty()) return why;
    } else if (word == "STR" || word == "DTOS") {
      const std::string_view inner = takeName(s);
      const FieldDesc* f = findField(inner, fields);
      if (!f) return "no field \"" + std::string(inner) + "\"";
      Part p{f->offset, f->width, -1, 0, upper};
      if (word == "STR") {
        if (f->type != 'N' && f->type != 'F') return "STR() needs a numeric field";
        // STR(N) alone means a width of 10 and no decimals.
        p.strWidth = 10;
        if (take(s, ',')) {
          if (!takeNumber(s, p.strWidth) || p.strWidth < 1) return "STR() needs a width";
          if (take(s, ',') && !takeNumber(s, p.strDecimals)) return "STR() needs decimals";
        }
      } else if (f->type != 'D') {
        return "DTOS() needs a date field";
      }
      // DTOS() adds a plain copy of the field: the stored form CCYYMMDD already sorts by date.
      parts_.push_back(p);
    } else {
      return "unknown function " + word;
    }
    if (!take(s, ')')) return "a closing parenthesis is missing";
    return {};
  }
  const FieldDesc* f = findField(name, fields);
  if (!f) return "no field \"" + std::string(name) + "\"";
  parts_.push_back(Part{f->offset, f->width, -1, 0, upper});
  return {};
}

void KeyExpression::evaluate(const char* record, char* key) const {
  char* out = key;
  for (const Part& p : parts_) {
    if (p.strWidth < 0) {
      std::memcpy(out, record + p.offset, std::size_t(p.width));
      if (p.upper)
        for (int i = 0; i < p.width; ++i) out[i] = upper1252(out[i]);
      out += p.width;
    } else {
      const double v = parseNumber(std::string_view(record + p.offset, std::size_t(p.width)));
      // A number that cannot be formatted fills its place with asterisks ("***" for width 3), so
      // the parts after it keep their positions and the key its length.
      if (!formatNumber(v, p.strWidth, p.strDecimals, out)) std::memset(out, '*', std::size_t(p.strWidth));
      out += p.strWidth;
    }
  }
}

}  // namespace xbase::detail
