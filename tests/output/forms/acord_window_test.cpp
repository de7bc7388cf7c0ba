// The form window: its settings, zoom, closing, printing and the field exchange file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>

#include "FormFixture.h"
#include "FormPages.h"
#include "FormsApp.h"
#include "PostedInput.h"
#include "QStringPrinter.h"
#include "RecordingInteraction.h"
#include "SlowPrintDevice.h"
#include "TempFolder.h"
#include "controls/CurrencyEdit.h"
#include "output/forms/AbortForm.h"
#include "output/forms/AcordAdjust.h"
#include "output/forms/AcordWindow.h"
#include "output/forms/FormFieldEdit.h"
#include "output/forms/FormViewer.h"
#include "tests/output/RecordingPrintDevice.h"

// Each test gets a fresh fixture and so its own temporary settings folder, named in the
// environment before any window is made. Windows made within one test share that folder, which is
// how a test can check that a setting outlives its window.
class AcordWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    formsApp();
    qputenv("KELVOR_WINDOWS_DIR", windows.path().toLocal8Bit());
  }
  void TearDown() override { qunsetenv("KELVOR_WINDOWS_DIR"); }
  // The closing slash matters: tests add file names straight to this path.
  QString Shipped() const { return QStringLiteral(KELVOR_BINARY_DIR "/program/ACORD/"); }
  TempFolder windows;
};

namespace {

// A file that cannot be opened reads as empty, so a missing file fails a check for contents, yet
// compares equal to another missing one.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every command of the window: the items of its menus and tool bar, and its buttons.
QList<QAction*> CommandsOf(TfrmAcord& window) {
  // Goes one level into each menu; a submenu counts as a single command. An action that sits in
  // both a menu and a tool bar is listed twice.
  QList<QAction*> commands;
  for (QMenuBar* bar : window.findChildren<QMenuBar*>())
    for (QAction* menu : bar->actions())
      if (menu->menu()) commands += menu->menu()->actions();
  for (QToolBar* tools : window.findChildren<QToolBar*>()) commands += tools->actions();
  return commands;
}

// A point of the viewer's page area on the field.
QPointF PointOf(TTVKFormViewer& viewer, const TFormField& field) {
  // Scans every second pixel from the top left and returns the first hit. Fields are compared by
  // address, so the caller must pass the viewer's own field, not a copy. A miss records a failure
  // but does not stop the test; the caller then goes on with point 0,0.
  for (int y = 0; y < viewer.viewport()->height(); y += 2)
    for (int x = 0; x < viewer.viewport()->width(); x += 2)
      if (viewer.FieldAtPoint(QPoint(x, y)) == &field) return QPointF(x, y);
  ADD_FAILURE() << "the field " << field.Name().toStdString() << " is not in view";
  return {};
}

}  // namespace

