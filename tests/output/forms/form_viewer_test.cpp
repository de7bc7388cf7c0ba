// The viewer offscreen: what it paints and prints, editing rules, and that a drawing error
// never takes the window down.
#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPainter>

#include "FormFixture.h"
#include "FormsApp.h"
#include "RecordingInteraction.h"
#include "output/forms/FieldEditLogic.h"
#include "output/forms/FormFieldEdit.h"
#include "output/forms/FormViewer.h"
#include "tests/output/RecordingPrintDevice.h"

namespace {

// Side 1: a 50% shade, a box, a separator, a user-image placeholder; fields: a text, a
// circle box "Pick_Yes" (circled in the tests), a check box. Side 2: one text field.
const QByteArray kCrd =
    "SIDE 1\nSHADING\n6,10,12,40,50\nLINES/BOXES\n18,10,24,40,3\nFORM TEXT\n\"1000  \",30,10,\"L\",0,\"Label\"\n"
    "IMAGES\nSEPERATORS\n36,50,42,70\nUSERIMAGES\n48,10,60,40,Stamp,,0,1\nSIDE 2\nSHADING\nLINES/BOXES\nFORM TEXT\n";

// Fills the viewer with the two-page form above. Setting the name is what loads it, so the
// separator choice and the path have to be in place first. Field edges are thousandths of an inch,
// in the order left, top, right, bottom.
QString Load(TTVKFormViewer& viewer, FormFixture& fixture, bool separators = false) {
  fixture.Crd(kCrd)
      .Field(1, 1, 0, QStringLiteral("Text"), 0, 1000, 7000, 4000, 7200)
      .Field(2, 1, 3, QStringLiteral("Pick_Yes"), 0, 5000, 7000, 6000, 7200)
      .Field(3, 1, 1, QStringLiteral("Box"), 0, 6500, 7000, 6700, 7200)
      .Field(4, 2, 0, QStringLiteral("Other"));
  const QString folder = fixture.Write();
  viewer.SetLoadSeperators(separators);
  viewer.SetFormPath(folder);
  viewer.SetFormName(QStringLiteral("t"));
  return folder;
}

// The page as the screen shows it at 100% on a 100-dpi picture of the letter page.
QImage Picture(TTVKFormViewer& viewer) {
  viewer.resize(900, 1200);
  // 8.5 by 11 inches at 100 dots per inch, so a pixel is a hundredth of an inch. The black fill
  // makes anything the viewer leaves unpainted stand out.
  QImage image(850, 1100, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  viewer.PaintPage(painter, image.size(), 100, 100);
  return image;
}

// The tests that print more than once on one device count on Take() giving only the lines recorded
// since it was last called.
QStringList Printed(TTVKFormViewer& viewer, TRecordingPrintDevice& device, int first, int last) {
  viewer.SetPrintDevice(&device);
  viewer.Print(first, last);
  return device.Take();
}

}  // namespace

TEST(FormViewerPaint, ShadesSeparatorsAndPlaceholders) {
  // Qt ends the program when a widget is made without an application, so this call comes before
  // the viewer in each test that builds one.
  formsApp();
  for (const bool separators : {false, true}) {
    TTVKFormViewer viewer;
    FormFixture fixture;
    Load(viewer, fixture, separators);
    ASSERT_EQ(viewer.PageCount(), 2);
    ASSERT_EQ(viewer.CurrentPage(), 1);
    // The .crd counts sixths of an inch down and tenths across. The shade from 6 to 12 and 10 to
    // 40 covers 1 to 2 inches down and 1 to 4 across; pixel 275, 150 is 1.5 inches down and, less
    // the 25 pixels of margin, 2.5 across.
    const QImage image = Picture(viewer);
    // The shade: top 6/6 inch + 27 units, left 1 inch: grey 128 inside.
    EXPECT_EQ(QColor(image.pixel(275, 150)), QColor(128, 128, 128));
    // The separator's outline (red) at its top edge, only when separators are loaded.
    // The page stands centred: 250 units (25 pixels) of margin on the left.
    const QColor edge(image.pixel(625, 602));
    // A top of 36 is 6 inches, or 600 pixels, and the 27 units add 2.7, which puts the edge in row
    // 602. The sides at 50 and 70 fall on pixels 525 and 725 with the margin, and 625 is their
    // middle.
    EXPECT_EQ(edge == QColor(255, 0, 0), separators) << edge.name().toStdString();
    // The placeholder of the empty user image, on screen.
    EXPECT_EQ(QColor(image.pixel(150, 900)), QColor(0x99, 0xCC, 0xFF));
  }
}

TEST(FormViewerPrint, RangesScaleAndWhatNeverPrints) {
  formsApp();
  TTVKFormViewer viewer;
  FormFixture fixture;
  Load(viewer, fixture);
  TRecordingPrintDevice device;
  EXPECT_TRUE(Printed(viewer, device, 3, 2).isEmpty());  // starts no job
  EXPECT_TRUE(Printed(viewer, device, 2, 1).isEmpty());
  // 0, 0 stands for the whole form: two pages, so one NewPage between them. A range whose last
  // page comes before its first, as in the two calls above, prints nothing.
  QStringList all = Printed(viewer, device, 0, 0);
  EXPECT_EQ(all.first(), QStringLiteral("BeginDoc"));
  EXPECT_EQ(all.count(QStringLiteral("NewPage")), 1);
  EXPECT_TRUE(all.contains(QStringLiteral("Map 0,0 8000x10800 -> 0,0 800x1050")));
  EXPECT_FALSE(all.join(QLatin1Char('\n')).contains(QStringLiteral("Click to Insert")));
  // The scale enlarges the target and the offset shifts the origin: 800 by 1050 becomes 880 by
  // 1155, and -100 turns into a start at 100.
  viewer.SetPrintScale(1.1);
  viewer.SetPrintYOffset(-100);
  all = Printed(viewer, device, 1, 1);
  EXPECT_TRUE(all.contains(QStringLiteral("Map 0,100 8000x10800 -> 0,0 880x1155"))) << all.join('\n').toStdString();
  EXPECT_DOUBLE_EQ(viewer.PrintScale(), 1.1);  // the adjustment stays
  EXPECT_EQ(all.count(QStringLiteral("NewPage")), 0);
}

TEST(FormViewerPrint, ACircledCircleBoxPrintsItsEllipseAloneInAFieldsOnlyPrint) {
  formsApp();
  TTVKFormViewer viewer;
  FormFixture fixture;
  Load(viewer, fixture);
  TFormField* circle = viewer.FindField(QStringLiteral("Pick_Yes"));
  // Circling is kept apart from the value, which is Yes for this box whether it is circled or not.
  // The ellipse alone must show the choice on paper.
  viewer.Model().SetCircled(*circle, true);
  viewer.SetValue(*viewer.FindField(QStringLiteral("Text")), QStringLiteral("Hello"));
  viewer.SetPrintFormFieldsOnly(true);
  TRecordingPrintDevice device;
  const QStringList lines = Printed(viewer, device, 1, 1);
  const QString joined = lines.join(QLatin1Char('\n'));
  EXPECT_TRUE(joined.contains(QStringLiteral("Ellipse 5004,")));
  EXPECT_FALSE(joined.contains(QStringLiteral("Yes")));   // no circle text
  EXPECT_FALSE(joined.contains(QStringLiteral("Label")));  // no artwork
  EXPECT_TRUE(joined.contains(QStringLiteral("Hello")));
  // Not circled: nothing of the circle box.
  viewer.Model().SetCircled(*circle, false);
  EXPECT_FALSE(Printed(viewer, device, 1, 1).join('\n').contains(QStringLiteral("Ellipse")));
}

TEST(FormViewerPaint, AThrowingGraphicLeavesTheWindowAlive) {
  formsApp();
  // Collects the messages that would otherwise be shown to the user, so it is set up before the
  // first paint.
  RecordingInteraction interaction;
  struct Throwing : TFormGraphic {
    void Draw(TCanvas&, const TFormDrawContext&) const override { throw Exception(QStringLiteral("bad graphic")); }
  };
  TTVKFormViewer viewer;
  FormFixture fixture;
  Load(viewer, fixture);
  viewer.Page(1)->Graphics.push_back(std::make_unique<Throwing>());
  viewer.resize(400, 300);
  // grab() paints inside the call. An exception may not travel out through Qt's event handling, so
  // the viewer has to catch it while painting and report it. The second grab reports it again,
  // because the graphic is still on the page.
  viewer.grab();
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("bad graphic")});
  viewer.grab();
  EXPECT_EQ(viewer.PageCount(), 2);
  EXPECT_EQ(interaction.texts().size(), 2);
}

