/*
 * Checks URI references in three ways: resolving one against a base, splitting and rejoining
 * components through an analyzer object, and testing single grammar rules. Resolution goes through
 * a small helper that turns success and failure alike into a string, so tables and single checks
 * can compare plain text. The analyzer tests reuse one object for several inputs, which also shows
 * that a new parse replaces what the last one left.
 */
#include <gtest/gtest.h>

#include "tests/xml/XmlTestText.h"
#include "xml/Xml.h"

using namespace xml;

namespace {

// Returns the resolved text, or "FAIL" when resolution is refused. The preset value shows whether
// a failed call wrote to its output, in which case "FAIL(touched)" matches no expected result.
std::string Resolve(std::u16string_view base, std::u16string_view reference) {
  std::u16string result = u"untouched";
  if (!ResolveRelativeUriWideStr(base, reference, result)) return result == u"untouched" ? "FAIL" : "FAIL(touched)";
  return Utf16ToUtf8(result);
}

}  // namespace

// RFC 2396's examples (Appendix C), where the library's rule agrees; a leading ".."
// fails here instead of being kept.
TEST(UriRefs, ResolvesTheRfcExamples) {
  const char16_t* base = u"http://a/b/c/d;p?q";
  // A relative path replaces what follows the last slash of the base path, so "g" gives /b/c/g and
  // "../g" gives /b/g. The base has two directories, b and c, so a third ".." has nothing left to
  // remove and fails. An empty reference or a bare fragment keeps the base's last segment and
  // query, whereas "?y" drops both.
  struct Case {
    const char16_t* reference;
    const char* expected;
  } cases[] = {
      {u"g:h", "g:h"},
      {u"g", "http://a/b/c/g"},
      {u"./g", "http://a/b/c/g"},
      {u"g/", "http://a/b/c/g/"},
      {u"/g", "http://a/g"},
      {u"//g", "http://g"},
      {u"?y", "http://a/b/c/?y"},
      {u"g?y", "http://a/b/c/g?y"},
      {u"#s", "http://a/b/c/d;p?q#s"},
      {u"g#s", "http://a/b/c/g#s"},
      {u"g?y#s", "http://a/b/c/g?y#s"},
      {u";x", "http://a/b/c/;x"},
      {u"g;x", "http://a/b/c/g;x"},
      {u"g;x?y#s", "http://a/b/c/g;x?y#s"},
      {u".", "http://a/b/c/"},
      {u"./", "http://a/b/c/"},
      {u"..", "http://a/b/"},
      {u"../", "http://a/b/"},
      {u"../g", "http://a/b/g"},
      {u"../..", "http://a/"},
      {u"../../", "http://a/"},
      {u"../../g", "http://a/g"},
      {u"", "http://a/b/c/d;p?q"},
      {u"../../../g", "FAIL"},
      {u"../../../../g", "FAIL"},
      {u"g.", "http://a/b/c/g."},
      {u".g", "http://a/b/c/.g"},
      {u"g..", "http://a/b/c/g.."},
      {u"./../g", "http://a/b/g"},
      {u"./g/.", "http://a/b/c/g/"},
      {u"g/./h", "http://a/b/c/g/h"},
      {u"g/../h", "http://a/b/c/h"},
      {u"http:g", "http:g"},
  };
  // The reference is added to the message so that a failing row can be recognised.
  for (const auto& c : cases) EXPECT_EQ(Resolve(base, c.reference), c.expected) << Utf16ToUtf8(c.reference);
}

TEST(UriRefs, ResolvesThePartsExamples) {
  // This base has a scheme and a path but no authority, and the path rules stay the same.
  const char16_t* base = u"x:/b/c/d;p?q";
  EXPECT_EQ(Resolve(base, u"g"), "x:/b/c/g");
  EXPECT_EQ(Resolve(base, u"../g"), "x:/b/g");
  EXPECT_EQ(Resolve(base, u"./"), "x:/b/c/");
  EXPECT_EQ(Resolve(base, u"../../../g"), "FAIL");
  EXPECT_EQ(Resolve(base, u"#s"), "x:/b/c/d;p?q#s");
  EXPECT_EQ(Resolve(base, u"g?y"), "x:/b/c/g?y");
  EXPECT_EQ(Resolve(u"a/b", u"c"), "FAIL");  // neither has a scheme
  // A reference with its own scheme stands alone, so the base's missing scheme does not matter.
  EXPECT_EQ(Resolve(u"a/b", u"y:z"), "y:z");
  EXPECT_EQ(Resolve(base, u"a b"), "FAIL");
  // The base path is just the root, so even one ".." is too many.
  EXPECT_EQ(Resolve(u"x:/", u"../g"), "FAIL");
}

// A colon later in the text was taken for the end of a scheme, and urn: addresses did
// not parse.
TEST(UriRefs, MendColonsAfterTheFirstSegmentAndOpaqueUris) {
  TUriWideStrAnalyzer uri;
  // The colon comes after a slash, so it belongs to the path and no scheme is found.
  EXPECT_TRUE(uri.SetUriReference(u"a/b:c"));
  EXPECT_FALSE(uri.HasUriScheme());
  EXPECT_EQ(uri.UriPath(), u"a/b:c");
  EXPECT_TRUE(uri.SetUriReference(u"urn:isbn:0-395-36341-1"));
  EXPECT_EQ(uri.UriScheme(), u"urn");
  // Only the first colon ends the scheme; later ones stay in the path.
  EXPECT_EQ(uri.UriPath(), u"isbn:0-395-36341-1");
  EXPECT_EQ(uri.GetUriReference(), u"urn:isbn:0-395-36341-1");
  EXPECT_TRUE(uri.SetUriReference(u"mailto:a@b.example"));
  EXPECT_EQ(Resolve(u"x:/b/c", u"urn:isbn:0-395-36341-1"), "urn:isbn:0-395-36341-1");
  EXPECT_EQ(Resolve(u"http://a/b/c", u"d/e:f"), "http://a/b/d/e:f");
  EXPECT_TRUE(IsUriReference(std::string_view("urn:isbn:0-395-36341-1")));
  EXPECT_FALSE(uri.SetUriReference(u"a:b c"));
}

