/*
 * Splits a URI reference into scheme, authority, path, query and fragment, checks each part
 * against the grammar tests, and joins them again. Apart from the path, each component has a flag
 * beside its text, so that an empty component differs from an absent one. Resolution parses base
 * and reference into two analyzers, picks components from them for a third, and merges the paths
 * when the reference's path is relative and comes without an authority.
 */
#include "xml/text/UriAnalyzer.h"

#include <vector>

#include "xml/text/UriSyntax.h"

namespace xml {

std::u16string TUriWideStrAnalyzer::GetUriReference() const {
  std::u16string text;
  // The flags, not the texts, decide which delimiters are written: "a?" has a query that is
  // present but empty, and it comes back as "a?" rather than "a".
  if (hasScheme_) text += scheme_ + u":";
  if (hasAuthority_) text += u"//" + authority_;
  text += path_;
  if (hasQuery_) text += u"?" + query_;
  if (hasFragment_) text += u"#" + fragment_;
  return text;
}

bool TUriWideStrAnalyzer::SetUriAuthority(std::u16string_view value, bool present) {
  // A refused value leaves the old component and its flag as they were. With present false the
  // value is ignored and the component emptied; the other setters with a flag work alike.
  if (present && !IsUriAuthority(value)) return false;
  hasAuthority_ = present;
  authority_ = present ? value : u"";
  return true;
}

bool TUriWideStrAnalyzer::SetUriFragment(std::u16string_view value, bool present) {
  if (present && !IsUriFragment(value)) return false;
  hasFragment_ = present;
  fragment_ = present ? value : u"";
  return true;
}

bool TUriWideStrAnalyzer::SetUriPath(std::u16string_view value) {
  if (!IsUriPath(value)) return false;
  path_ = value;
  return true;
}

bool TUriWideStrAnalyzer::SetUriQuery(std::u16string_view value, bool present) {
  if (present && !IsUriQuery(value)) return false;
  hasQuery_ = present;
  query_ = present ? value : u"";
  return true;
}

bool TUriWideStrAnalyzer::SetUriScheme(std::u16string_view value, bool present) {
  if (present && !IsUriScheme(value)) return false;
  hasScheme_ = present;
  scheme_ = present ? value : u"";
  return true;
}

void TUriWideStrAnalyzer::ClearAll() {
  authority_.clear();
  fragment_.clear();
  query_.clear();
  path_.clear();
  scheme_.clear();
  hasAuthority_ = hasFragment_ = hasQuery_ = hasScheme_ = false;
}

bool TUriWideStrAnalyzer::SetUriReference(std::u16string_view text) {
  ClearAll();
  std::u16string_view rest = text;
  // A colon names a scheme only before any "/", "?" or "#"; later it is data.
  std::size_t colon = rest.find(u':');
  bool ok = true;
  if (colon != std::u16string_view::npos && rest.substr(0, colon).find_first_of(u"/?#") == std::u16string_view::npos) {
    ok = SetUriScheme(rest.substr(0, colon), true);
    rest.remove_prefix(colon + 1);
  }
  std::size_t hash = rest.find(u'#');
  if (hash != std::u16string_view::npos) {
    ok = SetUriFragment(rest.substr(hash + 1), true) && ok;
    rest = rest.substr(0, hash);
  }
  std::size_t question = rest.find(u'?');
  if (question != std::u16string_view::npos) {
    ok = SetUriQuery(rest.substr(question + 1), true) && ok;
    rest = rest.substr(0, question);
  }
  if (rest.starts_with(u"//")) {
    rest.remove_prefix(2);
    std::size_t slash = rest.find(u'/');
    ok = SetUriAuthority(rest.substr(0, slash), true) && ok;
    rest = slash == std::u16string_view::npos ? std::u16string_view() : rest.substr(slash);
  }
  // In "urn:isbn:1" the rest "isbn:1" is no relative path, since its first segment holds a colon,
  // so it is tested as an opaque part. The query is joined on again for that test, as "?" is an
  // ordinary character there. The path is then stored directly, because SetUriPath would refuse
  // it.
  if (hasScheme_ && !hasAuthority_ && !rest.empty() && rest[0] != u'/' && !IsUriRelPath(rest)) {
    // An absolute URI whose part after the scheme is opaque (urn:isbn:..., mailto:...).
    std::u16string whole(rest);
    if (hasQuery_) whole += u"?" + query_;
    if (IsUriOpaquePart(whole)) {
      path_ = rest;
    } else {
      ok = false;
    }
  } else {
    ok = SetUriPath(rest) && ok;
  }
  if (!ok) ClearAll();
  return ok;
}

namespace {

// Merges a relative path onto the base path and removes "." and ".." segments; false
// when a ".." would climb above the root.
bool MergePaths(std::u16string_view basePath, std::u16string_view path, bool rooted, std::u16string& merged) {
  // Base "/a/b/c" and path "../d" join to "a/b/../d", which reduces to the segments "a" and "d";
  // rooted puts the leading slash back, giving "/a/d".
  if (!basePath.empty() && basePath[0] == u'/') basePath.remove_prefix(1);
  std::size_t lastSlash = basePath.rfind(u'/');
  std::u16string joined(lastSlash == std::u16string_view::npos ? std::u16string_view() : basePath.substr(0, lastSlash + 1));
  joined += path;
  std::vector<std::u16string> segments;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = joined.find(u'/', start);
    segments.emplace_back(joined.substr(start, slash == std::u16string::npos ? std::u16string::npos : slash - start));
    if (slash == std::u16string::npos) break;
    start = slash + 1;
  }
  // A final dot segment names a directory. The empty segment added here keeps the slash at the
  // end, so "a/b/.." becomes "a/" and not "a".
  if (segments.back() == u"." || segments.back() == u"..") segments.emplace_back();
  std::erase(segments, u".");
  // The scan restarts after each removal, because taking out "b/.." from "a/b/../.." brings "a"
  // next to the second "..".
  for (bool removed = true; removed;) {
    removed = false;
    for (std::size_t i = 1; i < segments.size(); ++i) {
      if (segments[i] == u".." && segments[i - 1] != u"..") {
        segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(i) - 1,
                       segments.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        removed = true;
        break;
      }
    }
  }
  // A ".." still in front had no segment before it to cancel.
  if (!segments.empty() && segments[0] == u"..") return false;
  merged = rooted ? u"/" : u"";
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i) merged += u'/';
    merged += segments[i];
  }
  return true;
}

}  // namespace

