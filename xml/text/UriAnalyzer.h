#pragma once
// A URI reference split into its five components, put back together, and resolved
// against a base.
#include <string>
#include <string_view>

namespace xml {

class TUriWideStrAnalyzer {
 public:
  TUriWideStrAnalyzer() { SetUriReference(u""); }
  virtual ~TUriWideStrAnalyzer() = default;

  // [scheme ":"] ["//" authority] path ["?" query] ["#" fragment]
  virtual std::u16string GetUriReference() const;
  virtual bool SetUriAuthority(std::u16string_view value, bool present);
  virtual bool SetUriFragment(std::u16string_view value, bool present);
  virtual bool SetUriPath(std::u16string_view value);
  virtual bool SetUriQuery(std::u16string_view value, bool present);
  // On failure every component is cleared and false returned.
  virtual bool SetUriReference(std::u16string_view text);
  virtual bool SetUriScheme(std::u16string_view value, bool present);

  const std::u16string& UriAuthority() const { return authority_; }
  const std::u16string& UriFragment() const { return fragment_; }
  const std::u16string& UriQuery() const { return query_; }
  const std::u16string& UriPath() const { return path_; }
  const std::u16string& UriScheme() const { return scheme_; }
  bool HasUriAuthority() const { return hasAuthority_; }
  bool HasUriFragment() const { return hasFragment_; }
  bool HasUriQuery() const { return hasQuery_; }
  bool HasUriScheme() const { return hasScheme_; }

 private:
  void ClearAll();
  std::u16string authority_, fragment_, query_, path_, scheme_;
  bool hasAuthority_ = false, hasFragment_ = false, hasQuery_ = false, hasScheme_ = false;
};

// False (result untouched) unless both parse and one of them has a scheme, or when the
// reference climbs above the base's root.
bool ResolveRelativeUriWideStr(std::u16string_view base, std::u16string_view reference, std::u16string& result);

}  // namespace xml
