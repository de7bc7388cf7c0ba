// A loaded form's fields and rules without a window: the value rule, rings and mirrors,
// focus order, the rule texts and the requirements before printing, and loading errors.
#include <gtest/gtest.h>

#include "FormFixture.h"
#include "output/forms/FormFileError.h"
#include "output/forms/FormModel.h"
#include "output/forms/FormText.h"

namespace {

// The numbers that field records store for the kinds. The enum is unscoped, so its names convert
// to the plain number that fixture.Field takes.
enum Kind { Text = 0, Check = 1, Radio = 2, Circle = 3 };

// Returns the error text, or an empty string when the load succeeds. The model belongs to the
// caller, who can then look at what a failed load left in it.
QString LoadError(const QString& folder, TFormModel& model) {
  try {
    model.Load(folder, QStringLiteral("t"), {});
  } catch (const EFormFileError& e) {
    return e.Message();
  }
  return QString();
}

// Text T, check C, a ring R1 -> R2 -> R3 -> R1, circle "Pick_Yes", mirror "map:t".
TFormModel& Standard(TFormModel& model, FormFixture& fixture) {
  // The number after a radio button's name is the button it links to, so 3, 4, 5 and back to 3
  // close the ring. The mirror is on page 2 and written in another case than its source, which the
  // mirror checks rely on.
  fixture.Field(1, 1, Text, QStringLiteral("T"))
      .Field(2, 1, Check, QStringLiteral("C"))
      .Field(3, 1, Radio, QStringLiteral("R1"), 4)
      .Field(4, 1, Radio, QStringLiteral("R2"), 5)
      .Field(5, 1, Radio, QStringLiteral("R3"), 3)
      .Field(6, 1, Circle, QStringLiteral("Pick_Yes"))
      .Field(7, 2, Text, QStringLiteral("map:t"));
  model.Load(fixture.Write(), QStringLiteral("t"), {});
  return model;
}

}  // namespace

TEST(FormValues, TheValueRuleByKind) {
  FormFixture fixture;
  TFormModel model;
  Standard(model, fixture);
  // Text fields take the text as it is. Check boxes and radio buttons turn any text into X, and
  // empty text clears them. A circle box keeps its own choice, so Yes stays although No is given.
  struct Case {
    const char* field;
    QString before, text, after;
  } cases[] = {
      {"T", "", "Hello", "Hello"},   {"T", "x", "", ""},       {"C", "", "anything", "X"},
      {"C", "X", "", ""},            {"R1", "X", "again", "X"}, {"R1", "X", "", ""},
      {"Pick_Yes", "Yes", "No", "Yes"},
  };
  for (const Case& c : cases) {
    TFormField* field = model.FindField(QString::fromLatin1(c.field));
    ASSERT_TRUE(field) << c.field;
    // Set directly, past the value rule, so that each case starts from its own state and not from
    // what the case before it left.
    field->Value = c.before;
    model.SetValue(*field, c.text);
    EXPECT_EQ(field->Value, c.after) << c.field << " <- " << c.text.toStdString();
  }
}

TEST(FormValues, RadioRingClearsTheOthersAndMirrorsFollow) {
  FormFixture fixture;
  TFormModel model;
  Standard(model, fixture);
  TFormField& r1 = *model.FindField(QStringLiteral("r1"));
  TFormField& r2 = *model.FindField(QStringLiteral("R2"));
  TFormField& r3 = *model.FindField(QStringLiteral("R3"));
  model.SetValue(r2, QStringLiteral("X"));
  model.SetValue(r3, QStringLiteral("X"));
  EXPECT_EQ(r2.Value, QString());
  EXPECT_EQ(r3.Value, QStringLiteral("X"));
  model.SetValue(r1, QStringLiteral("X"));
  // The three values joined give a single X only when exactly one button is set. Setting the same
  // button again must not clear it, which the next call checks.
  EXPECT_EQ(r1.Value + r2.Value + r3.Value, QStringLiteral("X"));
  model.SetValue(r1, QStringLiteral("X"));
  EXPECT_EQ(r1.Value + r2.Value + r3.Value, QStringLiteral("X"));
  // Ring leaves out the button it starts from and gives the others in link order.
  EXPECT_EQ(TFormModel::Ring(r1), (std::vector<TFormField*>{&r2, &r3}));

  // The mirror, named in another case, shows the value and is read-only.
  TFormField& mirror = *model.FindField(QStringLiteral("MAP:T"));
  EXPECT_TRUE(mirror.IsReadOnly());
  model.SetValue(*model.FindField(QStringLiteral("t")), QStringLiteral("Shown twice"));
  EXPECT_EQ(mirror.Value, QStringLiteral("Shown twice"));
  EXPECT_EQ(model.PageOf(&mirror), 2);
}