bool ResolveRelativeUriWideStr(std::u16string_view base, std::u16string_view reference, std::u16string& result) {
  TUriWideStrAnalyzer b, r;
  if (!b.SetUriReference(base) || !r.SetUriReference(reference)) return false;
  if (!b.HasUriScheme() && !r.HasUriScheme()) return false;
  if (r.UriPath().empty() && !r.HasUriScheme() && !r.HasUriAuthority() && !r.HasUriQuery()) {
    b.SetUriFragment(r.UriFragment(), r.HasUriFragment());
    result = b.GetUriReference();
    return true;
  }
  // An absolute reference is returned as given, its dot segments included.
  if (r.HasUriScheme()) {
    result = reference;
    return true;
  }
  TUriWideStrAnalyzer out;
  out.SetUriScheme(b.UriScheme(), b.HasUriScheme());
  std::u16string path = r.UriPath();
  if (r.HasUriAuthority()) {
    out.SetUriAuthority(r.UriAuthority(), true);
  } else {
    out.SetUriAuthority(b.UriAuthority(), b.HasUriAuthority());
    if (path.empty() || path[0] != u'/') {
      // A relative base path stays relative; it keeps its first character.
      bool rooted = b.HasUriAuthority() || (!b.UriPath().empty() && b.UriPath()[0] == u'/');
      std::u16string merged;
      if (!MergePaths(b.UriPath(), path, rooted, merged)) return false;
      path = merged;
    }
  }
  // Merging can yield a path that no longer parses: "b/../c:d" against "x:a" leaves "c:d", whose
  // first segment holds a colon, and the call fails.
  if (!out.SetUriPath(path)) return false;
  out.SetUriQuery(r.UriQuery(), r.HasUriQuery());
  out.SetUriFragment(r.UriFragment(), r.HasUriFragment());
  result = out.GetUriReference();
  return true;
}

}  // namespace xml
