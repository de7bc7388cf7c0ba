/*
 * Compares the text, severity and language handling of TdomError records with exact expected
 * strings. Most cases go through one helper that builds an error, switches its language and
 * returns the message as UTF-8. A message runs in a fixed order: severity, document, location, the
 * separator " -- ", the text of the type, and then either a full stop or a colon and the offending
 * text. Tests that care about the type text alone cut the message at that separator. The last test
 * builds errors from the locator of a live input source instead of from literal positions.
 */
#include <gtest/gtest.h>

#include "tests/xml/XmlTestText.h"
#include "xml/Xml.h"

using namespace xml;

namespace {

// Passing no offending text makes the message end in a full stop; with a text it ends in ": " and
// that text, without a stop. The language is set after construction, so an unsupported number
// would throw out of the helper rather than give a message.
std::string Message(TdomErrorType type, int startLine, int startColumn, int endLine, int endColumn,
                    std::u16string uri, std::u16string code, int language = iso639_en) {
  TdomError error(type, startLine, startColumn, endLine, endColumn, std::move(uri), nullptr, nullptr, nullptr,
                  std::move(code));
  error.SetLanguage(language);
  return Utf16ToUtf8(error.GetMessage());
}

}  // namespace

// The location takes its shortest form: equal start and end give one position, 3,2 to 3,5 names
// the line once and two positions, and 1,2 to 3,5 names both lines.
TEST(ErrorRecords, ThreeLocationForms) {
  EXPECT_EQ(Message(ET_MISSING_END_TAG, 3, 5, 3, 5, u"doc.xml", u""),
            "FATAL ERROR: in document doc.xml in line 3, position 5 -- Missing end-tag.");
  EXPECT_EQ(Message(ET_MISSING_END_TAG, 3, 2, 3, 5, u"doc.xml", u""),
            "FATAL ERROR: in document doc.xml in line 3, between position 2 and 5 -- Missing end-tag.");
  EXPECT_EQ(Message(ET_MISSING_END_TAG, 1, 2, 3, 5, u"doc.xml", u""),
            "FATAL ERROR: in document doc.xml between line 1, position 2 and line 3, position 5 -- Missing end-tag.");
  // A line of -1 leaves the location out, but the blanks around it stay. That is why three blanks
  // stand before the dashes when the document name is empty, and two after the name "a".
  EXPECT_EQ(Message(ET_DUPLICATE_ID_VALUE, -1, -1, -1, -1, u"", u"x"), "ERROR: in document   -- Duplicate ID value: x");
  EXPECT_EQ(Message(ET_DOUBLE_ATTDEF, -1, -1, -1, -1, u"a", u""), "WARNING: in document a  -- Double attribute defintion.");
}

TEST(ErrorRecords, SeveritiesAndUnknownTypes) {
  struct Case {
    // Held as a plain int so that numbers beyond the last type, such as 79 and 200, can be cast
    // and tried. The rows sit on both sides of each border: 4 and 5, 35 and 36, 78 and 79. Numbers
    // past 78 fall back to a warning.
    int type;
    TdomSeverity severity;
  } cases[] = {{0, DOM_SEVERITY_WARNING},  {1, DOM_SEVERITY_WARNING}, {4, DOM_SEVERITY_WARNING},
               {5, DOM_SEVERITY_ERROR},    {35, DOM_SEVERITY_ERROR},  {36, DOM_SEVERITY_FATAL_ERROR},
               {78, DOM_SEVERITY_FATAL_ERROR}, {79, DOM_SEVERITY_WARNING}, {200, DOM_SEVERITY_WARNING}};
  for (const auto& c : cases) {
    TdomError error(static_cast<TdomErrorType>(c.type), 1, 1, 1, 1, u"", nullptr, nullptr, nullptr, u"");
    EXPECT_EQ(error.GetSeverity(), c.severity) << c.type;
  }
  // Type 79 and ET_NONE share the same general text, which is translated like the others. The
  // columns are 0 here, not -1, and the location still stays out.
  EXPECT_EQ(Message(static_cast<TdomErrorType>(79), -1, 0, -1, 0, u"u", u""), "WARNING: in document u  -- Invalid source-code.");
  EXPECT_EQ(Message(ET_NONE, -1, 0, -1, 0, u"u", u"", iso639_de), "WARNUNG: im Dokument u  -- Ungültiger Quellcode.");
  EXPECT_EQ(ErrorTypeName(ET_ENCODING_NOT_SUPPORTED), std::string("ET_ENCODING_NOT_SUPPORTED"));
}

