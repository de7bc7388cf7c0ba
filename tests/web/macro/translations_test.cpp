/*
 * Checks how a value is looked up in a translation file: by option id, by numeric range or by
 * replacing punctuation, depending on the topic's type. The calls go through one helper that
 * returns the translated text, or a marker when the lookup left the result alone. The tests cover
 * the matching rules, where a file name is searched for, and the errors raised for a broken or
 * missing topic.
 */
#include <gtest/gtest.h>

#include "../XmlTestFiles.h"
#include "QStringPrinter.h"
#include "TempFolder.h"
#include "foundation/Exception.h"
#include "web/macro/VrelTranslations.h"

namespace {

// KELVOR_SOURCE_DIR must be defined as a string literal, because it is joined to the path by
// literal concatenation.
const QString kStates = QStringLiteral(KELVOR_SOURCE_DIR "/tests/fixtures/macro/Data/Scripts/Translations/states.xml");

// The marker tells "result not written" apart from a value that came back unchanged. Translate
// returns false in the cases used here, whether or not it found a translation.
QString translate(const QString& file, const QString& topic, const QString& value) {
  QString result = QStringLiteral("<untouched>");
  EXPECT_FALSE(TVrelTranslations().Translate(file, topic, value, result, value));
  return result;
}

TEST(Translations, EachTypeTranslatesByItsRule) {
  struct Case {
    const char* topic;
    const char* value;
    const char* result;
  };
  // Topics and state ids match without regard to case. A value that fits no option comes back as
  // it was: CT is not listed, and 99.5 and 500 fall in no band. Blanks around a number are
  // ignored, and an empty value lands in the Small band.
  for (const Case& c : {Case{"STATE", "ma", "Massachusetts"}, Case{"state", "NJ", "New Jersey"},
                        Case{"STATE", "CT", "CT"}, Case{"EMPLOYEE_BAND", "150", "Medium"},
                        Case{"EMPLOYEE_BAND", " 99 ", "Small"}, Case{"EMPLOYEE_BAND", "", "Small"},
                        Case{"EMPLOYEE_BAND", "99.5", "99.5"}, Case{"EMPLOYEE_BAND", "500", "500"},
                        // ids are read as written: "&amp;" is looked for literally; the empty id is skipped
                        Case{"PUNCTUATION", "Smith & Sons, Inc &amp; Co", "Smith & Sons Inc and Co"}})
    EXPECT_EQ(translate(kStates, QString::fromLatin1(c.topic), QString::fromLatin1(c.value)),
              QString::fromLatin1(c.result))
        << c.topic << " " << c.value;
}

TEST(Translations, FilesAreFoundAsWrittenOrInTheProgramsTranslationsFolder) {
  TempFolder folder;
  WriteTestFile(folder.file(QStringLiteral("Data/Scripts/Translations/Codes.xml")),
                "<T><Translation id=\"X\"><Option id=\"a\"><Value>b</Value></Option></Translation></T>");
  // Makes the temporary folder the program folder, so that a bare file name is looked for under
  // its Data/Scripts/Translations.
  qputenv("KELVOR_PROGRAM_DIR", folder.path().toLocal8Bit());
  // The name differs in case from Codes.xml on disk and is still found.
  EXPECT_EQ(translate(QStringLiteral("codes.xml"), QStringLiteral("X"), QStringLiteral("A")), QStringLiteral("b"));
  // A missing file raises nothing and leaves the result alone, unlike a missing topic.
  EXPECT_EQ(translate(QStringLiteral("missing.xml"), QStringLiteral("X"), QStringLiteral("A")),
            QStringLiteral("<untouched>"));
  // The folder does not hold the name in: ".." leads out of it.
  WriteTestFile(folder.file(QStringLiteral("outside.xml")),
                "<T><Translation id=\"X\"><Option id=\"a\"><Value>outside</Value></Option></Translation></T>");
  // Backslashes count as separators here. The three steps up pass Translations, Scripts and Data
  // and end in the program folder.
  EXPECT_EQ(translate(QStringLiteral("..\\..\\..\\outside.xml"), QStringLiteral("X"), QStringLiteral("A")),
            QStringLiteral("outside"));
  // The environment belongs to the whole process, so the setting is removed before later tests
  // run.
  qunsetenv("KELVOR_PROGRAM_DIR");
}

TEST(Translations, AMissingTopicAnUnknownTypeAndABadRangeRaise) {
  TempFolder folder;
  const QString file = folder.file(QStringLiteral("t.xml"));
  WriteTestFile(file,
                "<T><Translation id=\"ODD\"><Type>Lookup</Type></Translation>"
                "<Translation id=\"RANGE\"><Type>numericrange</Type><Option><From>x</From><To>9</To>"
                "<Value>v</Value></Option></Translation></T>");
  struct Case {
    const char* topic;
    const char* message;
  };
  for (const Case& c : {Case{"NOPE", "The specificed Translation was not found: NOPE"},
                        Case{"ODD", "The Translation \"ODD\" has an unknown Type \"Lookup\"."},
                        Case{"RANGE", "'x' is not a valid floating point value"}}) {
    try {
      translate(file, QString::fromLatin1(c.topic), QStringLiteral("5"));
      // Reached when nothing was raised; without it such a case would pass unnoticed.
      ADD_FAILURE() << c.topic;
    } catch (const Exception& e) {
      // Messages are compared letter for letter. For RANGE the message quotes the option's bound
      // x, not the value 5 being translated.
      EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
    }
  }
}

}  // namespace
