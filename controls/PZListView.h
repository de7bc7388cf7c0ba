#pragma once
// The owner-drawn list view as the forms place it.
#include "controls/PZCustomListView.h"

class TPZListView : public TPZCustomListView {
  Q_OBJECT

 public:
  using TPZCustomListView::TPZCustomListView;
};