// The rows vary the location form as well as the language, because the words around the numbers
// are translated too and differ between the one-position, one-line and two-line forms.
TEST(ErrorRecords, OtherLanguagesFrameTheirMessages) {
  EXPECT_EQ(Message(ET_INVALID_ELEMENT_NAME, 2, 1, 2, 4, u"d.xml", u"", iso639_nl),
            "FATALE FOUT: in document d.xml in regel 2, tussen positie 1 en 4 -- Ongeldige element naam.");
  EXPECT_EQ(Message(ET_INVALID_ELEMENT_NAME, 2, 4, 2, 4, u"d.xml", u"b", iso639_de),
            "KRITISCHER FEHLER: im Dokument d.xml in Zeile 2, Position 4 -- Ungültiger Element-name: b");
  EXPECT_EQ(Message(ET_DUPLICATE_ID_VALUE, 1, 2, 3, 4, u"d", u"", iso639_fr),
            "ERREUR: dans le document d entre la ligne 1, position 2 et la ligne 3, position 4 -- "
            "Valeur d'ID en double.");
  EXPECT_EQ(Message(ET_DOUBLE_ATTDEF, 1, 1, 1, 1, u"d", u"", iso639_it),
            "ATTENZIONE: nel documento d nella linea 1, posizione 1 -- Definizione di attributo doppia.");
  EXPECT_EQ(Message(ET_MISSING_END_TAG, 1, 1, 1, 2, u"d", u"", iso639_es),
            "ERROR FATAL: en el documento d en la linea 1, entre las posiciones 1 y 2 -- Falta la etiqueta de cierre.");
  EXPECT_EQ(Message(ET_MISSING_END_TAG, 1, 1, 1, 1, u"d", u"", iso639_pt),
            "ERRO FATAL: no documento d na linha 1, posição 1 -- Tag de fim ausente.");
  EXPECT_EQ(Message(ET_MISSING_END_TAG, 1, 1, 2, 1, u"d", u"", iso639_pl),
            "FATALNY BŁĄD: w dokumencie d pomiędzy linią 1, znak 1 i linią 2, znak 1 -- "
            "Brak znacznika końcowego.");
}

// One type per language, each in its own words.
TEST(ErrorRecords, EachLanguageHasItsOwnTypeTexts) {
  struct Case {
    int language;
    TdomErrorType type;
    const char* text;
  } cases[] = {
      {iso639_nl, ET_UNRESOLVABLE_ENTITY_REFERENCE, "Onoplosbare entiteitverwijzing"},
      {iso639_fr, ET_EXTERNAL_SUBSET_NOT_FOUND, "Sous-ensemble externe de la DTD introuvable"},
      {iso639_de, ET_MISSING_END_TAG, "End-Tag fehlt"},
      {iso639_it, ET_INVALID_CHARACTER, "Carattere non valido"},
      {iso639_pl, ET_REQUIRED_ATTRIBUTE_NOT_FOUND, "Nie znaleziono wymaganego atrybutu"},
      {iso639_pt, ET_WRONG_ROOT_ELEMENT_TYPE,
       "O tipo do elemento raiz não corresponde ao nome da declaração do tipo de documento"},
      {iso639_es, ET_DUPLICATE_ID_VALUE, "Valor de ID duplicado"},
  };
  for (const auto& c : cases) {
    std::string message = Message(c.type, -1, 0, -1, 0, u"", u"", c.language);
    // Adding 4 steps over the separator itself. Were it absent, npos + 4 would wrap round to 3 and
    // the comparison would fail on the leftover text.
    EXPECT_EQ(message.substr(message.find(" -- ") + 4), std::string(c.text) + ".") << c.language;
  }
}

