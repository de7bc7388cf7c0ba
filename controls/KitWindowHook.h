#pragma once
// Lets code see every event of a widget before and after the widget handles it. Several
// hooks may watch one widget; they share one event filter per widget (the control hook),
// which goes away when the last hook leaves. BeforeMessage handlers run from the newest
// hook to the oldest and stop at the first that sets Handled (the widget then never sees
// the event); otherwise the filter hands the event to the widget itself and then runs the
// AfterMessage handlers in the same order.
#include <QObject>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>

class TControlHook;

class TKitWindowHook : public QObject {
  Q_OBJECT

 public:
  using TMessageHandler = std::function<void(TKitWindowHook& hook, QEvent* event, bool& handled)>;

  explicit TKitWindowHook(QObject* parent = nullptr);
  ~TKitWindowHook() override;

  bool Active() const { return active_; }
  void SetActive(bool value);
  QWidget* WinControl() const { return control_; }
  // Detaches from the old widget, then attaches to the new one when active.
  void SetWinControl(QWidget* control);

  TMessageHandler BeforeMessage;
  TMessageHandler AfterMessage;
  // The event types AfterMessage is for (empty: every event). Only for these does the
  // filter hand the event to the widget itself, so filters installed on the widget
  // before this hook still see all the others.
  QSet<QEvent::Type> AfterEvents;

  bool WantsAfter(QEvent::Type type) const {
    return AfterMessage && (AfterEvents.isEmpty() || AfterEvents.contains(type));
  }

 private:
  friend class TControlHook;
  void Attach();
  void Detach();
  // The watched widget went away.
  void ControlDestroyed();

  bool active_ = true;
  QPointer<QWidget> control_;
  TControlHook* controlHook_ = nullptr;
};