TEST(FormViewerFields, FiltersCaseAndMaximumLength) {
  // Each row gives a filter number with characters it takes and refuses. Ranges are tried at their
  // ends, such as a, z, A and Z for the letters. Filter 0 takes whatever is tried, so its refused
  // list is empty.
  struct Case {
    int filter;
    const char* accepted;
    const char* refused;
  } cases[] = {{1, "0123456789", "a+-,./ "}, {2, "09+,-.", "a/ "},     {3, "09,", "-+./a"}, {4, "09,-", "+./a"},
               {5, "09-/", ",+.a"},        {6, "azAZ", "09 -"},      {7, "az09AZ", " -,"},    {0, "a0 -~", ""}};
  for (const Case& c : cases) {
    for (const char* p = c.accepted; *p; ++p) EXPECT_TRUE(FilterAccepts(c.filter, QLatin1Char(*p))) << c.filter << *p;
    for (const char* p = c.refused; *p; ++p) EXPECT_FALSE(FilterAccepts(c.filter, QLatin1Char(*p))) << c.filter << *p;
  }
  // The é must stay as it is, although QString::toUpper would turn it into É.
  EXPECT_EQ(ApplyCaseConversion(QStringLiteral("hELLO é"), 1), QStringLiteral("HELLO é"));
  EXPECT_EQ(ApplyCaseConversion(QStringLiteral("hELLO"), 2), QStringLiteral("hello"));
  EXPECT_EQ(ApplyCaseConversion(QStringLiteral("hELLO"), 3), QStringLiteral("Hello"));

  FormFixture fixture;
  fixture.Field(1, 1, 0, QStringLiteral("State")).Last().maxLength = 2;
  fixture.Last().autoAdvance = true;
  fixture.Last().caseConversion = 1;
  TFormModel model;
  model.Load(fixture.Write(), QStringLiteral("t"), {});
  TFormField& state = *model.FindField(QStringLiteral("State"));
  // After the field come the editor's text, its caret and a function that says how many characters
  // fit the field; null leaves out that last limit. The case is converted before the value is
  // stored, so m becomes M. One character is short of the maximum of 2, so the focus stays.
  TEditorChange change = ApplyEditorText(model, state, QStringLiteral("m"), 1, nullptr);
  EXPECT_FALSE(change.Advance);
  EXPECT_EQ(state.Value, QStringLiteral("M"));
  change = ApplyEditorText(model, state, QStringLiteral("Ma"), 2, nullptr);
  EXPECT_TRUE(change.Advance);
  EXPECT_EQ(state.Value, QStringLiteral("MA"));
  // The editor keeps the blank while it is typed, but the value is compared and measured trimmed:
  // MA is within the maximum of 2, although the text has 3 characters.
  change = ApplyEditorText(model, state, QStringLiteral("MA "), 3, nullptr);
  EXPECT_EQ(change.Text, QStringLiteral("MA "));
  EXPECT_FALSE(change.Advance);  // the trimmed value did not change
  change = ApplyEditorText(model, state, QStringLiteral("MAX"), 3, nullptr);
  EXPECT_EQ(change.Text, QStringLiteral("MA"));
  // The room in the field limits the text on top of the maximum length: nj becomes NJ, one
  // character fits, N remains, and the caret moves back from 2 to 1.
  change = ApplyEditorText(model, state, QStringLiteral("nj"), 2, [](const QString&) { return 1; });
  EXPECT_EQ(change.Text, QStringLiteral("N"));  // cut to what fits the field
  EXPECT_EQ(change.Caret, 1);
}