// Every type 1-78 reads in every language other than English in words of its own, and in
// characters the language's 8-bit message set holds (windows-1250 for Polish, else Latin-1).
TEST(ErrorRecords, EveryTypeIsTranslatedWithinItsCharacterSet) {
  const std::u16string polishLetters = u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
  for (int language : {iso639_de, iso639_es, iso639_fr, iso639_it, iso639_nl, iso639_pl, iso639_pt}) {
    for (int type = 1; type <= kLastErrorType; ++type) {
      TdomError error(static_cast<TdomErrorType>(type), -1, 0, -1, 0, u"", nullptr, nullptr, nullptr, u"");
      // The English text must be read before the language changes, since the same error object
      // serves for both.
      std::u16string english = error.GetMessage();
      // The words before the separator differ between languages anyway. Comparing whole messages
      // would therefore let an untranslated type text pass unnoticed.
      english = english.substr(english.find(u" -- "));
      error.SetLanguage(language);
      std::u16string text = error.GetMessage();
      text = text.substr(text.find(u" -- "));
      EXPECT_NE(text, english) << language << " " << type;
      // The separator and the closing full stop already take 5 characters, so a size above 6
      // demands a type text of at least two.
      EXPECT_GT(text.size(), 6u) << language << " " << type;
      for (char16_t c : text) {
        // Polish has its own rule because letters such as ł lie above 0xFF, while Latin-1 letters
        // such as ü are not in its list and must not appear there.
        bool fits = language == iso639_pl ? c < 0x80 || polishLetters.find(c) != std::u16string::npos : c <= 0xFF;
        EXPECT_TRUE(fits) << language << " " << type << " " << Utf16ToUtf8(text);
      }
    }
  }
}

// The Polish messages show the type's name for the types without a translation.
TEST(ErrorRecords, PolishNamesTheUntranslatedTypes) {
  // These types still pass the test above, since a name such as ET_ROOT_NOT_FOUND differs from the
  // English text and is pure ASCII. A type that gains a Polish translation has to leave this list.
  const TdomErrorType named[] = {
      ET_DUPLICATE_ENUMERATION_TOKEN, ET_DUPLICATE_NOTATION_TOKEN, ET_PARAMETER_ENTITY_DECL_NOT_FOUND,
      ET_INVALID_CDATA_SECTION,       ET_INVALID_COMMENT,          ET_INVALID_PUBID_LITERAL,
      ET_INVALID_SYSTEM_LITERAL,      ET_LT_IN_ATTRIBUTE_VALUE,    ET_ROOT_NOT_FOUND,
      ET_RECURSIVE_REFERENCE,         ET_INVALID_NAMESPACE_URI,    ET_INVALID_PREFIX,
      ET_INVALID_QUALIFIED_NAME,      ET_NAMESPACE_URI_NOT_FOUND,  ET_WRONG_PREFIX_MAPPING_NESTING,
      ET_ENCODING_NOT_SUPPORTED};
  for (TdomErrorType type : named) {
    std::string message = Message(type, -1, 0, -1, 0, u"", u"", iso639_pl);
    EXPECT_TRUE(message.ends_with(std::string(" -- ") + ErrorTypeName(type) + ".")) << message;
  }
  EXPECT_EQ(Message(ET_ROOT_NOT_FOUND, -1, 0, -1, 0, u"", u"", iso639_pl), "FATALNY BŁĄD: w dokumencie   -- ET_ROOT_NOT_FOUND.");
  EXPECT_EQ(Message(ET_DUPLICATE_ID_VALUE, -1, 0, -1, 0, u"", u"", iso639_pl),
            "BŁĄD: w dokumencie   -- Zdublowana wartość ID.");
}

TEST(ErrorRecords, UnsupportedLanguageKeepsTheOldOne) {
  TdomError error(ET_MISSING_END_TAG, 1, 1, 1, 1, u"", nullptr, nullptr, nullptr, u"");
  // German is set first so that a failed call which fell back to the default English would show up
  // below.
  error.SetLanguage(iso639_de);
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, error.SetLanguage(0)), "Not supported error.");
  EXPECT_THROW(error.SetLanguage(136), ENot_Supported_Err);
  EXPECT_THROW(error.SetLanguage(-1), ENot_Supported_Err);
  EXPECT_EQ(error.Language(), iso639_de);
  // English and the seven languages that the translation test walks through.
  EXPECT_EQ(error.SupportedLanguages().count(), 8u);
}