TEST(FormValues, BrokenRingsEndTheWalk) {
  // R1 -> R2 -> missing; S1 -> S2 -> S2; U1 -> U2 -> U3 -> U2.
  FormFixture fixture;
  fixture.Field(1, 1, Radio, QStringLiteral("R1"), 2)
      .Field(2, 1, Radio, QStringLiteral("R2"), 99)
      .Field(3, 1, Radio, QStringLiteral("S1"), 4)
      .Field(4, 1, Radio, QStringLiteral("S2"), 4)
      .Field(5, 1, Radio, QStringLiteral("U1"), 6)
      .Field(6, 1, Radio, QStringLiteral("U2"), 7)
      .Field(7, 1, Radio, QStringLiteral("U3"), 6);
  TFormModel model;
  model.Load(fixture.Write(), QStringLiteral("t"), {});
  // The first name of each pair is set and the second must be cleared. In the U chain the links do
  // not come back to U1, so a walk that stopped only there would not end.
  for (const char* pair : {"R1R2", "S1S2", "U1U3"}) {
    const QString first = QString::fromLatin1(pair).left(2), other = QString::fromLatin1(pair).mid(2);
    model.FindField(other)->Value = QStringLiteral("X");
    model.SetValue(*model.FindField(first), QStringLiteral("X"));
    EXPECT_EQ(model.FindField(first)->Value, QStringLiteral("X")) << pair;
    EXPECT_EQ(model.FindField(other)->Value, QString()) << pair;
  }
  EXPECT_EQ(TFormModel::Ring(*model.FindField(QStringLiteral("U1"))).size(), 2u);
}

TEST(FormValues, CircleBoxesTakeTheirChoiceAndCircleWithTheirMirrors) {
  FormFixture fixture;
  fixture.Field(1, 1, Circle, QStringLiteral("Bill_Agency_Now "))
      .Field(2, 1, Circle, QStringLiteral("MAP:bill_agency_now "))
      .Field(3, 1, Circle, QStringLiteral("Plain"));
  TFormModel model;
  model.Load(fixture.Write(), QStringLiteral("t"), {});
  TFormField& circle = *model.Fields()[0];
  // The value is what follows the first underscore, without the trailing blank, so it is
  // Agency_Now and not just Now. A name with no underscore, like Plain, gives an empty value.
  EXPECT_EQ(circle.Value, QStringLiteral("Agency_Now"));
  EXPECT_EQ(model.FindField(QStringLiteral("Plain"))->Value, QString());
  EXPECT_EQ(model.FindField(QStringLiteral("bill_agency_now ")), &circle);
  model.SetCircled(circle, true);
  EXPECT_TRUE(model.Fields()[1]->Circled);
  EXPECT_TRUE(model.Fields()[1]->IsReadOnly());
}