TEST_F(AcordWindow, DefaultSettingsAndABadStoredAdjustment) {
  {
    TfrmAcord window;
    EXPECT_TRUE(window.Viewer().BoldFields());
    EXPECT_TRUE(window.mnuBoldFields->isChecked());
    EXPECT_DOUBLE_EQ(window.Viewer().PrintScale(), 1.0);
    EXPECT_EQ(FormatAdjust(window.Viewer().PrintScale()), QStringLiteral("1.000"));
    EXPECT_EQ(window.Viewer().PrintYOffset(), 0);
    EXPECT_FALSE(window.mnuRMV1Setup->isVisible());
    EXPECT_EQ(window.Viewer().FieldBackgroundColor(), 0xBDFFFFu);
    EXPECT_TRUE(window.Viewer().ReadOnlysReceiveFocus());
  }
  // The first window is gone by now, so the file is read by the second one alone. Its unreadable
  // "abc" must fall back to 1.0 without costing the other two settings, which are still taken from
  // the same file.
  QFile ini(windows.file(QStringLiteral("TVKAcord.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Settings]\nPrinterAdjust=abc\nTopMargin=-50\nBoldFields=0\n");
  ini.close();
  TfrmAcord window;
  EXPECT_DOUBLE_EQ(window.Viewer().PrintScale(), 1.0);
  EXPECT_EQ(window.Viewer().PrintYOffset(), -50);
  EXPECT_FALSE(window.Viewer().BoldFields());
}

TEST_F(AcordWindow, ZoomStepsAndButtons) {
  TfrmAcord window;
  window.SetMagnification(20);
  // From 20 one step down gives 10, and a further step stays at 10, the lowest zoom; the step up
  // then returns to 20.
  window.ZoomOut();
  EXPECT_EQ(window.GetMagnification(), 10);
  window.ZoomOut();
  EXPECT_EQ(window.GetMagnification(), 10);
  window.ZoomIn();
  EXPECT_EQ(window.GetMagnification(), 20);
  window.SetButtonCaptions(QString(), QStringLiteral("&Close"));
  // The window is never shown here, so isVisible would be false for every button; isHidden tells
  // whether the button itself was hidden. The null caption is what hides OK.
  EXPECT_TRUE(window.btnOK->isHidden());
  window.SetEditMode(false);
  EXPECT_EQ(window.btnCancel->text(), QStringLiteral("Close"));
  window.SetEditMode(true);
  EXPECT_EQ(window.btnCancel->text(), QStringLiteral("Cancel"));
  EXPECT_FALSE(window.btnOK->isHidden());
}

// Yes closes as accepted, No closes as rejected and Cancel keeps the window open. Outside edit
// mode no question comes and the window closes as rejected, whatever the answer would have been.
// The result in the Cancel row is not checked, since that window never closed.
TEST_F(AcordWindow, ClosingAsksInEditMode) {
  struct Case {
    bool editMode;
    TSaveFormAnswer answer;
    bool closed;
    int result;
  } cases[] = {{true, TSaveFormAnswer::Yes, true, QDialog::Accepted},
               {true, TSaveFormAnswer::No, true, QDialog::Rejected},
               {true, TSaveFormAnswer::Cancel, false, QDialog::Rejected},
               {false, TSaveFormAnswer::Yes, true, QDialog::Rejected}};
  for (const Case& c : cases) {
    TfrmAcord window;
    int asked = 0;
    window.AskSave = [&](const QString& text) {
      EXPECT_EQ(text, QStringLiteral("Do you want to save this form?"));
      ++asked;
      return c.answer;
    };
    window.SetEditMode(c.editMode);
    // Closing is judged by isVisible, so the window has to be on the screen before the click.
    window.show();
    window.btnCancel->click();
    EXPECT_EQ(asked, c.editMode ? 1 : 0);
    EXPECT_EQ(!window.isVisible(), c.closed);
    if (c.closed) {
      EXPECT_EQ(window.result(), c.result);
    }
  }
}

TEST_F(AcordWindow, TheExchangeFileRoundTripKeepsEveryByte) {
  TfrmAcord window;
  window.LoadForm(Shipped(), QStringLiteral("acord130"));
  TempFolder folder;
  QFile in(folder.file(QStringLiteral("in.dat")));
  ASSERT_TRUE(in.open(QIODevice::WriteOnly));
  // CRLF, a line without "=", a name the form lacks, a radio button, a circle box and
  // Windows-1252 text.
  in.write("G8=Caf\xE9 & Co.\r\nno equals\r\nNoSuchField=1\r\nBizPartner=X\r\nBilling_Direct=X\r\nPhone=555\r\n");
  in.close();
  window.SetFieldValues(folder.file(QStringLiteral("in.dat")));
  window.GetFieldValues(folder.file(QStringLiteral("one.dat")));
  const QByteArray first = Bytes(folder.file(QStringLiteral("one.dat")));
  // The leading line break ties the match to the start of a line; without it the "MAP:G8=" line
  // would satisfy this check too. The one right after the value shows that the CR of the input was
  // dropped.
  EXPECT_TRUE(first.contains("\nG8=Caf\xE9 & Co.\n"));
  EXPECT_TRUE(first.contains("\nBizPartner=X\n"));
  // Fields without a value are written as well, with nothing after the equals sign.
  EXPECT_TRUE(first.contains("\nBizCorp=\n"));
  EXPECT_TRUE(first.contains("\nBilling_Direct=X\n"));
  EXPECT_TRUE(first.contains("\nBilling_Agency=\n"));
  EXPECT_TRUE(first.contains("\nMAP:G8=Caf\xE9 & Co.\n"));
  EXPECT_FALSE(first.contains("NoSuchField"));
  // A second window reads the first one's output, MAP: lines included, and must write the same
  // bytes. Any drift in order, encoding or empty fields would show here.
  TfrmAcord again;
  again.LoadForm(Shipped(), QStringLiteral("acord130"));
  again.SetFieldValues(folder.file(QStringLiteral("one.dat")));
  again.GetFieldValues(folder.file(QStringLiteral("two.dat")));
  EXPECT_EQ(Bytes(folder.file(QStringLiteral("two.dat"))), first);
}

// Whatever the exchange file sets, a text, a check box or a circle box, the page on the screen
// is drawn again to show it.
TEST_F(AcordWindow, ValuesLoadedFromTheExchangeFileAreDrawn) {
  FormFixture fixture;
  fixture.Field(1, 1, 0, QStringLiteral("Name"))
      .Field(2, 1, 1, QStringLiteral("Box"), 0, 5000, 1000, 5300, 1300)
      .Field(3, 1, 3, QStringLiteral("Ring"), 0, 1000, 2000, 3000, 2150);
  const QString form = fixture.Write();
  // Counts the paint events on their way to the viewport and returns false, so they still arrive
  // and the page is drawn as usual.
  struct Painted : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      count += event->type() == QEvent::Paint;
      return false;
    }
  };
  for (const char* line : {"Name=Harbor Cafe", "Box=X", "Ring=X"}) {
    SCOPED_TRACE(line);
    TfrmAcord window;
    window.LoadForm(form, QStringLiteral("t"));
    window.show();
    // Lets the first drawing after show() finish before the counter is installed; otherwise that
    // paint would be counted and the test would pass without any redraw for the new value.
    QCoreApplication::processEvents();
    TempFolder folder;
    QFile in(folder.file(QStringLiteral("in.dat")));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(line);
    // Closing writes the buffered line to disk, where SetFieldValues then reads it by name.
    in.close();
    Painted painted;
    window.Viewer().viewport()->installEventFilter(&painted);
    window.SetFieldValues(in.fileName());
    QCoreApplication::processEvents();
    EXPECT_GT(painted.count, 0);
  }
}