// The merge dropped the first character of a base path that does not begin with "/".
TEST(UriRefs, MendRelativeBasePathKeepsItsFirstCharacter) {
  EXPECT_EQ(Resolve(u"x:base/doc.xml", u"other.xml"), "x:base/other.xml");
  // Dropping "doc.xml" leaves base/sub/, and ".." then removes sub/, giving base/g.
  EXPECT_EQ(Resolve(u"x:base/sub/doc.xml", u"../g"), "x:base/g");
  // Without any directory in the base path, ".." has nothing to remove.
  EXPECT_EQ(Resolve(u"x:doc.xml", u"../g"), "FAIL");
}

TEST(UriRefs, SplitsAndJoinsComponents) {
  TUriWideStrAnalyzer uri;
  ASSERT_TRUE(uri.SetUriReference(u"http://user@host.example:80/p/q?x=1#frag"));
  EXPECT_EQ(uri.UriScheme(), u"http");
  EXPECT_EQ(uri.UriAuthority(), u"user@host.example:80");
  EXPECT_EQ(uri.UriPath(), u"/p/q");
  EXPECT_EQ(uri.UriQuery(), u"x=1");
  EXPECT_EQ(uri.UriFragment(), u"frag");
  EXPECT_EQ(uri.GetUriReference(), u"http://user@host.example:80/p/q?x=1#frag");
  ASSERT_TRUE(uri.SetUriReference(u"x://auth"));
  EXPECT_EQ(uri.UriAuthority(), u"auth");
  EXPECT_EQ(uri.UriPath(), u"");
  ASSERT_TRUE(uri.SetUriReference(u"a:b"));
  EXPECT_EQ(uri.UriScheme(), u"a");
  EXPECT_EQ(uri.UriPath(), u"b");
  ASSERT_TRUE(uri.SetUriReference(u"x:"));
  // A component can be present yet empty. The flag keeps that apart from an absent one, so "x:"
  // and "#" are rebuilt with their delimiters.
  EXPECT_TRUE(uri.HasUriScheme());
  EXPECT_EQ(uri.GetUriReference(), u"x:");
  ASSERT_TRUE(uri.SetUriReference(u"#"));
  EXPECT_TRUE(uri.HasUriFragment());
  EXPECT_EQ(uri.GetUriReference(), u"#");
  // A scheme may not begin with a digit. The failed parse also clears the "#" held from the
  // previous call.
  EXPECT_FALSE(uri.SetUriReference(u"1x:y"));
  EXPECT_FALSE(uri.HasUriScheme());
  EXPECT_EQ(uri.GetUriReference(), u"");
  EXPECT_FALSE(uri.SetUriAuthority(u"a b", true));
  EXPECT_FALSE(uri.SetUriPath(u"a b"));
  // The true marks the query as present although it is empty, hence the lone "?". The result also
  // shows that the two refused values above were not stored.
  EXPECT_TRUE(uri.SetUriQuery(u"", true));
  EXPECT_EQ(uri.GetUriReference(), u"?");
}

TEST(UriRefs, SyntaxTests) {
  EXPECT_FALSE(IsUriEscaped(u"%4g"));
  EXPECT_TRUE(IsUriEscaped(u"%4F"));
  EXPECT_TRUE(IsUriEscaped(std::string_view("%4F")));
  EXPECT_TRUE(IsUriHostname(u"www.example.com."));
  EXPECT_FALSE(IsUriHostname(u"-a.com"));
  // A top label may not start with a digit, though a domain label may.
  EXPECT_FALSE(IsUriToplabel(u"1a"));
  EXPECT_TRUE(IsUriDomainlabel(u"1a"));
  EXPECT_TRUE(IsUriIPv4address(u"127.0.0.1"));
  EXPECT_FALSE(IsUriIPv4address(u"127.0.1"));
  EXPECT_TRUE(IsUriHostport(u"a.b:8080"));
  EXPECT_TRUE(IsUriServer(u""));
  EXPECT_TRUE(IsUriRegName(u"a;b"));
  EXPECT_TRUE(IsUriAbsPath(u"/a/b;p/c"));
  // In a relative path, a colon in the first segment would read as the end of a scheme.
  EXPECT_FALSE(IsUriRelPath(u"a:b"));
  EXPECT_TRUE(IsUriScheme(u"svn+ssh"));
  EXPECT_FALSE(IsUriScheme(u"+a"));
  EXPECT_TRUE(IsUriQuery(u"a=b&c=%20"));
  EXPECT_FALSE(IsUriFragment(u"a#b"));
  // Units above 0x7F and backslashes are in no production.
  EXPECT_FALSE(IsUriReference(u"a\\b"));
  EXPECT_FALSE(IsUriReference(u"caf\u00E9"));
  // The same word as UTF-8 bytes, so that the narrow overload is held to the same rule.
  EXPECT_FALSE(IsUriReference(std::string_view("caf\xC3\xA9")));
  EXPECT_FALSE(IsUriUric(u'\u00E9'));
  EXPECT_TRUE(IsUriReference(std::string_view("../a/b.xml#x")));
  EXPECT_TRUE(IsUriAbsoluteUri(std::string_view("http://a/b")));
  EXPECT_FALSE(IsUriAbsoluteUri(std::string_view("a/b")));
  EXPECT_TRUE(IsUriRelativeUri(u"a/b?c"));
}
