/*
 * Puts one event filter on a watched widget and shares it among that widget's hooks, found through
 * a static registry keyed by the widget's address. Attach() joins a hook to the filter and
 * Detach() takes it out; the last one out removes the filter and schedules its deletion. Handlers
 * may detach hooks or destroy the widget while an event is under way, so the filter walks a copy
 * of the list through QPointers and is itself deleted only later.
 */
#include "controls/KitWindowHook.h"

#include <QEvent>
#include <QHash>
#include <QList>

#include "foundation/EventGuard.h"

// The one event filter of a watched widget, shared by its hooks (in order of attachment).
class TControlHook : public QObject {
 public:
  // Has no parent: deleteLater() ends it when the last hook leaves or the widget is destroyed.
  explicit TControlHook(QWidget* control) : control_(control) {
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this] { ControlDestroyed(); });
  }
  ~TControlHook() override {
    destroying_ = true;
    for (const QPointer<TKitWindowHook>& hook : QList<QPointer<TKitWindowHook>>(hooks_))
      if (hook) hook->controlHook_ = nullptr;
    Forget();
  }

  static QHash<const QWidget*, TControlHook*>& Registry() {
    static QHash<const QWidget*, TControlHook*> list;
    return list;
  }

  static TControlHook* For(QWidget* control) {
    // The reference into the hash survives the construction below only because the constructor
    // does not touch the registry.
    TControlHook*& hook = Registry()[control];
    if (!hook) hook = new TControlHook(control);
    return hook;
  }

  void Add(TKitWindowHook* hook) {
    if (!hooks_.contains(hook)) hooks_.append(hook);
    if (!filtering_ && control_) {
      control_->installEventFilter(this);
      filtering_ = true;
    }
  }

  void Remove(TKitWindowHook* hook) {
    hooks_.removeAll(hook);
    if (!hooks_.isEmpty()) return;
    // The widget gets its own event handling back at once; the object goes when the
    // event loop next runs (it may be inside its own filter now).
    if (control_) control_->removeEventFilter(this);
    filtering_ = false;
    Forget();
    deleteLater();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // An event already being delivered below passes straight through if it comes in again, so its
    // handlers do not run twice.
    if (!control_ || watched != control_ || destroying_ || delivering_ == event) return false;
    const QList<QPointer<TKitWindowHook>> hooks = hooks_;
    bool handled = false;
    bool wantsAfter = false;
    for (qsizetype i = hooks.size() - 1; i >= 0; --i) {
      TKitWindowHook* hook = hooks.at(i);
      if (!hook || !hook->Active()) continue;
      if (hook->WantsAfter(event->type())) wantsAfter = true;
      if (!handled && hook->BeforeMessage) GuardEvent([&] { hook->BeforeMessage(*hook, event, handled); });
    }
    if (handled) return true;
    if (!wantsAfter) return false;
    // Hand the event to the widget here, so the after handlers see its outcome.
    QPointer<QWidget> control = control_;
    // The widget may receive other events while handling this one; the outer event is put back
    // afterwards.
    QEvent* const outer = delivering_;
    delivering_ = event;
    // event() is protected in QWidget but public in QObject, hence the cast.
    static_cast<QObject*>(control.data())->event(event);
    delivering_ = outer;
    // The widget died handling the event; returning true keeps Qt from delivering to it.
    if (!control) return true;
    handled = false;
    for (qsizetype i = hooks.size() - 1; i >= 0 && !handled; --i) {
      TKitWindowHook* hook = hooks.at(i);
      if (hook && hook->Active() && hook->WantsAfter(event->type())) GuardEvent([&] { hook->AfterMessage(*hook, event, handled); });
    }
    // The widget has already had the event, so Qt must not deliver it a second time.
    return true;
  }

 private:
  void ControlDestroyed() {
    for (const QPointer<TKitWindowHook>& hook : QList<QPointer<TKitWindowHook>>(hooks_))
      if (hook) hook->ControlDestroyed();
    hooks_.clear();
    // Forget() looks the entry up by control_, so it must run before the pointer is cleared.
    Forget();
    control_ = nullptr;
    deleteLater();
  }

  // A newer control hook may already watch the widget: only this one's entry goes.
  void Forget() {
    auto it = Registry().find(control_);
    if (it != Registry().end() && it.value() == this) Registry().erase(it);
  }

  QWidget* control_;
  QList<QPointer<TKitWindowHook>> hooks_;
  QEvent* delivering_ = nullptr;
  bool filtering_ = true;
  bool destroying_ = false;
};

TKitWindowHook::TKitWindowHook(QObject* parent) : QObject(parent) {}

// Detaching here, before the QObject part goes, lets Remove() still find this hook through its
// QPointer.
TKitWindowHook::~TKitWindowHook() { Detach(); }

void TKitWindowHook::SetActive(bool value) {
  if (value == active_) return;
  if (value) {
    active_ = true;
    // A hook switched on again is appended anew, so it counts as the newest and its handlers run
    // first.
    Attach();
  } else {
    Detach();
    active_ = false;
  }
}

void TKitWindowHook::SetWinControl(QWidget* control) {
  if (control == control_) return;
  Detach();
  control_ = control;
  if (active_) Attach();
}

void TKitWindowHook::Attach() {
  if (!control_) return;
  if (!controlHook_) controlHook_ = TControlHook::For(control_);
  controlHook_->Add(this);
}

void TKitWindowHook::Detach() {
  if (!controlHook_) return;
  TControlHook* hook = controlHook_;
  controlHook_ = nullptr;
  hook->Remove(this);
}

void TKitWindowHook::ControlDestroyed() {
  controlHook_ = nullptr;
  control_ = nullptr;
}
