/*
 * Hosts the macro frame in a dialog and ties the script's run to the window's life. Showing the
 * window queues FormShow, which starts Play if AutoPlay is set; closing passes through done, which
 * shuts the frame down before the dialog ends.
 */
#include "web/webmacro/ui/frmMacroBrowser.h"

#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "web/webmacro/ui/MacroBrowserKeys.h"
#include "web/webmacro/ui/frameMacroBrowser.h"

TfrmMacroBrowser::TfrmMacroBrowser(QWidget* parent, QWebEngineProfile* profile) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMacroBrowser"));
  setWindowTitle(QStringLiteral("Web Browser Scripting"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  MacroFrame_ = new TframeMacroBrowser(this, profile);
  MacroFrame_->setObjectName(QStringLiteral("MacroFrame"));
  layout->addWidget(MacroFrame_);
  resize(1024, 768);
  connect(MacroFrame_, &TframeMacroBrowser::CloseRequested, this, [this] { done(QDialog::Accepted); });
}

void TfrmMacroBrowser::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The run starts once the window is up, from the event loop.
  if (MacroFrame_->AutoPlay) QTimer::singleShot(0, this, [this] { GuardEvent([&] { FormShow(); }); });
}

// Auto-play runs on the first showing only.
void TfrmMacroBrowser::FormShow() {
  // The queued call may arrive after closing has begun, or again after another showing; AutoPlay
  // is cleared before Play so that only one call starts a run.
  if (!MacroFrame_->AutoPlay || closing_) return;
  MacroFrame_->AutoPlay = false;
  MacroFrame_->btnPlayClick();
}

// Keys outside the page: the history keys go no further.
void TfrmMacroBrowser::keyPressEvent(QKeyEvent* event) {
  // Backspace still goes on to QDialog, even when the helper would swallow it.
  if (MacroBrowserSwallowsKey(event->key(), event->modifiers(), QString()) && event->key() != Qt::Key_Backspace) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// CloseRequested, Escape and the title bar all end here. closing_ is set first, so a nested call
// during FormClose does not run it again.
void TfrmMacroBrowser::done(int result) {
  if (!closing_) {
    closing_ = true;
    GuardEvent([&] { FormClose(); });
  }
  QDialog::done(result);
}

void TfrmMacroBrowser::FormClose() { MacroFrame_->FormClose(); }
