#pragma once
// Lets a component save its own settings in its form placement's storage: OnSave and
// OnLoad run while the placement has its settings object open.
#include <QString>
#include <functional>

class TFormPlacement;
class TIniObject;

class TIniLink {
 public:
  TIniLink() = default;
  ~TIniLink();
  TIniLink(const TIniLink&) = delete;
  TIniLink& operator=(const TIniLink&) = delete;

  TFormPlacement* Placement() const { return placement_; }
  // Leaves the old placement's list and joins the new one's.
  void SetPlacement(TFormPlacement* placement);
  // The placement's open settings object (null while none is open).
  TIniObject* IniObject() const;
  // The placement's IniSection followed by "\" ("" when the section is empty).
  QString RootSection() const;

  std::function<void()> OnSave;
  std::function<void()> OnLoad;

 private:
  friend class TFormPlacement;
  TFormPlacement* placement_ = nullptr;
};
