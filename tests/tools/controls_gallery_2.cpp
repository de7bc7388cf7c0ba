// Shows every control of the second controls set in one window and writes its picture:
//   controls-gallery-2 --shot FILE   the window as a PNG (exit 1 if a control painted one colour)
//   controls-gallery-2 --list        one line per control: class, name
//   controls-gallery-2 --probe       pixels of the shot as name=#rrggbb
#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QTextStream>
#include <cstdio>

#include "controls/ColorConvert.h"
#include "controls/EmiStringGrid.h"
#include "controls/GradientButton.h"
#include "controls/ListViewSorted.h"
#include "controls/PZListView.h"
#include "controls/TVKEdit.h"
#include "controls/TVKListViewTypeSearch.h"
#include "controls/XPComboBox.h"
#include "controls/XPComboItemDelegate.h"

namespace {

// Builds the window once, in the constructor, at fixed positions; every later step works on the
// single image that Shot returns. Probe samples pixels of that image and Flat looks for controls
// without detail, both finding a control through its present place in the window, so nothing may
// be moved in between. main builds the gallery for each option, but --list answers before anything
// is rendered.
struct Gallery {
  // Parent of all the controls, which it deletes; the pointers below only borrow them.
  QWidget window;
  QList<QWidget*> controls;
  QList<TGradientButton*> schemeButtons;
  TGradientButton* hot = nullptr;
  TGradientButton* pressed = nullptr;
  TGradientButton* focused = nullptr;
  TxpComboBox* combo = nullptr;
  TTVKEdit* cueEdit = nullptr;
  TEmiStringGrid* grid = nullptr;

  // Registers the control for --list and Flat, and returns it as its own class so that the caller
  // can go on setting it up.
  template <class W>
  W* add(W* w, const QString& name, QRect geometry) {
    w->setObjectName(name);
    w->setGeometry(geometry);
    controls << w;
    return w;
  }