TEST(FormFocus, NextAndPreviousAcrossPagesSkippingWhatCannotTakeTheFocus) {
  FormFixture fixture;
  fixture.Field(1, 1, Text, QStringLiteral("A"))
      .Field(2, 1, Text, QStringLiteral("MAP:A"))
      .Field(3, 2, Text, QStringLiteral("B"))
      .Field(4, 3, Text, QStringLiteral("MAP:B"))
      .Field(5, 4, Text, QStringLiteral("C"));
  TFormModel model;
  model.Load(fixture.Write(), QStringLiteral("t"), {});
  // What can take the focus is the caller's decision; the model supplies the order. Mirrors are
  // refused here, so page 3, which holds only MAP:B, has nothing to offer.
  const auto canFocus = [](const TFormField& f) { return !f.IsReadOnly(); };
  const auto name = [](TFormField* f) { return f ? f->Name() : QStringLiteral("none"); };
  TFormField* a = model.FindField(QStringLiteral("A"));
  TFormField* b = model.FindField(QStringLiteral("B"));
  EXPECT_EQ(name(model.FindFocusable(a, 1, true, true, canFocus)), QStringLiteral("B"));
  EXPECT_EQ(name(model.FindFocusable(b, 2, true, true, canFocus)), QStringLiteral("C"));
  // Not crossing: the starting page and the one after only.
  EXPECT_EQ(name(model.FindFocusable(b, 2, true, false, canFocus)), QStringLiteral("none"));
  EXPECT_EQ(name(model.FindFocusable(b, 2, false, true, canFocus)), QStringLiteral("A"));
  // Without a starting field the search begins with page 3 itself, and without crossing it also
  // ends there, so C on page 4 is not found.
  EXPECT_EQ(name(model.FindFocusable(nullptr, 3, true, false, canFocus)), QStringLiteral("none"));
  EXPECT_EQ(name(model.FindFocusable(nullptr, 3, true, true, canFocus)), QStringLiteral("C"));
  EXPECT_EQ(name(model.FindFocusable(nullptr, 3, false, true, canFocus)), QStringLiteral("B"));
  // C is the last field, and the search does not wrap round to A.
  EXPECT_EQ(name(model.FindFocusable(model.FindField(QStringLiteral("C")), 4, true, true, canFocus)),
            QStringLiteral("none"));
  EXPECT_EQ(name(model.FirstFocusableOn(3, canFocus)), QStringLiteral("none"));
  EXPECT_EQ(name(model.LastFocusableOn(1, canFocus)), QStringLiteral("A"));
}

TEST(FormRules, KindsTextsAndEmptyRules) {
  FormFixture fixture;
  fixture.Field(1, 1, Text, QStringLiteral("A"))
      .Field(2, 1, Text, QStringLiteral("B"))
      .Field(3, 1, Circle, QStringLiteral("C"))
      .Rule(0, QStringLiteral("One of"), {1, 2, 77})
      .Rule(1, QStringLiteral("All of"), {1, 2, 3})
      .Rule(0, QStringLiteral("Empty one"), {})
      .Rule(1, QStringLiteral("Empty all"), {})
      .Rule(5, QStringLiteral("Unknown"), {1});
  TFormModel model;
  model.Load(fixture.Write(), QStringLiteral("t"), {});
  const auto& rules = model.Rules();
  ASSERT_EQ(rules.size(), 5u);
  EXPECT_EQ(rules[0]->Fields.size(), 2u);  // 77 has no field
  EXPECT_EQ(rules[0]->KindText(), QStringLiteral("At least one of the following fields must have a value:"));
  EXPECT_EQ(rules[1]->KindText(),
            QStringLiteral("If any of the following fields have a value you must complete the other fields in the list:"));
  EXPECT_FALSE(rules[0]->Check());
  EXPECT_EQ(rules[0]->Offending, model.FindField(QStringLiteral("A")));
  // Three empty fields satisfy this kind, which asks for the rest only once one of them has a
  // value. The kinds also differ for an empty list: "at least one" cannot be met and fails, while
  // "all of them" passes.
  EXPECT_TRUE(rules[1]->Check());
  EXPECT_FALSE(rules[2]->Check());
  EXPECT_TRUE(rules[3]->Check());
  EXPECT_FALSE(rules[4]->Check());
  model.SetValue(*model.FindField(QStringLiteral("B")), QStringLiteral("b"));
  EXPECT_TRUE(rules[0]->Check());
  // B alone now breaks this rule, and Offending is A, the first field still empty. Filling A is
  // not enough, because C has no value until it is circled.
  EXPECT_FALSE(rules[1]->Check());
  EXPECT_EQ(rules[1]->Offending, model.FindField(QStringLiteral("A")));
  model.SetValue(*model.FindField(QStringLiteral("A")), QStringLiteral("a"));
  EXPECT_FALSE(rules[1]->Check());
  model.SetCircled(*model.FindField(QStringLiteral("C")), true);  // a circled box has a value
  EXPECT_TRUE(rules[1]->Check());
}