TEST(FormViewerFields, TypingTheMaximumMovesToTheNextField) {
  formsApp();
  TTVKFormViewer viewer;
  FormFixture fixture;
  fixture.Field(1, 1, 0, QStringLiteral("A"), 0, 1000, 1000, 3000, 1200).Last().maxLength = 2;
  fixture.Last().autoAdvance = true;
  fixture.Field(2, 1, 0, QStringLiteral("B"), 0, 1000, 2000, 3000, 2200);
  viewer.SetFormPath(fixture.Write());
  viewer.SetFormName(QStringLiteral("t"));
  viewer.resize(900, 1200);
  viewer.show();
  // The editor is on the first field without a click, and the steps below depend on that.
  ASSERT_EQ(viewer.Editor().Field(), viewer.FindField(QStringLiteral("A")));
  viewer.Editor().setFocus();
  viewer.Editor().clear();
  viewer.Editor().insert(QStringLiteral("1"));
  // textEdited carries the whole text, not the character just added. At 1 the field is still short
  // of its maximum; at 12 it is full, and autoAdvance moves the editor on.
  emit viewer.Editor().textEdited(viewer.Editor().text());
  EXPECT_EQ(viewer.Editor().Field()->Name(), QStringLiteral("A"));
  viewer.Editor().insert(QStringLiteral("2"));
  emit viewer.Editor().textEdited(viewer.Editor().text());
  EXPECT_EQ(viewer.FindField(QStringLiteral("A"))->Value, QStringLiteral("12"));
  EXPECT_EQ(viewer.Editor().Field()->Name(), QStringLiteral("B"));
}

