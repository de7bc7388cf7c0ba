#pragma once
// Key items one of which the user may select (risks, locations), and their list.
#include "foundation/KeyItem.h"
#include "foundation/KeyItemsList.h"

class TSelectableKeyItem : public TKeyItem {
 public:
  using TKeyItem::TKeyItem;
  bool Selected = false;
};

class TSelectableItemsList : public TKeyItemsList {
 public:
  // The first selected item, else the first item; null when empty.
  TKeyItem* GetSelected() const;
};

class TRiskList : public TSelectableItemsList {};
class TLocationList : public TSelectableItemsList {};