// The exchange file holds one field a line: a line break typed into a value is a blank there.
TEST_F(AcordWindow, LineBreaksInAValueAreWrittenAsBlanks) {
  TfrmAcord window;
  window.LoadForm(Shipped(), QStringLiteral("acord130"));
  TFormField* field = window.Viewer().FindField(QStringLiteral("G8"));
  ASSERT_NE(field, nullptr);
  // CR LF counts as one break and gives one blank, and a lone CR or LF gives one each, so the
  // value comes out as "a b c d". Left in, a break would split the value over several lines, and a
  // reader would lose all but the first.
  window.Viewer().SetValue(*field, QStringLiteral("a\r\nb\rc\nd"));
  TempFolder folder;
  window.GetFieldValues(folder.file(QStringLiteral("out.dat")));
  const QByteArray written = Bytes(folder.file(QStringLiteral("out.dat")));
  EXPECT_TRUE(written.contains("\nG8=a b c d\n")) << written.constData();
}

TEST_F(AcordWindow, PrintingSetsThePrintedFlagOnlyWhenPagesWentOut) {
  TfrmAcord window;
  window.LoadForm(Shipped(), QStringLiteral("finagree"));
  TRecordingPrintDevice device;
  window.Viewer().SetPrintDevice(&device);
  // An empty choice means the print was called off: the device must not be touched and the flag
  // stays down.
  window.AskPrint = [](int pages) {
    EXPECT_EQ(pages, 1);
    return TPrintChoice{};
  };
  window.PrintForm();
  EXPECT_FALSE(window.Printed());
  EXPECT_TRUE(device.Take().isEmpty());
  window.AskPrint = [](int) { return TPrintChoice{true, 2, TPrintChoice::Selection, 0, 0}; };
  window.PrintForm();
  EXPECT_FALSE(window.Printed());  // a selection prints nothing
  window.AskPrint = [](int) { return TPrintChoice{true, 2, TPrintChoice::AllPages, 0, 0}; };
  window.PrintForm();
  EXPECT_TRUE(window.Printed());
  // The log was not emptied after the selection, so this count covers both prints. The 2 in the
  // choice makes two documents, one BeginDoc each; had the selection started any, the count would
  // be higher.
  EXPECT_EQ(device.Take().count(QStringLiteral("BeginDoc")), 2);
  // A change of a field clears it.
  window.Viewer().OnModifyField(&window.Viewer(), window.Viewer().FindField(QStringLiteral("Insured")));
  EXPECT_FALSE(window.Printed());
}

