// The form definition readers: the .crd sections and values, the .crf and .lgc records,
// and what they do with damaged files.
#include <gtest/gtest.h>

#include <QFile>

#include "FormFileWriter.h"
#include "TempFolder.h"
#include "output/forms/ArtworkItems.h"
#include "output/forms/FieldItems.h"
#include "output/forms/FormFileError.h"
#include "output/forms/LogicItems.h"
#include "output/forms/TextItems.h"

namespace {

// Turns raw bytes into a .crd file without touching the disk. The name t.crd and the line numbers
// from SplitTextLines are what the error texts checked below begin with, so another name here
// breaks those tests.
TCrdFile Crd(const QByteArray& bytes) { return TCrdFile(QStringLiteral("t.crd"), SplitTextLines(bytes)); }

template <typename TList>
std::unique_ptr<TList> Parsed(const QByteArray& bytes) {
  auto list = std::make_unique<TList>(QStringLiteral("t"));
  list->Parse(Crd(bytes));
  return list;
}

// Gives the message of an EFormFileError, or an empty string when the action ends normally, so a
// comparison with an expected message also fails if nothing was thrown. Exceptions of unrelated
// types pass through and fail the test.
QString ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EFormFileError& e) {
    return e.Message();
  }
  return QString();
}

}  // namespace

TEST(CrdValues, CoordinatesAreHundredthsRoundedToEven) {
  // Ties go to the even neighbour: 0.125 is 12.5 hundredths and gives 12, while 0.375 is 37.5 and
  // gives 38. Rounding halves up would turn the first into 13 and 12.345 into 1235.
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"0.125", 12}, {"0.375", 38}, {"1", 100}, {"2.5", 250}, {"-0.015", -2}, {".5", 50}, {"12.345", 1234}};
  for (const Case& c : cases) {
    const TTextLine line{QString::fromLatin1(c.text), 1};
    const QString file = QStringLiteral("t.crd");
    EXPECT_EQ(TCrdLineReader(file, line).Coordinate(line.Text), c.value) << c.text;
  }
}

TEST(CrdValues, LineEndsOfEveryKindGiveTheSameRecords) {
  // Values run top, left, bottom, right, width, so the second box must arrive with Top 12 and Left
  // 38. The blank line between the boxes neither ends the section nor takes a sequence number,
  // which is why that box has number 2.
  const QByteArray lf = "SIDE 1\nLINES/BOXES\n1,2,3,4,5\n\n0.125,0.375,1,2,1\nFORM TEXT\n";
  QByteArray crlf = lf;
  crlf.replace("\n", "\r\n");
  QByteArray cr = lf;
  cr.replace("\n", "\r");
  for (const QByteArray& bytes : {lf, crlf, cr}) {
    auto boxes = Parsed<TBoxItems>(bytes);
    ASSERT_EQ(boxes->Count(), 2);
    EXPECT_EQ((*boxes)[1].Rect.Top, 12);
    EXPECT_EQ((*boxes)[1].Rect.Left, 38);
    EXPECT_EQ((*boxes)[1].Rect.Bottom, 100);
    EXPECT_EQ((*boxes)[1].Rect.Right, 200);
    EXPECT_EQ((*boxes)[0].LineWidth, 5);
    EXPECT_EQ((*boxes)[1].Sequence, 2);
  }
}