TEST(FormViewerFields, RequirementAndRuleTextsBeforePrinting) {
  formsApp();
  TTVKFormViewer viewer;
  FormFixture fixture;
  fixture.Field(1, 1, 0, QStringLiteral("Name")).Last().required = true;
  fixture.Last().description = QStringLiteral("Applicant name");
  fixture.Field(2, 1, 2, QStringLiteral("R1"), 3).Last().required = true;
  fixture.Field(3, 1, 2, QStringLiteral("R2"), 2);
  fixture.Field(4, 1, 0, QStringLiteral("Phone")).Rule(0, QStringLiteral("Reach"), {4, 1});
  viewer.SetFormPath(fixture.Write());
  viewer.SetFormName(QStringLiteral("t"));
  QString message;
  QStringList names;
  bool ignore = false;
  // Takes the place of the requirements window. The lambda reads ignore when it is called, so the
  // test can change the answer later by setting the variable.
  viewer.RequirementsPrompt = [&](const QString& m, const QStringList& f, bool& i) {
    message = m;
    names = f;
    i = ignore;
    return true;
  };
  EXPECT_TRUE(viewer.CheckRequirements());  // not enforced: no window
  EXPECT_TRUE(message.isEmpty());
  viewer.SetEnforceRequirements(true);
  EXPECT_FALSE(viewer.CheckRequirements());
  EXPECT_EQ(message, QStringLiteral("Printing can't be performed because you need to complete the following field:"));
  EXPECT_EQ(names, QStringList{QStringLiteral("Applicant name")});
  EXPECT_TRUE(viewer.HighlightRequiredFields());
  viewer.SetValue(*viewer.FindField(QStringLiteral("Name")), QStringLiteral("Harbor"));
  // Name now has a value, which also meets the rule over Phone and Name. What is left is the ring
  // of R1 and R2, and the message changes to the one for related items.
  EXPECT_FALSE(viewer.CheckRequirements());
  EXPECT_EQ(message, QStringLiteral("Printing can't be performed because one or more of the items related to the "
                                    "following field needs to be completed:"));
  viewer.SetValue(*viewer.FindField(QStringLiteral("R2")), QStringLiteral("X"));
  viewer.SetValue(*viewer.FindField(QStringLiteral("Name")), QString());
  viewer.SetValue(*viewer.FindField(QStringLiteral("Name")), QStringLiteral("x"));
  viewer.SetValue(*viewer.FindField(QStringLiteral("Name")), QString());
  ignore = true;  // the missing field passes once the requirements are ignored
  EXPECT_TRUE(viewer.CheckRequirements());
  // Choosing to ignore the requirements switches the checking off in the viewer, so it does not
  // end with this one call.
  EXPECT_FALSE(viewer.EnforceRequirements());
}