// Messages were built as 8-bit text, so a file name outside Latin-1 came out mangled.
TEST(ErrorRecords, MendMessagesKeepNamesOutsideLatin1) {
  // Mixes a Latin-1 letter, Polish letters and Chinese characters, so a narrowing step anywhere on
  // the way to the message would damage at least one of them.
  std::u16string uri = u"Zürich/Łódź/報告.xml";
  EXPECT_EQ(Message(ET_MISSING_END_TAG, 1, 1, 1, 1, uri, u"ż", iso639_pl),
            "FATALNY BŁĄD: w dokumencie Zürich/Łódź/報告.xml w linii 1, znak 1 -- Brak znacznika końcowego: ż");
}

// The offending text shows each character a message cannot show as its code; the error
// keeps the text as it was.
TEST(ErrorRecords, CharactersAMessageCannotShowStandAsTheirCode) {
  struct Case {
    // A counted string, not a literal pointer, because the first row holds a NUL, which would end
    // a plain literal at length 0, and others hold lone surrogates.
    std::u16string code;
    // Expected UTF-8. The units D83D DE00 combine to U+1F600 and come out as four bytes, whereas
    // DC00 D800 is in the wrong order for a pair, so each unit is shown as its own code.
    const char* shown;
  } cases[] = {
      {std::u16string(1, u'\0'), "U+0000"},
      {u"a\u0001b\u001Fc", "aU+0001bU+001Fc"},
      {u"\u007F\u0085\u009F", "U+007FU+0085U+009F"},
      {u"\uFFFE\uFFFF", "U+FFFEU+FFFF"},
      {std::u16string{u'x', char16_t(0xD800), u'y'}, "xU+D800y"},
      {std::u16string{char16_t(0xDC00), char16_t(0xD800)}, "U+DC00U+D800"},
      {std::u16string{char16_t(0xD83D), char16_t(0xDE00)}, "\xF0\x9F\x98\x80"},  // a pair is one character
      {u"tab\tline\nreturn\r", "tab\tline\nreturn\r"},
      {u"\u00A0\uFFFD\u00E9", "\u00A0\uFFFD\u00E9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Message(ET_INVALID_CHARACTER, 1, 1, 1, 1, u"d", c.code), std::string("FATAL ERROR: in document d in line 1, "
                                                                             "position 1 -- Invalid character: ") +
                                                                     c.shown);
    TdomError error(ET_INVALID_CHARACTER, 1, 1, 1, 1, u"d", nullptr, nullptr, nullptr, c.code);
    EXPECT_EQ(error.Code(), c.code);
  }
}

TEST(ErrorRecords, LocatorsFollowTheInputSource) {
  MemoryByteSource stream("<a>\n  <b/>");
  TXmlInputSource source(&stream, 4096, 4, u"", u"file.xml");
  TdomInputSourceLocator& locator = source.Locator();
  EXPECT_EQ(locator.uri(), u"file.xml");
  EXPECT_EQ(locator.GetTabWidth(), 4);
  source.Match(u"<a>");
  locator.UpdateStartPosition();
  source.Match(u"\n  <");
  EXPECT_EQ(locator.startLineNumber(), 1);
  EXPECT_EQ(locator.startColumnNumber(), 3);
  EXPECT_EQ(locator.endLineNumber(), 2);
  EXPECT_EQ(locator.endColumnNumber(), 3);
  auto error = TdomError::CreateFromLocator(ET_INVALID_ELEMENT_NAME, &locator, u"");
  // Moves the cursor on before the message is read. The error must still report column 3, so it
  // may not look the position up in the locator later.
  source.Next();
  EXPECT_EQ(Utf16ToUtf8(error->GetMessage()),
            "FATAL ERROR: in document file.xml between line 1, position 3 and line 2, position 3 -- Invalid element name.");

  // Without a locator the positions are 0 and the name is empty. Unlike -1, a line of 0 is still
  // printed.
  auto bare = TdomError::CreateFromLocator(ET_MISSING_END_TAG, nullptr, u"");
  EXPECT_EQ(Utf16ToUtf8(bare->GetMessage()), "FATAL ERROR: in document  in line 0, position 0 -- Missing end-tag.");
}
