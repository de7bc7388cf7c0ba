#pragma once
// The owner-drawn list view with type-ahead: while it has the focus, what the user types
// finds the first row beginning with it (ignoring case) and selects it as a click would.
#include "controls/PZListView.h"
#include "controls/TypeAheadPrefix.h"

class TTVKListViewTypeSearch : public TPZListView {
  Q_OBJECT

 public:
  explicit TTVKListViewTypeSearch(QWidget* parent = nullptr, TTypeAheadPrefix::Clock clock = {});

  const QString& Prefix() const { return prefix_.Prefix(); }

 protected:
  void KeyDown(int& key, Qt::KeyboardModifiers shift, const QString& text) override;

 private:
  TTypeAheadPrefix prefix_;
};