TEST_F(AcordWindow, AdjustmentsAreKeptAndUsed) {
  TfrmAcord window;
  // The handler answers in place of the dialog: it changes the value through the reference, and
  // true accepts it.
  window.AskValue = [](const QString& caption, const QString& text, double& value) {
    if (caption == QStringLiteral("Image Adjustment")) {
      EXPECT_TRUE(text.startsWith(QStringLiteral("Provide a printer adjustment below")));
      EXPECT_DOUBLE_EQ(value, 1.0);
      value = 1.1;
    } else {
      EXPECT_EQ(caption, QStringLiteral("Top Margin Adjustment"));
      value = -1.0;
    }
    return true;
  };
  window.ImageSize();
  window.TopMargin();
  EXPECT_DOUBLE_EQ(window.Viewer().PrintScale(), 1.1);
  // The margin is entered in units a hundred times larger than the stored offset: -1.0 becomes
  // -100.
  EXPECT_EQ(window.Viewer().PrintYOffset(), -100);
  // A new window finds both values in the shared settings folder. The file keeps the scale with
  // three decimals, so 1.1 is stored as 1.100.
  TfrmAcord next;
  EXPECT_DOUBLE_EQ(next.Viewer().PrintScale(), 1.1);
  EXPECT_EQ(next.Viewer().PrintYOffset(), -100);
  EXPECT_TRUE(Bytes(windows.file(QStringLiteral("tvkacord.ini"))).contains("PrinterAdjust=1.100"));
}

TEST_F(AcordWindow, OpenCutsTheNameAtTheLastDot) {
  TempFolder folder;
  // Only the .crd file is copied, so the form opens here without its field and rule files. Cutting
  // at the first dot would give "fin" and find no form.
  QFile::copy(Shipped() + QStringLiteral("finagree.crd"), folder.file(QStringLiteral("fin.agree.crd")));
  TfrmAcord window;
  window.AskOpenFile = [&] { return folder.file(QStringLiteral("fin.agree.crd")); };
  window.OpenForm();
  EXPECT_EQ(window.Viewer().FormName(), QStringLiteral("fin.agree"));
  EXPECT_EQ(window.Viewer().PageCount(), 1);
}

TEST_F(AcordWindow, AnRmv1FormPrintsItsFieldsWithTheWindowsSettings) {
  TempFolder folder;
  // The three files are finagree's, unchanged, so what the window does differently for this form
  // comes from its name.
  for (const char* ext : {".crd", ".crf", ".lgc"})
    QFile::copy(Shipped() + QStringLiteral("finagree") + QLatin1String(ext),
                folder.file(QStringLiteral("rmv1demo") + QLatin1String(ext)));
  TfrmAcord window;
  window.LoadForm(folder.path(), QStringLiteral("rmv1demo"));
  EXPECT_TRUE(window.Viewer().EnforceRequirements());
  window.Viewer().SetValue(*window.Viewer().FindField(QStringLiteral("Insured")), QStringLiteral("Harbor"));
  window.Viewer().SetPrintYOffset(100);
  TRecordingPrintDevice device;
  window.Viewer().SetPrintDevice(&device);
  window.AskPrint = [](int) { return TPrintChoice{true, 1, TPrintChoice::PageRange, 1, 1}; };
  window.PrintForm();
  const QString printed = device.Take().join(QLatin1Char('\n'));
  EXPECT_TRUE(window.Printed());
  EXPECT_TRUE(printed.contains(QStringLiteral("Harbor")));
  EXPECT_FALSE(printed.contains(QStringLiteral("PREMIUM FINANCE AGREEMENT")));  // fields only
  // The offset of 100 enters as a window origin of -100, which moves everything down by 100 page
  // units.
  EXPECT_TRUE(printed.contains(QStringLiteral("Map 0,-100 8000x10800")));
  EXPECT_FALSE(window.Viewer().PrintFormFieldsOnly());  // the viewer's own setting is back
}