  Gallery() {
    window.setWindowTitle(QStringLiteral("Controls, part 2"));
    window.resize(1000, 540);
    QFont font(QStringLiteral("Arial"), 8);
    window.setFont(font);
    for (int i = 0; i < 13; ++i) {
      const auto scheme = TColorScheme(i);
      auto* b = add(new TGradientButton(&window), TGradientColors::SchemeName(scheme),
                    QRect(10 + (i % 7) * 110, 10 + (i / 7) * 32, 100, 25));
      b->SetColorScheme(scheme);
      // The caption leaves out the first two characters of the scheme name; the object name keeps
      // them.
      b->setText(TGradientColors::SchemeName(scheme).mid(2));
      schemeButtons << b;
    }
    const char* looks[] = {"Hot", "Pressed", "Disabled", "Focused"};
    TGradientButton* lookButtons[4];
    for (int i = 0; i < 4; ++i) {
      lookButtons[i] = add(new TGradientButton(&window), QStringLiteral("btn%1").arg(QLatin1String(looks[i])),
                           QRect(10 + i * 110, 74, 100, 25));
      lookButtons[i]->setText(QString::fromLatin1(looks[i]));
    }
    hot = lookButtons[0];
    pressed = lookButtons[1];
    // Disabled is a lasting state and can be set here. The other three looks need events or the
    // focus and wait for Shot.
    lookButtons[2]->setEnabled(false);
    focused = lookButtons[3];

    auto* sorted = add(new TListViewSorted(&window), QStringLiteral("lstClasses"), QRect(10, 110, 300, 200));
    sorted->SetColumns({QStringLiteral("Class:"), QStringLiteral("Payroll:")}, {190, 90});
    const char* rows[][2] = {{"8810 Clerical", "$120,000"}, {"5403 Carpentry", "$9,000"}, {"5551 Roofing", "$10,000"},
                             {"8742 Salespersons", "$1,250,000"}, {"7380 Drivers", "$-1,234"}, {"5183 Plumbing", "$85,500"}};
    for (const auto& r : rows) sorted->AddRow({QString::fromLatin1(r[0]), QString::fromLatin1(r[1])});
    // Sorts on the payroll column once the rows are in. As text "$10,000" comes before "$9,000",
    // as an amount after it, so the picture shows which order is used.
    sorted->ColumnClick(1);

    auto* big = add(new TPZListView(&window), QStringLiteral("lstAvailable"), QRect(320, 110, 320, 200));
    // One flat list with five values for each column, starting with its title and with its width
    // third.
    big->SetColumns({"Class:", "Left", "230", "Both", true, "Rate:", "Right", "60", "Both", true});
    big->Items().Reserve(2000);
    big->BeginUpdate();
    // A tab parts the two columns. For i = 100 the row is "1400 Class number 100", then 0.5 + 3 /
    // 10 = "0.80".
    for (int i = 0; i < 2000; ++i)
      big->Items().Add(QStringLiteral("%1 Class number %2\t%3").arg(1000 + i * 4).arg(i).arg(0.5 + (i % 97) / 10.0, 0, 'f', 2));
    big->EndUpdate();
    big->SetOptions(big->Options() | TPZListOption::loHorzLines);
    big->SetSorted(true);
    big->SetItemIndex(3);
    // Set after the selection, so the picture starts at the first row even if selecting row 3
    // scrolled the list.
    big->SetTopRow(0);

    auto* typed = add(new TTVKListViewTypeSearch(&window), QStringLiteral("lstActive"), QRect(650, 110, 340, 200));
    typed->SetColumns({"Class:", "Left", "250", "Both", true, "Rate:", "Right", "60", "Both", true});
    for (const char* r : {"5403 Carpentry\t4.10", "8742 Salespersons\t0.35", "8810 Clerical\t0.21", "8820 Attorneys\t0.25",
                          "8868 Teachers\t0.44", "9015 Buildings\t3.02"})
      typed->Items().Add(QString::fromLatin1(r));
    // Taken together the two keys make "88", which begins 8810, 8820 and 8868 but not 8742; taken
    // singly, each "8" also fits 8742. The selected row thus tells whether the keys are gathered.
    for (int i = 0; i < 2; ++i) {
      QKeyEvent eight(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, QStringLiteral("8"));
      QCoreApplication::sendEvent(typed->viewport(), &eight);
    }

    const char* cues[] = {"User ID", "Password", "Bureau Number"};
    for (int i = 0; i < 3; ++i) {
      auto* e = add(new TTVKEdit(&window), QStringLiteral("txtCue%1").arg(i), QRect(10, 320 + i * 30, 200, 22));
      e->setFont(QFont(QStringLiteral("Tahoma"), 8));
      e->SetCueBannerActive(true);
      e->SetCueBannerText(QString::fromLatin1(cues[i]));
      e->SetCueBannerFont(QFont(QStringLiteral("Arial"), 8));
      e->SetBorderColor(10132122);
      if (i == 1) e->SetPasswordChar(QLatin1Char('*'));
      if (i == 0) cueEdit = e;
    }
    cueEdit->setText(QString());

    combo = add(new TxpComboBox(&window), QStringLiteral("cboTaxReason"), QRect(230, 320, 220, 21));
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    combo->SetItemHeight(16);
    combo->addItems({QString(), QStringLiteral("Applied For"), QStringLiteral("Sole Proprieter with No Employees")});
    combo->setCurrentIndex(1);
    // The dropped list, drawn beside the combo box by its own item painter.
    auto* list = new QListView(&window);
    // Shares the combo box's model, so both show the same items. The view does not go through add,
    // so it is neither listed nor tested by Flat.
    list->setModel(combo->model());
    list->setItemDelegate(new TxpComboItemDelegate(*combo));
    // Room for the three items at the height of 16 set above, plus 4 pixels: 52.
    list->setGeometry(460, 320, 220, 3 * 16 + 4);
    list->setCurrentIndex(combo->model()->index(1, 0));

    grid = add(new TEmiStringGrid(&window), QStringLiteral("grdDeviations"), QRect(10, 420, 420, 110));
    grid->SetColCount(4);
    grid->SetRowCount(3);
    grid->SetFixedCols(0);
    grid->SetDefaultColWidth(100);
    grid->SetColTitles({QStringLiteral("Deviation"), QStringLiteral("Filed"), QStringLiteral("Effective"),
                        QStringLiteral("Expires")});
    grid->SetEditing(true);
    // Cells are addressed column first, then row, the reverse of the model index in Probe. Row 0
    // is left to the titles.
    grid->SetCells(0, 1, QStringLiteral("5.0%"));
    grid->SetCells(1, 1, QStringLiteral("01/01/2026"));
    grid->SetCells(0, 2, QStringLiteral("7.5%"));
    // Colours the rows from 2 on, which with three rows is the last one; Probe reads its silver
    // there.
    grid->OnGetCellColor = [](int row, int, TGridDrawState, TCellAlignment&, bool&, QBrush& brush, QFont&, QColor&) {
      if (row >= 2) brush = kit::colorFromBGR(0xC0C0C0);
    };
  }