TEST(CrdValues, SidesAreWholeLinesAndRecordsKnowTheirSide) {
  // "SIDE 10" is not "SIDE 1"; a side ends at the next side's line or the file's end.
  const QByteArray bytes =
      "SIDE 10\nSHADING\n3,3,4,4,25\nSIDE 1\nSHADING\n1,1,2,2,50\n\n1,1,2,2,0\n SIDE 2 \nSHADING\n5,5,6,6,100\n";
  // Matching sides by prefix would take the shade of 25 under SIDE 10 for side 1. Three records
  // remain: 50 and 0 on side 1, then 100 on side 2, whose line must be found in spite of its
  // blanks. A shade of 0 is still a record.
  auto shades = Parsed<TShadeItems>(bytes);
  ASSERT_EQ(shades->Count(), 3);
  EXPECT_EQ(shades->Item(0).Side, 1);
  EXPECT_FLOAT_EQ((*shades)[0].Shade, 0.5f);
  EXPECT_EQ(shades->Item(1).Side, 1);
  EXPECT_EQ(shades->Item(2).Side, 2);
  EXPECT_FLOAT_EQ((*shades)[2].Shade, 1.0f);
  int index = -1;
  // Sequence numbers start at 1 and run on through the sides: the shade of side 2 has number 3 and
  // index 2.
  EXPECT_TRUE(shades->FindSequence(3, index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(shades->FindSequence(4, index));
}

TEST(CrdValues, NumbersThatAreNotWholeNameTheFileAndLine) {
  struct Case {
    QByteArray bytes;
    QString message;
  } cases[] = {
      {"SIDE 1\nSHADING\n1,1,2,2,12.5\n", QStringLiteral("t.crd, line 3: '12.5' is not a whole number")},
      {"SIDE 1\nLINES/BOXES\n1,1,2,2,x\nFORM TEXT\n", QStringLiteral("t.crd, line 3: 'x' is not a whole number")},
      {"SIDE 1\nLINES/BOXES\n\n1,a,2,2,1\n", QStringLiteral("t.crd, line 4: 'a' is not a valid number")},
      {"SIDE 1\nLINES/BOXES\n1,1,2\n", QStringLiteral("t.crd, line 3: the line has no value 4")},
  };
  for (const Case& c : cases) {
    const QString message = ErrorOf([&] {
      Parsed<TShadeItems>(c.bytes);
      Parsed<TBoxItems>(c.bytes);
    });
    EXPECT_EQ(message, c.message);
  }
}

TEST(CrdValues, ImagesStopAtTheFirstSideWithoutThem) {
  const QByteArray bytes =
      "SIDE 1\nIMAGES\n1,1,2,2, logo.png \nSEPERATORS\n0,0,1,1\nSIDE 2\nFORM TEXT\nSIDE 3\nimages\n3,3,4,4,late.png\n"
      "SEPERATORS\nUSERIMAGES\n1,2,3,4,MAP:Sig,pic.bmp,7,1\n";
  // Side 2 has no IMAGES line and ends the search, so late.png on side 3 is not read.
  auto images = Parsed<TImageItems>(bytes);
  ASSERT_EQ(images->Count(), 1);
  EXPECT_EQ((*images)[0].FileName, QStringLiteral("logo.png"));
  auto separators = Parsed<TSeperatorItems>(bytes);
  EXPECT_EQ(separators->Count(), 1);
  // Side 1 has no USERIMAGES line, so no user image is read at all.
  EXPECT_EQ(Parsed<TUserImageItems>(bytes)->Count(), 0);
  auto users = Parsed<TUserImageItems>("SIDE 1\nUSERIMAGES\n1,2,3,4,MAP:Sig,pic.bmp,7,1\n");
  ASSERT_EQ(users->Count(), 1);
  EXPECT_EQ((*users)[0].Name, QStringLiteral("MAP:Sig"));
  EXPECT_EQ((*users)[0].DefaultFile, QStringLiteral("pic.bmp"));
  EXPECT_EQ((*users)[0].Option, 7);
  EXPECT_TRUE((*users)[0].Flag);
}

TEST(CrdText, HeaderFontIsTrimmedAndGivenToEveryText) {
  auto texts = Parsed<TTextItems>("!TVK FONT=  Arial   \nSIDE 1\nFORM TEXT\n\"1000  \",6,5,\"L\",0,\"A\"\n");
  ASSERT_EQ(texts->Count(), 1);
  EXPECT_EQ((*texts)[0].FontName, QStringLiteral("Arial"));
  // Without the header line the font falls back to Helvetica. The temporary list lives until the
  // whole comparison is done, so its item can be read here.
  EXPECT_EQ(Parsed<TTextItems>("SIDE 1\nFORM TEXT\n\"1000  \",6,5,\"L\",0,\"A\"\n")->operator[](0).FontName,
            QStringLiteral("Helvetica"));
}

TEST(CrdText, AttributesAlignmentAndText) {
  const QByteArray bytes =
      "SIDE 1\nFORM TEXT\n"
      "\"1000BK\",10,5+LNWIDTH(\"800B \",\"a,b\"),\"C\",20.5,\"Say \\\"hi\\\" \\\\ ok\"\n"
      "\"850  \",0.125,0,\"o\",0,\"next\"\n"
      "\"900I \",1,0,\"R\",30,\"x\"\n"
      "\"900J \",1,0,\"Q\",30,\"x\"\n"
      "IMAGES\n";
  auto texts = Parsed<TTextItems>(bytes);
  ASSERT_EQ(texts->Count(), 4);
  const TTextItem& first = (*texts)[0];
  EXPECT_FLOAT_EQ(first.PointSize, 10.0f);
  EXPECT_TRUE(first.Bold && first.Italic && first.White);
  EXPECT_EQ(first.Baseline, 1000);
  // The offset is kept as written and not worked out here. Its commas stand inside brackets and
  // quotes, so they must not split the line into more values.
  EXPECT_EQ(first.OffsetExpression, QStringLiteral("5+LNWIDTH(\"800B \",\"a,b\")"));
  EXPECT_EQ(first.Align, TTextAlign::Centred);
  EXPECT_EQ(first.BoxWidth, 2050);
  EXPECT_EQ(first.Text, QStringLiteral("Say \"hi\" \\ ok"));
  EXPECT_EQ(first.Previous, 0);
  const TTextItem& second = (*texts)[1];
  EXPECT_FLOAT_EQ(second.PointSize, 8.5f);
  EXPECT_FALSE(second.Bold || second.Italic || second.White);
  EXPECT_EQ(second.Baseline, 12);
  EXPECT_EQ(second.Align, TTextAlign::Continued);
  // The continued text, marked with a lower-case o, points at the text before it. Counting from 1
  // makes that 1 and leaves 0 for the first text, which has none before it.
  EXPECT_EQ(second.Previous, 1);
  EXPECT_EQ((*texts)[2].Align, TTextAlign::Spread);
  EXPECT_TRUE((*texts)[2].Italic && !(*texts)[2].White);
  EXPECT_EQ((*texts)[3].Align, TTextAlign::Left);
  EXPECT_TRUE((*texts)[3].White && !(*texts)[3].Italic);
}

TEST(CrdText, EscapesSwitchUnderliningAndAreAlwaysRemoved) {
  // An escape is the byte 1B and the two after it. The pair 15 1C switches underlining, a 4 in
  // Styles, on and then off; the pair xy is dropped without effect. Styles has one byte for each
  // character that stays, so abcd gives 0, 4, 4, 0. The first literal is split after 1c because b
  // and c are hex digits and would be read as part of that escape.
  struct Case {
    QByteArray raw;
    QString text;
    QByteArray styles;
  } cases[] = {
      {"a\x1b\x15\x1c" "bc\x1b\x15\x1c" "d", QStringLiteral("abcd"), QByteArray("\0\4\4\0", 4)},
      {"a\x1b" "xyb", QStringLiteral("ab"), QByteArray("\0\0", 2)},
      // An escape at the end takes only what is there.
      {"ab\x1b\x15", QStringLiteral("ab"), QByteArray("\0\0", 2)},
      {"ab\x1b", QStringLiteral("ab"), QByteArray("\0\0", 2)},
  };
  for (const Case& c : cases) {
    auto texts = Parsed<TTextItems>("SIDE 1\nFORM TEXT\n\"800  \",1,0,\"L\",0,\"" + c.raw + "\"\n");
    ASSERT_EQ(texts->Count(), 1);
    EXPECT_EQ((*texts)[0].Text, c.text);
    EXPECT_EQ((*texts)[0].Styles, c.styles);
  }
}

TEST(CrdText, MalformedTextLinesNameTheLine) {
  for (const QByteArray& line : {QByteArray("\"80\",1,0,\"L\",0,\"x\""), QByteArray("\"800  \",1,0,\"L\",0,\"x"),
                                 QByteArray("\"800  \",1,0"), QByteArray("800  ,1,0,\"L\",0,\"x\"")}) {
    const QString message = ErrorOf([&] { Parsed<TTextItems>("SIDE 1\nFORM TEXT\n" + line + "\n"); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("t.crd, line 3: "))) << message.toStdString();
  }
}

TEST(CrdFiles, MissingArtworkFileIsAnErrorAndMissingFieldFilesAreEmpty) {
  TempFolder folder;
  TBoxItems boxes(QStringLiteral("none"));
  EXPECT_TRUE(ErrorOf([&] { boxes.LoadFromFile(folder.path()); }).contains(QStringLiteral("none.crd")));
  TFieldItems fields(QStringLiteral("none"));
  fields.LoadFromFile(folder.path());
  TLogicItems rules(QStringLiteral("none"));
  rules.LoadFromFile(folder.path());
  EXPECT_EQ(fields.Count() + rules.Count(), 0);
}

namespace {

// Gives the parts checked below values other than empty, zero or false, so that a part the reader
// skips shows up. Linking to number + 1 gives field 3 the link 4.
formfiles::FieldRecord Field(int number, int page, const QString& name) {
  formfiles::FieldRecord field;
  field.number = number;
  field.page = page;
  field.name = name;
  field.kind = 2;
  field.linked = number + 1;
  field.left = 10;
  field.top = 20;
  field.right = 30;
  field.bottom = 40;
  field.originX = 11;
  field.originY = 21;
  field.required = true;
  field.description = QStringLiteral("Described");
  field.maxLength = 2;
  field.autoAdvance = true;
  field.caseConversion = 0x0103;  // the high byte is not read
  field.filter = 0x0205;
  field.label = QStringLiteral("lab");
  return field;
}

}  // namespace

TEST(CrfFile, RecordSizesDecideThePartsRead) {
  // Each larger size adds a part to the record: 102 bytes of text values at 158, 8 of entry rules
  // at 166 and 32 for the label at 198. A size between two steps, such as 60, gives the parts that
  // fit whole, and its 4 spare bytes must still be stepped over to find the next record.
  struct Case {
    int size;
    bool text, entry, label;
  } cases[] = {{56, false, false, false}, {158, true, false, false}, {166, true, true, false},
               {198, true, true, true},   {60, false, false, false}};
  for (const Case& c : cases) {
    TFieldItems items(QStringLiteral("t"));
    items.Read(formfiles::fieldFileBytes({Field(1, 1, QStringLiteral("A")), Field(2, 0, QStringLiteral("Gone")),
                                          Field(3, 2, QStringLiteral("B"))},
                                         c.size),
               QStringLiteral("t.crf"));
    ASSERT_EQ(items.Count(), 2) << c.size;  // the page-0 field is dropped
    const TFieldItem& b = items[1];
    EXPECT_EQ(b.Name, QStringLiteral("B"));
    EXPECT_EQ(b.FieldNumber, 3);
    EXPECT_EQ(b.Side, 2);
    EXPECT_EQ(b.Kind, TFieldKind::Radio);
    EXPECT_EQ(b.LinkedNumber, 4);
    EXPECT_EQ(b.Left + b.Top + b.Right + b.Bottom, 100);
    EXPECT_EQ(b.OriginX, 11);
    EXPECT_EQ(b.OriginY, 21);
    EXPECT_EQ(b.Required, c.text) << c.size;
    EXPECT_EQ(b.Description, c.text ? QStringLiteral("Described") : QString());
    EXPECT_EQ(b.MaxLength, c.entry ? 2 : 0);
    EXPECT_EQ(b.AutoAdvance, c.entry);
    EXPECT_EQ(b.CaseConversion, c.entry ? 3 : 0);
    EXPECT_EQ(b.Filter, c.entry ? 5 : 0);
    EXPECT_EQ(b.Label, c.label ? QStringLiteral("lab") : QString());
  }
}

TEST(CrfFile, DamagedFilesKeepWhatWasReadOrAreRefused) {
  // A first record smaller than a base is refused with the file named.
  TFieldItems small(QStringLiteral("t"));
  EXPECT_EQ(ErrorOf([&] { small.Read(formfiles::fieldFileBytes({Field(1, 1, QStringLiteral("A"))}, 40), QStringLiteral("t.crf")); }),
            QStringLiteral("t.crf: the field records have the unknown size 40"));
  // Cut in the middle of the third record: two stay.
  const QByteArray whole = formfiles::fieldFileBytes(
      {Field(1, 1, QStringLiteral("A")), Field(2, 1, QStringLiteral("B")), Field(3, 1, QStringLiteral("C"))});
  TFieldItems cut(QStringLiteral("t"));
  // Two bytes stand before the first record and two whole records of 198 follow. The last 100
  // bytes are the start of the third, which is dropped without an error.
  cut.Read(whole.left(2 + 198 * 2 + 100), QStringLiteral("t.crf"));
  EXPECT_EQ(cut.Count(), 2);
  TFieldItems empty(QStringLiteral("t"));
  empty.Read(QByteArray("\x01", 1), QStringLiteral("t.crf"));
  EXPECT_EQ(empty.Count(), 0);
  // A length byte beyond its room reads the room only.
  formfiles::FieldRecord longName = Field(1, 1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  // The length claims 200 characters, but the name has room for 21, so the alphabet ends at U.
  longName.nameLengthByte = 200;
  TFieldItems clamped(QStringLiteral("t"));
  clamped.Read(formfiles::fieldFileBytes({longName}), QStringLiteral("t.crf"));
  ASSERT_EQ(clamped.Count(), 1);
  EXPECT_EQ(clamped[0].Name, QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"));
}

TEST(LgcFile, RulesWithTheirFieldsAndACutFile) {
  const QByteArray bytes = formfiles::logicFileBytes(
      {{QStringLiteral("  One  "), 0, {1, 2}}, {QStringLiteral("Two"), 1, {3, 4, 5}}, {QStringLiteral("Three"), 0, {}}});
  TLogicItems rules(QStringLiteral("t"));
  rules.Read(bytes, QStringLiteral("t.lgc"));
  ASSERT_EQ(rules.Count(), 3);
  EXPECT_EQ(rules[0].Name, QStringLiteral("One"));
  EXPECT_EQ(rules[1].Kind, 1);
  EXPECT_EQ(rules[1].Fields, (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(rules[2].Fields.empty());
  TLogicItems cut(QStringLiteral("t"));
  // Two bytes stand first, a rule's head takes 55 and each field number two. The cut keeps rule
  // One with its two fields, then the head of Two with one of its three numbers; the incomplete
  // rule is dropped whole.
  cut.Read(bytes.left(2 + 55 + 4 + 55 + 2), QStringLiteral("t.lgc"));
  EXPECT_EQ(cut.Count(), 1);
}

TEST(ShippedForms, EveryReaderReadsThem) {
  const QString folder = QStringLiteral(KELVOR_BINARY_DIR "/program/ACORD/");
  for (const char* name : {"acord130", "mapool", "finagree"}) {
    const QString form = QString::fromLatin1(name);
    TTextItems texts(form);
    texts.LoadFromFile(folder);
    TBoxItems boxes(form);
    boxes.LoadFromFile(folder);
    TShadeItems shades(form);
    shades.LoadFromFile(folder);
    TImageItems images(form);
    images.LoadFromFile(folder);
    TFieldItems fields(form);
    fields.LoadFromFile(folder);
    TLogicItems rules(form);
    rules.LoadFromFile(folder);
    EXPECT_GT(texts.Count(), 10) << name;
    EXPECT_GT(boxes.Count(), 10) << name;
    EXPECT_GT(shades.Count(), 2) << name;
    EXPECT_GT(images.Count(), 0) << name;
    EXPECT_GT(fields.Count(), 10) << name;
    if (form == QStringLiteral("acord130")) {
      EXPECT_EQ(rules.Count(), 2);
    }
  }
}