TEST(FormViewerFields, AFormThatFailsToLoadLeavesNothingAndLoadsAgain) {
  formsApp();
  TTVKFormViewer viewer;
  viewer.SetFormPath(QString());
  EXPECT_EQ(viewer.FormsPath(), QStringLiteral(".\\"));
  viewer.SetFormPath(QStringLiteral(KELVOR_SOURCE_DIR "/tests/fixtures/forms"));
  EXPECT_THROW(viewer.SetFormName(QStringLiteral("badoffset")), Exception);
  EXPECT_EQ(viewer.PageCount(), 0);
  // The name is emptied after the failure. If it stayed, setting the same name again could pass
  // for no change, and the second call would not load or throw.
  EXPECT_TRUE(viewer.FormName().isEmpty());
  EXPECT_THROW(viewer.SetFormName(QStringLiteral("badoffset")), Exception);  // tried again, not skipped
  viewer.SetMagnification(0);
  EXPECT_EQ(viewer.Magnification(), 1);
}

TEST(FormViewerFields, AClickTogglesBoxesAndRadioButtons) {
  formsApp();
  TTVKFormViewer viewer;
  FormFixture fixture;
  fixture.Field(1, 1, 1, QStringLiteral("Box"), 0, 1000, 1000, 1300, 1300)
      .Field(2, 1, 2, QStringLiteral("R1"), 3, 2000, 1000, 2300, 1300)
      .Field(3, 1, 2, QStringLiteral("R2"), 2, 3000, 1000, 3300, 1300)
      .Field(4, 1, 0, QStringLiteral("MAP:Box"), 0, 4000, 1000, 4300, 1300);
  viewer.SetFormPath(fixture.Write());
  viewer.SetFormName(QStringLiteral("t"));
  viewer.resize(900, 1200);
  viewer.show();
  // Finds the field by asking the viewer what lies under every second pixel, so the test needs no
  // margins or scroll positions of its own. The button release alone is sent, as that is enough to
  // toggle a box; it goes to the viewport, where a scroll area gets its mouse events.
  const auto click = [&](const QString& name) {
    TFormField* wanted = viewer.FindField(name);
    for (int y = 0; y < viewer.viewport()->height(); y += 2)
      for (int x = 0; x < viewer.viewport()->width(); x += 2)
        if (viewer.FieldAtPoint(QPoint(x, y)) == wanted) {
          QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, y), viewer.viewport()->mapToGlobal(QPointF(x, y)),
                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
          QCoreApplication::sendEvent(viewer.viewport(), &release);
          return true;
        }
    return false;
  };
  ASSERT_TRUE(click(QStringLiteral("Box")));
  EXPECT_EQ(viewer.FindField(QStringLiteral("Box"))->Value, QStringLiteral("X"));
  EXPECT_EQ(viewer.FindField(QStringLiteral("MAP:Box"))->Value, QStringLiteral("X"));
  click(QStringLiteral("Box"));
  EXPECT_EQ(viewer.FindField(QStringLiteral("Box"))->Value, QString());
  click(QStringLiteral("R1"));
  click(QStringLiteral("R2"));
  EXPECT_EQ(viewer.FindField(QStringLiteral("R1"))->Value, QString());
  EXPECT_EQ(viewer.FindField(QStringLiteral("R2"))->Value, QStringLiteral("X"));
  click(QStringLiteral("R2"));  // a set radio button clears when clicked
  EXPECT_EQ(viewer.FindField(QStringLiteral("R2"))->Value, QString());
  // A read-only mirror takes no click while read-only fields take no focus.
  viewer.Editor().Attach(nullptr);
  // The editor was let go first, so a null field afterwards shows that this click did not attach
  // it.
  click(QStringLiteral("MAP:Box"));
  EXPECT_EQ(viewer.Editor().Field(), nullptr);
}