  QPoint at(const QWidget* w) const { return w->mapTo(&window, QPoint(0, 0)); }

  // Shows the window, grabs the passing looks one at a time, then grabs the whole window and lays
  // those pictures over it.
  QImage Shot() {
    window.show();
    // A widget gets the keyboard focus only while its window is active, and the focused looks
    // below depend on that.
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    // The looks that need the mouse or the focus are taken one by one.
    QList<QPair<QWidget*, QImage>> overlays;
    // Events are sent straight to the buttons, so the real mouse pointer plays no part.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(hot, &enter);
    overlays.append({hot, hot->grab().toImage()});
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(pressed, &press);
    // Grabbed before the release below, while the button is still held down.
    overlays.append({pressed, pressed->grab().toImage()});
    // The point lies outside the button, so the press ends like one that was dragged off it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-50, -50), QPointF(-50, -50), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pressed, &release);
    focused->setFocus();
    QCoreApplication::processEvents();
    overlays.append({focused, focused->grab().toImage()});
    // Only one widget has the focus at a time. It moves on to the combo box for the window's
    // picture, which is why the focused button was grabbed beforehand.
    combo->setFocus();
    QCoreApplication::processEvents();
    // A format without alpha, so that colours are compared and printed by red, green and blue
    // alone.
    QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter p(&shot);
    // Each picture covers its own button in the shot, so Probe and Flat see these looks too.
    for (const auto& [w, image] : overlays) p.drawImage(at(w), image);
    return shot;
  }

  static QString hex(QRgb c) { return QColor(c).name(); }

  QStringList Probe(const QImage& shot) const {
    QStringList lines;
    // Reads the top left pixel of each button, where its border is expected.
    for (TGradientButton* b : schemeButtons) lines << b->objectName() + QStringLiteral(".border=") + hex(shot.pixel(at(b)));
    lines << QStringLiteral("xpCombo.frame=") + hex(shot.pixel(at(combo)));
    lines << QStringLiteral("cueEdit.border=") + hex(shot.pixel(at(cueEdit)));
    // Row 2, column 3: a cell of the coloured row that was given no text, so only the brush shows.
    const QRect cell = grid->visualRect(grid->model()->index(2, 3));
    // visualRect counts from the viewport, not from the grid, so the point is mapped from there.
    // Three pixels inwards keeps clear of the grid lines.
    lines << QStringLiteral("grid.silver=") + hex(shot.pixel(grid->viewport()->mapTo(&window, cell.topLeft() + QPoint(3, 3))));
    return lines;
  }

  // The controls whose area in the shot holds a single colour.
  QStringList Flat(const QImage& shot) const {
    QStringList flat;
    for (QWidget* w : controls) {
      const QRect r(at(w), w->size());
      // Two different colours settle the matter, so both loops stop as soon as the set holds two.
      QSet<QRgb> colours;
      for (int y = r.top(); y <= r.bottom() && colours.size() < 2; ++y)
        for (int x = r.left(); x <= r.right() && colours.size() < 2; ++x) colours.insert(shot.pixel(x, y));
      if (colours.size() < 2) flat << w->objectName();
    }
    return flat;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream out(stdout);
  // Must come after the QApplication, since it creates widgets.
  Gallery gallery;
  if (args.contains(QStringLiteral("--list"))) {
    for (QWidget* w : gallery.controls) out << w->metaObject()->className() << ' ' << w->objectName() << '\n';
    return 0;
  }
  const QImage shot = gallery.Shot();
  // Tested before --shot, so with both options the pixels are printed and no file is written.
  if (args.contains(QStringLiteral("--probe"))) {
    for (const QString& line : gallery.Probe(shot)) out << line << '\n';
    return 0;
  }
  const qsizetype i = args.indexOf(QStringLiteral("--shot"));
  // Catches both a missing --shot, where the index is -1, and a --shot with no file name after it.
  if (i < 0 || i + 1 >= args.size()) {
    std::fprintf(stderr, "usage: controls-gallery-2 --shot FILE | --list | --probe\n");
    return 2;
  }
  // Saved before the colour test, so the picture is there to look at even when that test fails.
  if (!shot.save(args[i + 1], "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(args[i + 1]));
    return 1;
  }
  const QStringList flat = gallery.Flat(shot);
  if (!flat.isEmpty()) {
    std::fprintf(stderr, "painted in one colour: %s\n", qPrintable(flat.join(QStringLiteral(", "))));
    return 1;
  }
  return 0;
}
