/*
 * Tests strings against the URI grammar with small templates, each built from simpler ones and
 * without shared state. AllOf checks runs of characters and escapes, EachPiece checks lists split
 * at a separator, and the larger tests cut the text at its delimiters and hand the pieces down,
 * from a whole reference to host labels. The templates take the character type as a parameter, so
 * that one body serves both wide and 8-bit strings; the macro at the end turns them into the
 * public overloads.
 */
#include "xml/text/UriSyntax.h"

#include "xml/text/CharRules.h"

namespace xml {

bool IsUriAlpha(char16_t c) { return IsAbnfALPHA(c); }
bool IsUriDigit(char16_t c) { return IsAbnfDIGIT(c); }
bool IsUriAlphanum(char16_t c) { return IsUriAlpha(c) || IsUriDigit(c); }
bool IsUriHex(char16_t c) { return IsUriDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
bool IsUriMark(char16_t c) { return c < 0x80 && std::u16string_view(u"-_.!~*'()").find(c) != std::u16string_view::npos; }
bool IsUriUnreserved(char16_t c) { return IsUriAlphanum(c) || IsUriMark(c); }
bool IsUriReserved(char16_t c) { return c < 0x80 && std::u16string_view(u";/?:@&=+$,").find(c) != std::u16string_view::npos; }
bool IsUriUric(char16_t c) { return IsUriReserved(c) || IsUriUnreserved(c); }

namespace {

template <typename Ch>
using View = std::basic_string_view<Ch>;

// Goes through the unsigned type because char may be signed: the byte 0xE9 must become 0x00E9,
// where a direct cast could give 0xFFE9.
template <typename Ch>
char16_t U(Ch c) {
  return static_cast<char16_t>(static_cast<std::make_unsigned_t<Ch>>(c));
}

bool In(char16_t c, std::u16string_view set) { return c < 0x80 && set.find(c) != std::u16string_view::npos; }

// Every character allowed by allowed(c) or part of an escape "%" hex hex.
template <typename Ch, typename Allowed>
bool AllOf(View<Ch> s, Allowed allowed) {
  // An empty string passes, so callers that need at least one character test for that themselves.
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == Ch('%')) {
      // Both digits must lie inside the string: in "a%4" the "%" is at 1, and 1 + 2 reaches the
      // size 3, so it fails.
      if (i + 2 >= s.size() || !IsUriHex(U(s[i + 1])) || !IsUriHex(U(s[i + 2]))) return false;
      i += 2;
    } else if (!allowed(U(s[i]))) {
      return false;
    }
  }
  return true;
}

// The semicolon is left out here and added by Segment; "/" and "?" stay out because they end a
// segment or the path.
bool Pchar(char16_t c) { return IsUriUnreserved(c) || In(c, u":@&=+$,"); }

template <typename Ch>
bool Escaped(View<Ch> s) {
  return s.size() == 3 && s[0] == Ch('%') && IsUriHex(U(s[1])) && IsUriHex(U(s[2]));
}

template <typename Ch>
bool Scheme(View<Ch> s) {
  if (s.empty() || !IsUriAlpha(U(s[0]))) return false;
  for (Ch c : s)
    if (!IsUriAlphanum(U(c)) && !In(U(c), u"+-.")) return false;
  return true;
}

// The empty string passes, so "host:" is a valid Hostport. The number's size is not limited.
template <typename Ch>
bool Port(View<Ch> s) {
  for (Ch c : s)
    if (!IsUriDigit(U(c))) return false;
  return true;
}

// Calls piece(text) for each piece of s between separators; false as soon as one fails.
template <typename Ch, typename Piece>
bool EachPiece(View<Ch> s, Ch separator, Piece piece) {
  // There is one piece more than there are separators, and pieces can be empty: "a..b" split at
  // "." gives "a", "" and "b", and an empty s gives one empty piece.
  std::size_t start = 0;
  while (true) {
    std::size_t at = s.find(separator, start);
    if (!piece(s.substr(start, at == View<Ch>::npos ? View<Ch>::npos : at - start))) return false;
    if (at == View<Ch>::npos) return true;
    start = at + 1;
  }
}

template <typename Ch>
bool IPv4(View<Ch> s) {
  int parts = 0;
  return EachPiece(s, Ch('.'), [&parts](View<Ch> part) { return ++parts <= 4 && !part.empty() && Port(part); }) &&
         parts == 4;
}

// alphanum | alphanum *( alphanum | "-" ) alphanum, the first character tested by lead.
template <typename Ch>
bool Label(View<Ch> s, bool (*lead)(char16_t)) {
  // In a label of one character front and back are the same unit, which must then pass both tests.
  if (s.empty() || !lead(U(s.front())) || !IsUriAlphanum(U(s.back()))) return false;
  for (Ch c : s)
    if (!IsUriAlphanum(U(c)) && c != Ch('-')) return false;
  return true;
}

template <typename Ch>
bool Domainlabel(View<Ch> s) {
  return Label(s, IsUriAlphanum);
}

template <typename Ch>
bool Toplabel(View<Ch> s) {
  return Label(s, IsUriAlpha);
}

template <typename Ch>
bool Hostname(View<Ch> s) {
  // One final dot is allowed, as in "example.com."; a lone "." is left empty and fails.
  if (!s.empty() && s.back() == Ch('.')) s.remove_suffix(1);
  if (s.empty()) return false;
  std::size_t lastDot = s.rfind(Ch('.'));
  if (lastDot == View<Ch>::npos) return Toplabel(s);
  if (!Toplabel(s.substr(lastDot + 1))) return false;
  return EachPiece(s.substr(0, lastDot), Ch('.'), [](View<Ch> label) { return Domainlabel(label); });
}

template <typename Ch>
bool Host(View<Ch> s) {
  return Hostname(s) || IPv4(s);
}

template <typename Ch>
bool Hostport(View<Ch> s) {
  // Cut at the first colon; a second one, as in "h:80:90", lands in the port and fails there.
  std::size_t colon = s.find(Ch(':'));
  if (colon == View<Ch>::npos) return Host(s);
  return Host(s.substr(0, colon)) && Port(s.substr(colon + 1));
}

template <typename Ch>
bool Userinfo(View<Ch> s) {
  return AllOf(s, [](char16_t c) { return IsUriUnreserved(c) || In(c, u";:&=+$,"); });
}

template <typename Ch>
bool Server(View<Ch> s) {
  if (s.empty()) return true;
  std::size_t at = s.find(Ch('@'));
  if (at == View<Ch>::npos) return Hostport(s);
  return Userinfo(s.substr(0, at)) && Hostport(s.substr(at + 1));
}

template <typename Ch>
bool RegName(View<Ch> s) {
  return !s.empty() && AllOf(s, [](char16_t c) { return IsUriUnreserved(c) || In(c, u"$,;:@&=+"); });
}

// The registry form takes what the server form refuses: "my_host" is no host name because of the
// underscore, yet it passes as a RegName.
template <typename Ch>
bool Authority(View<Ch> s) {
  return Server(s) || RegName(s);
}

template <typename Ch>
bool Segment(View<Ch> s) {
  return AllOf(s, [](char16_t c) { return Pchar(c) || c == u';'; });
}

template <typename Ch>
bool PathSegments(View<Ch> s) {
  return EachPiece(s, Ch('/'), [](View<Ch> segment) { return Segment(segment); });
}

template <typename Ch>
bool AbsPath(View<Ch> s) {
  return !s.empty() && s[0] == Ch('/') && PathSegments(s.substr(1));
}

template <typename Ch>
bool RelPath(View<Ch> s) {
  // The first segment may hold no colon, or "a:b" could be read as a scheme and its rest. Later
  // segments may, so "./a:b" passes.
  std::size_t slash = s.find(Ch('/'));
  View<Ch> first = s.substr(0, slash);
  if (first.empty() || !AllOf(first, [](char16_t c) { return IsUriUnreserved(c) || In(c, u";@&=+$,"); }))
    return false;
  return slash == View<Ch>::npos || AbsPath(s.substr(slash));
}

template <typename Ch>
bool Path(View<Ch> s) {
  return s.empty() || AbsPath(s) || RelPath(s);
}

template <typename Ch>
bool Uric(View<Ch> s) {
  return AllOf(s, [](char16_t c) { return IsUriUric(c); });
}

template <typename Ch>
bool OpaquePart(View<Ch> s) {
  // A leading slash marks the hierarchical form, so an opaque part may not begin with one.
  if (s.empty() || s[0] == Ch('/')) return false;
  return Uric(s);
}

// ( net_path | abs_path | rel_path ) [ "?" query ], rel_path allowed when relative.
template <typename Ch>
bool Hierarchical(View<Ch> s, bool relative) {
  std::size_t q = s.find(Ch('?'));
  if (q != View<Ch>::npos && !Uric(s.substr(q + 1))) return false;
  View<Ch> p = s.substr(0, q);
  // Two leading slashes introduce an authority, which runs to the next slash or the end: "//h/p"
  // gives "h" and "/p".
  if (p.size() >= 2 && p[0] == Ch('/') && p[1] == Ch('/')) {
    View<Ch> rest = p.substr(2);
    std::size_t slash = rest.find(Ch('/'));
    return Authority(rest.substr(0, slash)) && (slash == View<Ch>::npos || AbsPath(rest.substr(slash)));
  }
  // An empty path passes neither test, so "?q" by itself is not matched.
  return AbsPath(p) || (relative && RelPath(p));
}

template <typename Ch>
bool AbsoluteUri(View<Ch> s) {
  std::size_t colon = s.find(Ch(':'));
  if (colon == View<Ch>::npos || !Scheme(s.substr(0, colon))) return false;
  View<Ch> rest = s.substr(colon + 1);
  // "mailto:a@b" has no leading slash after the scheme, fails as hierarchical and passes as
  // opaque.
  return Hierarchical(rest, false) || OpaquePart(rest);
}

template <typename Ch>
bool RelativeUri(View<Ch> s) {
  return Hierarchical(s, true);
}

template <typename Ch>
bool Reference(View<Ch> s) {
  std::size_t hash = s.find(Ch('#'));
  if (hash != View<Ch>::npos && !Uric(s.substr(hash + 1))) return false;
  View<Ch> uri = s.substr(0, hash);
  // Nothing before the "#" is valid too, so "#f" and the empty string are references.
  return uri.empty() || AbsoluteUri(uri) || RelativeUri(uri);
}

}  // namespace

