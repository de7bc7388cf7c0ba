#pragma once
// One row of the owner-drawn list view: its column texts joined by tabs, its selection,
// an attached object (not owned), an image index (-1 none) and a spare flag.
#include <QString>

struct TPZListItem {
  QString Text;
  bool Selected = false;
  void* Object = nullptr;
  int ImageIndex = -1;
  bool Flag = false;
};