TEST(FormViewerPrint, CancellingStopsBeforeTheNextGraphicAndLeavesTheJobUnfinished) {
  formsApp();
  TTVKFormViewer viewer;
  FormFixture fixture;
  Load(viewer, fixture);
  TRecordingPrintDevice device;
  // Aborts the job from inside the drawing. Draw is const, but the device is held by reference and
  // can still be changed through it.
  struct Cancelling : TFormGraphic {
    explicit Cancelling(TRecordingPrintDevice& d) : device(d) {}
    void Draw(TCanvas&, const TFormDrawContext&) const override { device.Abort(); }
    TRecordingPrintDevice& device;
  };
  auto& graphics = viewer.Page(1)->Graphics;
  // At the front of the page it is drawn first, so the Label text would have to come after the
  // Abort.
  graphics.insert(graphics.begin(), std::make_unique<Cancelling>(device));
  const QStringList lines = Printed(viewer, device, 0, 0);
  EXPECT_TRUE(lines.contains(QStringLiteral("Abort")));
  EXPECT_FALSE(lines.contains(QStringLiteral("EndDoc")));
  EXPECT_FALSE(lines.contains(QStringLiteral("NewPage")));
  EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("Label")));
  EXPECT_FALSE(viewer.Printing());
}

TEST(FormViewerKeys, PagesByScrollingAndKeysAndTheNameView) {
  formsApp();
  TTVKFormViewer viewer;
  FormFixture fixture;
  Load(viewer, fixture);
  // The window is smaller than the page, so there is something to scroll. A single step past
  // either end turns the page, and stepping back lands at the foot of page 1, not at its head.
  viewer.resize(600, 500);
  viewer.show();
  QScrollBar* bar = viewer.verticalScrollBar();
  bar->setValue(bar->maximum());
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(viewer.CurrentPage(), 2);  // a line down at the foot of page 1
  bar->setValue(0);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(viewer.CurrentPage(), 1);  // a line up at the head of page 2
  EXPECT_EQ(bar->value(), bar->maximum());
  const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&viewer, &event);
  };
  // press sends no release, so F2 still counts as held when F8 arrives. The release is sent by
  // hand further down, and the F8 after it leaves the name view as it was.
  press(Qt::Key_F2);
  press(Qt::Key_F8);
  EXPECT_TRUE(viewer.FindField(QStringLiteral("Text"))->NameView);
  EXPECT_EQ(viewer.Editor().text(), viewer.Editor().Field() ? viewer.Editor().Field()->Name() : QString());
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_F2, Qt::NoModifier);
  QCoreApplication::sendEvent(&viewer, &release);
  press(Qt::Key_F8);
  EXPECT_TRUE(viewer.FindField(QStringLiteral("Text"))->NameView);  // F8 alone does nothing
  viewer.SelectField(viewer.FindField(QStringLiteral("Text")));
  press(Qt::Key_Tab);
  // Tab follows the order of the fields and stops at circle boxes too.
  EXPECT_EQ(viewer.Editor().Field()->Name(), QStringLiteral("Pick_Yes"));
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(viewer.Editor().Field()->Name(), QStringLiteral("Text"));
}

// F2 held with F8 switches to names; F2 pressed and let go in the field editor, where the
// release never reaches the viewer's own handler, no longer counts as held.
TEST(FormViewerKeys, F2ReleasedInTheFieldEditorIsNotHeld) {
  formsApp();
  TTVKFormViewer viewer;
  FormFixture fixture;
  Load(viewer, fixture);
  viewer.resize(600, 500);
  viewer.show();
  TFormField* text = viewer.FindField(QStringLiteral("Text"));
  viewer.SelectField(text);
  ASSERT_EQ(viewer.Editor().Field(), text);
  // Sends the keys to the field editor, unlike the test above, which sends them to the viewer
  // itself. Both ways must agree on whether F2 is held.
  const auto send = [&](QEvent::Type type, int key) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&viewer.Editor(), &event);
  };
  send(QEvent::KeyPress, Qt::Key_F2);
  send(QEvent::KeyRelease, Qt::Key_F2);
  send(QEvent::KeyPress, Qt::Key_F8);
  EXPECT_FALSE(text->NameView);
  EXPECT_FALSE(viewer.Editor().isReadOnly());
  EXPECT_EQ(viewer.Editor().text(), text->Value);

  send(QEvent::KeyPress, Qt::Key_F2);  // held this time
  send(QEvent::KeyPress, Qt::Key_F8);
  EXPECT_TRUE(text->NameView);
}