#define XML_URI_DEFINE(Name, Impl)                                  \
  bool Name(std::u16string_view s) { return Impl<char16_t>(s); }    \
  bool Name(std::string_view s) { return Impl<char>(s); }

// This list must match the one in the header, where each name is declared for both string types.
// Query and fragment share one test, as they allow the same characters.
XML_URI_DEFINE(IsUriRelPath, RelPath)
XML_URI_DEFINE(IsUriAbsPath, AbsPath)
XML_URI_DEFINE(IsUriScheme, Scheme)
XML_URI_DEFINE(IsUriAuthority, Authority)
XML_URI_DEFINE(IsUriRegName, RegName)
XML_URI_DEFINE(IsUriServer, Server)
XML_URI_DEFINE(IsUriUserinfo, Userinfo)
XML_URI_DEFINE(IsUriHostport, Hostport)
XML_URI_DEFINE(IsUriHost, Host)
XML_URI_DEFINE(IsUriHostname, Hostname)
XML_URI_DEFINE(IsUriDomainlabel, Domainlabel)
XML_URI_DEFINE(IsUriToplabel, Toplabel)
XML_URI_DEFINE(IsUriIPv4address, IPv4)
XML_URI_DEFINE(IsUriPort, Port)
XML_URI_DEFINE(IsUriPath, Path)
XML_URI_DEFINE(IsUriPathSegments, PathSegments)
XML_URI_DEFINE(IsUriQuery, Uric)
XML_URI_DEFINE(IsUriFragment, Uric)
XML_URI_DEFINE(IsUriOpaquePart, OpaquePart)
XML_URI_DEFINE(IsUriEscaped, Escaped)
XML_URI_DEFINE(IsUriReference, Reference)
XML_URI_DEFINE(IsUriAbsoluteUri, AbsoluteUri)
XML_URI_DEFINE(IsUriRelativeUri, RelativeUri)
#undef XML_URI_DEFINE

}  // namespace xml