TEST(FormRules, RequirementsBeforePrinting) {
  FormFixture fixture;
  fixture.Field(1, 1, Text, QStringLiteral("Name")).Last().required = true;
  fixture.Last().description = QStringLiteral("  Applicant  ");
  fixture.Field(2, 1, Radio, QStringLiteral("R1"), 3).Last().required = true;
  fixture.Field(3, 1, Radio, QStringLiteral("R2"), 2);
  fixture.Field(4, 1, Radio, QStringLiteral("Self"), 4).Last().required = true;
  fixture.Rule(0, QStringLiteral("Phone"), {1, 3});
  TFormModel model;
  model.Load(fixture.Write(), QStringLiteral("t"), {});
  TFormModel::TRequirement unmet;
  ASSERT_TRUE(model.FindUnmetRequirement(unmet));
  EXPECT_EQ(unmet.Field->DisplayName(), QStringLiteral("Applicant"));
  EXPECT_FALSE(unmet.Radio);
  model.SetValue(*model.FindField(QStringLiteral("Name")), QStringLiteral(" "));
  ASSERT_TRUE(model.FindUnmetRequirement(unmet));  // blanks are no value
  model.SetValue(*model.FindField(QStringLiteral("Name")), QStringLiteral("Harbor"));
  // With Name filled, the search moves on to the next unmet field, R1, whose ring has no button
  // set, and reports it with Radio set.
  ASSERT_TRUE(model.FindUnmetRequirement(unmet));
  EXPECT_TRUE(unmet.Radio);
  EXPECT_EQ(unmet.Field->Name(), QStringLiteral("R1"));
  // Another button of the ring is enough; a button linked to itself passes empty.
  model.SetValue(*model.FindField(QStringLiteral("R2")), QStringLiteral("X"));
  EXPECT_FALSE(model.FindUnmetRequirement(unmet));
}

TEST(FormLoading, DamagedDrawingDataIsFoundAtLoadAndLeavesNothing) {
  // The .crd reader keeps offsets as text, so these faults come to light when the model takes the
  // texts apart: a width without its text, a descriptor without quotes, a term that is no number,
  // and a continued text with none before it.
  struct Case {
    QByteArray text;
    QString message;
  } cases[] = {
      {"\"1000B \",2,LNWIDTH(\"1000B \"),\"L\",0,\"x\"",
       QStringLiteral("The form data is corrupt.  Please contact Tarvik Software for assistance.  Error in offset.")},
      {"\"1000B \",2,LNWIDTH(1000B ),\"L\",0,\"x\"",
       QStringLiteral("The form data is corrupt.  Please contact Tarvik Software for assistance.  Error in offset font "
                      "descriptor.")},
      {"\"1000B \",2,10+abc,\"L\",0,\"x\"",
       QStringLiteral("The form data is corrupt.  Please contact Tarvik Software for assistance.  Error in offset.")},
      {"\"1000B \",2,10,\"O\",0,\"x\"",
       QStringLiteral("The form data is corrupt.  Please contact Tarvik Software for assistance.")},
  };
  for (const Case& c : cases) {
    FormFixture fixture;
    // Field A has nothing wrong with it, yet it must be gone too: a failed load may not leave half
    // a form behind.
    fixture.Crd("SIDE 1\nSHADING\n1,1,2,2,50\nLINES/BOXES\nFORM TEXT\n" + c.text + "\n").Field(1, 1, Text, "A");
    TFormModel model;
    EXPECT_EQ(LoadError(fixture.Write(), model), c.message);
    EXPECT_EQ(model.PageCount(), 0);
    EXPECT_EQ(model.FindField(QStringLiteral("A")), nullptr);
  }
  TFormModel model;
  EXPECT_TRUE(LoadError(QStringLiteral(KELVOR_SOURCE_DIR "/tests/fixtures/forms/"), model).isEmpty() == false);
}

TEST(FormLoading, OffsetExpressionsAddTenthsAndWidths) {
  // Terms are split at the signs, and values are hundredths: 10 gives 1000, and 2.5 gives 250 with
  // its sign kept apart. Two plus signs in a row leave an empty term worth 0. The minus inside the
  // quotes does not split the term, and the escaped quote does not end its text.
  const std::vector<TOffsetTerm> terms = ParseOffsetExpression(QStringLiteral("10 - 2.5 + +LNWIDTH(\"850B \",\"a\\\"-b\")"));
  ASSERT_EQ(terms.size(), 4u);
  EXPECT_EQ(terms[0].Value, 1000);
  EXPECT_EQ(terms[1].Sign * terms[1].Value, -250);
  EXPECT_EQ(terms[2].Value, 0);  // an empty term
  EXPECT_TRUE(terms[3].IsWidth);
  EXPECT_FLOAT_EQ(terms[3].PointSize, 8.5f);
  EXPECT_TRUE(terms[3].Bold);
  EXPECT_EQ(terms[3].Text, QStringLiteral("a\"-b"));
}
