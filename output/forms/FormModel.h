#pragma once
// A loaded form without its window: the pages with their graphics and fields, the rules,
// and the operations on fields that the viewer, the form window and the tests share (the
// value rule, finding fields, focus order and the requirements before printing).
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "output/forms/FormPage.h"
#include "output/forms/FormViewerLogic.h"

class TFormModel {
 public:
  struct TLoadOptions {
    bool LoadSeperators = false;
    bool BoldFields = false;
    bool FilledCheckboxes = false;
  };
  using TCanFocus = std::function<bool(const TFormField&)>;

  // Reads the form's three files from the folder and builds its pages; on any error the
  // model is left empty and the error passes on.
  void Load(const QString& folder, const QString& name, const TLoadOptions& options);
  void Clear();

  int PageCount() const { return int(pages_.size()); }
  // Page n, 1-based; null outside 1 .. PageCount.
  TFormPage* Page(int n) const;
  const std::vector<std::unique_ptr<TFormViewerLogic>>& Rules() const { return rules_; }
  // Every field, page by page in field-list order.
  std::vector<TFormField*> Fields() const;
  // The first field whose name equals the name, case ignored.
  TFormField* FindField(const QString& name) const;
  // The first page whose field list holds the field; 0 when none does.
  int PageOf(const TFormField* field) const;

  // The value rule: what a text does to a field of each kind, then to its mirrors.
  void SetValue(TFormField& field, const QString& text);
  // Told of every field whose value the value rule set (the field, the buttons of its ring
  // it cleared, its mirrors) or whose circle changed, whichever path set it: what shows a
  // value follows it.
  std::function<void(TFormField&)> OnValueChange;
  // Circles (or uncircles) a circle box and its mirrors.
  void SetCircled(TFormField& field, bool circled);
  // The other buttons of a radio button's ring, from its linked button on; the walk stops
  // at a missing link, at the button itself and at a button met twice.
  static std::vector<TFormField*> Ring(const TFormField& field);
  void SetNameView(bool on);
  bool NameView() const { return nameView_; }
  bool InAtLeastOneRule(const TFormField& field) const;

  // The next (or previous) field that can take the focus after (before) the field, or from
  // the current page without one; see the viewer's focus order. Null when none.
  TFormField* FindFocusable(const TFormField* from, int currentPage, bool forward, bool crossing,
                            const TCanFocus& canFocus) const;
  TFormField* FirstFocusableOn(int page, const TCanFocus& canFocus) const;
  TFormField* LastFocusableOn(int page, const TCanFocus& canFocus) const;

  // The first unmet requirement before printing: a required field without a value (a
  // radio button is met by a set button of its ring), else a failing rule.
  struct TRequirement {
    TFormField* Field = nullptr;  // the field to complete
    bool Radio = false;
    TFormViewerLogic* Rule = nullptr;  // set for a failing rule
  };
  bool FindUnmetRequirement(TRequirement& requirement) const;

 private:
  TFormPage& PageFor(int side);
  void BuildFields(const QString& folder, const QString& name, const TLoadOptions& options);
  void BuildRules(const QString& folder, const QString& name);

  std::vector<std::unique_ptr<TFormPage>> pages_;
  std::vector<std::unique_ptr<TFormViewerLogic>> rules_;
  bool nameView_ = false;
};