TEST_F(AcordWindow, TheAdjustmentDialogRefusesATextThatIsNoNumber) {
  // Has to exist before Done is called, as it collects the message that Done shows for the bad
  // text.
  RecordingInteraction interaction;
  TfrmAcordAdjust dialog(QStringLiteral("Image Adjustment"), QString::fromLatin1(kImageSizeText), 1.0);
  EXPECT_EQ(dialog.txtValue->text(), QStringLiteral("1.000"));
  // The qualified call puts the raw text in through QLineEdit itself, so no setText of the edit's
  // own class takes part.
  dialog.txtValue->QLineEdit::setText(QStringLiteral("abc"));
  dialog.Done();
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("'abc' is not a valid floating point value")});
  // A refused text must leave the dialog unaccepted, so the user can correct it and confirm again,
  // as the next lines do.
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  dialog.txtValue->QLineEdit::setText(QStringLiteral("1.010"));
  dialog.Done();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(dialog.Value(), 1.01);
}

// While the form prints, the commands that would change, close or print its pages are
// greyed and the window refuses to close; what the agent sends meanwhile, by key, menu,
// button or mouse, changes nothing, and the print runs to its end, or stops at the
// progress window's Cancel, which stays live.
TEST_F(AcordWindow, CommandsSentDuringAPrintChangeNothing) {
  // Both passes send the same input during the print and differ only in the final click on the
  // progress window's Cancel, so the expected results below turn on that one flag.
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled in the progress window" : "printed to the end");
    FormFixture fixture;
    fixture.Field(1, 1, 0, QStringLiteral("Name"), 0, 1000, 1000, 4000, 1200)
        .Field(2, 1, 1, QStringLiteral("Box"), 0, 5000, 1000, 5300, 1300)
        .Field(3, 2, 0, QStringLiteral("Other"));
    TfrmAcord window;
    window.LoadForm(fixture.Write(), QStringLiteral("t"));
    TTVKFormViewer& viewer = window.Viewer();
    viewer.SetValue(*viewer.FindField(QStringLiteral("Name")), QStringLiteral("Harbor Cafe"));
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    // Each question the window asks leaves a word here. After the print the list must hold a
    // single "print", the one PrintForm itself asked; a command that slipped through would add
    // another.
    QStringList asked;
    window.AskSave = [&](const QString&) {
      asked << QStringLiteral("save");
      return TSaveFormAnswer::Yes;
    };
    window.AskPrint = [&](int) {
      asked << QStringLiteral("print");
      return TPrintChoice{true, 1, TPrintChoice::AllPages, 0, 0};
    };
    window.AskValue = [&](const QString&, const QString&, double& value) {
      asked << QStringLiteral("value");
      value = 2.0;
      return true;
    };
    window.AskOpenFile = [&] {
      asked << QStringLiteral("open");
      return fixture.Write() + QStringLiteral("/t.crd");
    };
    // Zooming and turning pages only change the view, so these four stay enabled during the print.
    const QList<QAction*> viewing{window.btnZoomIn, window.btnZoomOut, window.btnPrevPage, window.btnNextPage};
    const QList<QAction*> commands = CommandsOf(window);
    ASSERT_TRUE(commands.contains(window.mnuOpen) && commands.contains(window.btnPrint));
    // The pages, the enabled states and the settings file are recorded before the print for
    // comparison afterwards. The enabled list runs parallel to the commands, index by index.
    const QStringList pages = PagesOf(viewer);
    QList<bool> enabled;
    for (QAction* command : commands) enabled << command->isEnabled();
    const QByteArray settings = Bytes(windows.file(QStringLiteral("tvkacord.ini")));
    SlowPrintDevice device;
    viewer.SetPrintDevice(&device);

    // Shows that the callback ran. If the device never called it, its checks would be skipped in
    // silence and the test would prove nothing.
    bool moment = false;
    device.whilePrinting = [&] {
      moment = true;
      EXPECT_TRUE(viewer.Printing());
      for (QAction* command : commands)
        EXPECT_EQ(command->isEnabled(), viewing.contains(command)) << command->text().toStdString();
      // The progress window is a child of this one, so the search finds its button as well; that
      // button is let off because it has to stay live.
      for (QPushButton* button : window.findChildren<QPushButton*>())
        EXPECT_TRUE(qobject_cast<TAbortForm*>(button->window()) || !button->isEnabled()) << button->text().toStdString();
      auto* progress = window.findChild<TAbortForm*>();
      // Inside a lambda a failed ASSERT leaves only the lambda; the print and the checks after it
      // still run.
      ASSERT_NE(progress, nullptr);
      EXPECT_TRUE(progress->isVisible() && progress->btnCancel->isEnabled());

      // Keys arrive as the window system delivers them, to the widget that has the focus,
      // and are taken when the print lets events through: every shortcut (Ctrl+O, Ctrl+S,
      // Ctrl+P), Escape, a letter typed into the field and the name view's F2 with F8.
      QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
      for (QAction* command : commands)
        if (!command->shortcut().isEmpty()) {
          // Only the first key combination of a shortcut is sent.
          const QKeyCombination key = command->shortcut()[0];
          PostKey(keys, key.key(), key.keyboardModifiers());
        }
      PostKey(keys, Qt::Key_Escape);
      // Goes to the field editor directly, wherever the focus is. If the letter were accepted, the
      // comparison of the pages after the print would fail.
      PostKey(&viewer.Editor(), Qt::Key_Q, Qt::NoModifier, QStringLiteral("Q"));
      Post(keys, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
      PostKey(keys, Qt::Key_F8);
      // A click on the check box.
      const QPointF box = PointOf(viewer, *viewer.FindField(QStringLiteral("Box")));
      Post(viewer.viewport(), new QMouseEvent(QEvent::MouseButtonRelease, box, viewer.viewport()->mapToGlobal(box),
                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
      // Every menu item and tool button chosen, every button clicked, the close box.
      for (QAction* command : commands) command->trigger();
      for (QPushButton* button : window.findChildren<QPushButton*>())
        if (!qobject_cast<TAbortForm*>(button->window())) button->click();
      // Unlike the posted keys, this takes effect at once, so the refusal can be checked on the
      // next line.
      window.close();
      EXPECT_TRUE(window.isVisible());
      // Comes last, so the cancelled pass has faced all the other input too.
      if (cancel) progress->btnCancel->click();
    };
    // Returns only when the print has ended or been cancelled; the callback above runs inside this
    // call.
    window.PrintForm();
    ASSERT_TRUE(moment);

    EXPECT_EQ(PagesOf(viewer), pages);
    EXPECT_EQ(asked, QStringList{QStringLiteral("print")});
    EXPECT_EQ(Bytes(windows.file(QStringLiteral("tvkacord.ini"))), settings);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(viewer.Printing());
    // Take empties the log, so the lines are kept once and all the counts work on that copy.
    const QStringList printed = device.Take();
    EXPECT_EQ(printed.count(QStringLiteral("BeginDoc")), 1);
    // A print closes with either EndDoc or Abort, never both, and only the finished one sets the
    // printed flag.
    EXPECT_EQ(printed.count(QStringLiteral("EndDoc")), cancel ? 0 : 1);
    EXPECT_EQ(printed.count(QStringLiteral("Abort")), cancel ? 1 : 0);
    EXPECT_EQ(window.Printed(), !cancel);
    EXPECT_EQ(printed.join(QLatin1Char('\n')).contains(QStringLiteral("Harbor Cafe")), !cancel);
    // The print over, the commands are back.
    for (int i = 0; i < commands.size(); ++i)
      EXPECT_EQ(commands[i]->isEnabled(), enabled[i]) << commands[i]->text().toStdString();
    EXPECT_TRUE(window.btnCancel->isEnabled());
    // The same close that was refused during the print now asks to save, gets Yes and goes
    // through, so the refusal does not outlast the print.
    window.close();
    EXPECT_EQ(asked.last(), QStringLiteral("save"));
    EXPECT_FALSE(window.isVisible());
  }
}
