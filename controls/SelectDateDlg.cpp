/*
 * Runs a modal dialog in which the user picks a date from a month calendar. SelectDate loads the
 * date and settings, runs the dialog and writes the result back only when it was accepted. The
 * buttons, page keys and Tab step the calendar, and its change callback rewrites the title. An
 * event filter on the calendar routes the closing and paging keys to the dialog's own handler, so
 * they act the same whichever of the two has the focus.
 */
#include "controls/SelectDateDlg.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "controls/CalendarGlyphs.h"
#include "controls/CalendarRules.h"
#include "foundation/EventGuard.h"
#include "controls/KitTimerSpeedButton.h"
#include "controls/ModalRunner.h"
#include "controls/ResStr.h"
#include "controls/ScreenPlacement.h"

TSelectDateDlg::TSelectDateDlg(const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(title.isEmpty() ? kit::ResStr(QStringLiteral("Select a Date")) : title);
  // The parts below are placed by fixed numbers that must add up to this size: 22 for the title,
  // 111 for the calendar and 21 for the buttons make 154.
  setFixedSize(222, 154);
  setObjectName(QStringLiteral("TSelectDateDlg"));

  auto* top = new QFrame(this);
  top->setGeometry(0, 0, 222, 22);
  top->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  title_ = new QLabel(top);
  title_->setGeometry(35, 4, 152, 14);
  title_->setAlignment(Qt::AlignCenter);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  QPalette blue = title_->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  title_->setPalette(blue);
  title_->installEventFilter(this);
  const int steps[4] = {-2, -1, 1, 2};
  const int xs[4] = {3, 18, 188, 203};
  const char* hints[4] = {"Previous Year", "Previous Month", "Next Month", "Next Year"};
  for (int i = 0; i < 4; ++i) {
    buttons_[i] = new TKitTimerSpeedButton(top);
    buttons_[i]->setGeometry(xs[i], 3, 16, 16);
    buttons_[i]->SetGlyph(kit::CalendarNavGlyph(steps[i]));
    buttons_[i]->setToolTip(QString::fromLatin1(hints[i]));
  }

  auto* middle = new QFrame(this);
  middle->setGeometry(0, 22, 222, 111);
  middle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  calendar_ = new TKitCalendar(middle);
  // One pixel is left free on each side for the middle frame's line: 222 - 2 = 220 and 111 - 2 =
  // 109.
  calendar_->setGeometry(1, 1, 220, 109);
  QPalette white = calendar_->palette();
  white.setColor(QPalette::Window, Qt::white);
  calendar_->setPalette(white);
  calendar_->SetUseCurrentDate(false);
  calendar_->installEventFilter(this);

  ok_ = new QPushButton(kit::ResStr(QStringLiteral("OK")), this);
  ok_->setGeometry(0, 133, 112, 21);
  cancel_ = new QPushButton(kit::ResStr(QStringLiteral("Cancel")), this);
  // Starts at 111 while OK covers columns 0 to 111, so the two buttons share one pixel column.
  cancel_->setGeometry(111, 133, 111, 21);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  calendar_->OnChange = [this] { UpdateTitle(); };
  buttons_[0]->OnClick = [this] { calendar_->PrevYear(); };
  buttons_[1]->OnClick = [this] { calendar_->PrevMonth(); };
  buttons_[2]->OnClick = [this] { calendar_->NextMonth(); };
  buttons_[3]->OnClick = [this] { calendar_->NextYear(); };
  calendar_->setFocus();
  UpdateTitle();
}

void TSelectDateDlg::UpdateTitle() { title_->setText(kit::CalendarTitle(calendar_->CalendarDate())); }

void TSelectDateDlg::keyPressEvent(QKeyEvent* e) {
  // Stays true unless the key reaches the default case; only then does QDialog get the key.
  bool taken = true;
  GuardEvent([&] {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
      case Qt::Key_Escape: reject(); break;
      case Qt::Key_Return:
      case Qt::Key_Enter: accept(); break;
      case Qt::Key_PageUp: ctrl ? calendar_->PrevYear() : calendar_->PrevMonth(); break;
      case Qt::Key_PageDown: ctrl ? calendar_->NextYear() : calendar_->NextMonth(); break;
      default: taken = false;
    }
  });
  if (taken) {
    // Repaints at once rather than on a later pass of the event loop, so the month stays readable
    // while a key is held down.
    title_->repaint();
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Tab and Shift+Tab step the month instead of moving the focus.
bool TSelectDateDlg::focusNextPrevChild(bool next) {
  GuardEvent([&] { next ? calendar_->NextMonth() : calendar_->PrevMonth(); });
  title_->repaint();
  // True tells Qt that the move is done, so the focus stays where it is.
  return true;
}

bool TSelectDateDlg::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick) {
    if (watched == title_) {
      GuardEvent([this] { calendar_->SetCalendarDate(Date()); });
      return true;
    }
    if (watched == calendar_) {
      accept();
      return true;
    }
  }
  // The filter runs before the calendar gets the key; returning true for the keys below keeps the
  // calendar from handling them a second time.
  if (watched == calendar_ && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    // The form sees these keys first.
    switch (key->key()) {
      case Qt::Key_Escape:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown: keyPressEvent(key); return true;
      default: break;
    }
  }
  return QDialog::eventFilter(watched, e);
}

bool TSelectDateDlg::SelectDate(TDateTime& date, const QString& title, kit::TDayOfWeekName startOfWeek,
                                TDaysOfWeek weekends, const QColor& weekendColor, const QStringList& hints) {
  TSelectDateDlg dialog(title);
  // NullDate counts as no date yet, so the dialog opens on today.
  dialog.calendar_->SetCalendarDate(date == NullDate ? Date() : date);
  dialog.calendar_->SetStartOfWeek(startOfWeek);
  dialog.calendar_->SetWeekends(weekends);
  dialog.calendar_->SetWeekendColor(weekendColor);
  for (int i = 0; i < 4 && i < hints.size(); ++i)
    if (!hints.at(i).isEmpty()) dialog.buttons_[i]->setToolTip(hints.at(i));
  kit::CenterWindow(&dialog);
  // Any result but acceptance leaves the caller's date unchanged.
  if (kit::RunModal(dialog) != QDialog::Accepted) return false;
  date = dialog.calendar_->CalendarDate();
  return true;
}
