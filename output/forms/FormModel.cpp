/*
 * Builds a form's pages from its definition files and then applies values, focus moves and print
 * checks to the fields. Load adds graphics in drawing order, then links fields, then resolves the
 * rules against them. Pages own the graphics, fields among them; links, mirrors, rules and field
 * lists hold plain pointers that last only until Clear. Value changes go through SetValue, or
 * SetCircled for circles, which bring the mirrors along and report each change through
 * OnValueChange.
 */
#include "output/forms/FormModel.h"

#include <set>

#include "output/forms/FormArtwork.h"
#include "output/forms/FormFileError.h"
#include "output/forms/FormText.h"
#include "output/forms/LogicItems.h"

namespace {

const QString kMap = QStringLiteral("MAP:");

}  // namespace

TFormPage* TFormModel::Page(int n) const { return n >= 1 && n <= PageCount() ? pages_[size_t(n - 1)].get() : nullptr; }

TFormPage& TFormModel::PageFor(int side) {
  // A side below 1 goes to page 1. Side 3 on an empty model creates pages 1 to 3, so a skipped
  // side still has an empty page.
  const int n = qMax(1, side);
  while (PageCount() < n) pages_.push_back(std::make_unique<TFormPage>());
  return *pages_[size_t(n - 1)];
}

void TFormModel::Clear() {
  // Rules go first, because they point at fields that the pages own.
  rules_.clear();
  pages_.clear();
  nameView_ = false;
}

void TFormModel::Load(const QString& folder, const QString& name, const TLoadOptions& options) {
  Clear();
  try {
    // From here on the order of the blocks is the drawing order: separators lie lowest, then
    // images, user images, shades, boxes and texts, with the fields on top.
    if (options.LoadSeperators) {
      TSeperatorItems items(name);
      items.LoadFromFile(folder);
      for (int i = 0; i < items.Count(); ++i)
        PageFor(items[i].Side).Graphics.push_back(std::make_unique<TAcordFormSeperator>(items[i]));
    }
    {
      TImageItems items(name);
      items.LoadFromFile(folder);
      for (int i = 0; i < items.Count(); ++i)
        PageFor(items[i].Side).Graphics.push_back(
            std::make_unique<TAcordFormImage>(items[i].Rect, folder + items[i].FileName));
    }
    {
      TUserImageItems items(name);
      items.LoadFromFile(folder);
      std::vector<TAcordFormUserImage*> images;
      for (int i = 0; i < items.Count(); ++i) {
        auto image = std::make_unique<TAcordFormUserImage>(items[i], folder);
        images.push_back(image.get());
        PageFor(items[i].Side).Graphics.push_back(std::move(image));
      }
      // Runs after all images exist, so a mirror may stand before its target in the file.
      // "MAP:Logo" mirrors every image named "Logo"; case counts here, unlike in field names.
      for (TAcordFormUserImage* mirror : images) {
        if (!mirror->Name.contains(kMap)) continue;
        const QString target = mirror->Name.mid(4).trimmed();
        for (TAcordFormUserImage* named : images)
          if (named != mirror && named->Name.trimmed() == target) {
            named->MirrorImages.push_back(mirror);
            mirror->Picture = named->Picture;
          }
      }
    }
    {
      TShadeItems items(name);
      items.LoadFromFile(folder);
      for (int i = 0; i < items.Count(); ++i)
        PageFor(items[i].Side).Graphics.push_back(std::make_unique<TAcordFormShade>(items[i]));
    }
    {
      TBoxItems items(name);
      items.LoadFromFile(folder);
      for (int i = 0; i < items.Count(); ++i)
        PageFor(items[i].Side).Graphics.push_back(std::make_unique<TAcordFormBox>(items[i]));
    }
    {
      TTextItems items(name);
      items.LoadFromFile(folder);
      std::vector<TAcordFormText*> texts;
      for (int i = 0; i < items.Count(); ++i) {
        auto text = std::make_unique<TAcordFormText>(items[i]);
        int previous = -1;
        // Sequence numbers are translated to indexes, which also fit texts because it is filled in
        // the same order as items.
        if (items[i].Previous > 0 && items.FindSequence(items[i].Previous, previous))
          text->Previous = texts[size_t(previous)];
        // A continued text starts where another ends, so without one it has no position and the
        // whole load fails.
        if (items[i].Align == TTextAlign::Continued && !text->Previous)
          throw EFormFileError(FormCorruptMessage(QString()));
        texts.push_back(text.get());
        PageFor(items[i].Side).Graphics.push_back(std::move(text));
      }
    }
    BuildFields(folder, name, options);
    BuildRules(folder, name);
  } catch (...) {
    // Drops whatever was built before the failure, so a half-loaded form never shows.
    Clear();
    throw;
  }
}

void TFormModel::BuildFields(const QString& folder, const QString& name, const TLoadOptions& options) {
  TFieldItems items(name);
  items.LoadFromFile(folder);
  std::vector<TFormField*> fields;
  for (int i = 0; i < items.Count(); ++i) {
    auto field = std::make_unique<TFormField>(items[i]);
    field->Bold = options.BoldFields;
    field->Filled = options.FilledCheckboxes;
    fields.push_back(field.get());
    TFormPage& page = PageFor(items[i].Side);
    // The page's field list gets a plain pointer before ownership moves into Graphics.
    page.Fields.push_back(field.get());
    page.Graphics.push_back(std::move(field));
  }
  // Links and mirrors need a second pass, since a field can refer to one read after it. When field
  // numbers repeat, the first field with the number is linked.
  for (TFormField* field : fields) {
    for (TFormField* other : fields)
      if (other->FieldNumber == field->LinkedNumber) {
        field->Linked = other;
        break;
      }
    const QString upper = field->Name().toUpper();
    // A mirror gets no mirrors of its own, so mirroring is one step deep.
    if (upper.startsWith(kMap)) continue;
    // A field "Name" collects every field called "MAP:NAME" in any case. Those become read-only,
    // as their value comes from this field.
    for (TFormField* other : fields)
      if (other->Name().toUpper() == kMap + upper) {
        field->Mirrors.push_back(other);
        other->ReadOnlyFlag = true;
      }
  }
}

void TFormModel::BuildRules(const QString& folder, const QString& name) {
  TLogicItems items(name);
  items.LoadFromFile(folder);
  // Needs the fields in place, so it must run after BuildFields.
  const std::vector<TFormField*> fields = Fields();
  for (int i = 0; i < items.Count(); ++i) {
    auto rule = std::make_unique<TFormViewerLogic>();
    rule->Name = items[i].Name;
    rule->Kind = items[i].Kind;
    // A number that no field has is skipped, which can leave a rule with fewer fields than its
    // record lists.
    for (int number : items[i].Fields)
      for (TFormField* field : fields)
        if (field->FieldNumber == number) {
          rule->Fields.push_back(field);
          break;
        }
    rules_.push_back(std::move(rule));
  }
}

std::vector<TFormField*> TFormModel::Fields() const {
  std::vector<TFormField*> fields;
  for (const auto& page : pages_) fields.insert(fields.end(), page->Fields.begin(), page->Fields.end());
  return fields;
}

TFormField* TFormModel::FindField(const QString& name) const {
  const QString wanted = name.toUpper();
  for (const auto& page : pages_)
    for (TFormField* field : page->Fields)
      if (field->Name().toUpper() == wanted) return field;
  return nullptr;
}

int TFormModel::PageOf(const TFormField* field) const {
  for (int n = 1; n <= PageCount(); ++n)
    for (TFormField* candidate : pages_[size_t(n - 1)]->Fields)
      if (candidate == field) return n;
  return 0;
}

std::vector<TFormField*> TFormModel::Ring(const TFormField& field) {
  std::vector<TFormField*> ring;
  // The set ends a chain that loops without coming back to the start: from A, the links A, B, C, B
  // give B and C.
  std::set<const TFormField*> met{&field};
  for (TFormField* button = field.Linked; button && button != &field && met.insert(button).second;
       button = button->Linked)
    ring.push_back(button);
  return ring;
}

void TFormModel::SetValue(TFormField& field, const QString& text) {
  // In name view the text is stored as it is, without the rule for the field's kind and without
  // reaching the mirrors.
  if (field.NameView) {
    field.Value = text;
    if (OnValueChange) OnValueChange(field);
    return;
  }
  switch (field.Kind) {
    case TFieldKind::Text: field.Value = text; break;
    // Any text that is not empty sets the box, even "0" or a blank.
    case TFieldKind::CheckBox: field.Value = text.isEmpty() ? QString() : QStringLiteral("X"); break;
    case TFieldKind::Radio:
      if (text.isEmpty()) {
        field.Value.clear();
      } else if (field.Value.isEmpty()) {
        for (TFormField* button : Ring(field)) {
          // The walk ends at a mirror of this button, which takes this button's value below.
          if (std::find(field.Mirrors.begin(), field.Mirrors.end(), button) != field.Mirrors.end()) break;
          // The empty text takes the clearing branch, so this call does not walk the ring again,
          // but it does clear that button's mirrors and report them.
          SetValue(*button, QString());
        }
        field.Value = QStringLiteral("X");
      }
      break;
    // Text leaves a circle box unchanged; its state is set by SetCircled. The change is still
    // reported.
    case TFieldKind::Circle: break;
  }
  if (OnValueChange) OnValueChange(field);
  for (TFormField* mirror : field.Mirrors) {
    // Assigned directly, so the rule for the mirror's kind does not run and a mirrored radio
    // button does not clear its own ring.
    mirror->Value = field.Value;
    if (OnValueChange) OnValueChange(*mirror);
  }
}

void TFormModel::SetCircled(TFormField& field, bool circled) {
  field.Circled = circled;
  if (OnValueChange) OnValueChange(field);
  for (TFormField* mirror : field.Mirrors) {
    mirror->Circled = circled;
    if (OnValueChange) OnValueChange(*mirror);
  }
}

void TFormModel::SetNameView(bool on) {
  nameView_ = on;
  // The flag is copied to each field because SetValue tests the field's, not the model's.
  for (TFormField* field : Fields()) field->NameView = on;
}

bool TFormModel::InAtLeastOneRule(const TFormField& field) const {
  for (const auto& rule : rules_)
    if (rule->Kind == TFormViewerLogic::AtLeastOne &&
        std::find(rule->Fields.begin(), rule->Fields.end(), &field) != rule->Fields.end())
      return true;
  return false;
}

TFormField* TFormModel::FirstFocusableOn(int page, const TCanFocus& canFocus) const {
  if (TFormPage* p = Page(page))
    for (TFormField* field : p->Fields)
      if (canFocus(*field)) return field;
  return nullptr;
}

TFormField* TFormModel::LastFocusableOn(int page, const TCanFocus& canFocus) const {
  if (TFormPage* p = Page(page))
    for (auto it = p->Fields.rbegin(); it != p->Fields.rend(); ++it)
      if (canFocus(**it)) return *it;
  return nullptr;
}

TFormField* TFormModel::FindFocusable(const TFormField* from, int currentPage, bool forward, bool crossing,
                                      const TCanFocus& canFocus) const {
  // Starts at a page and index and walks field by field in one direction, moving to the
  // neighbouring page when a list runs out. It does not wrap round: past the first or last page
  // the result is null.
  int page = 0;
  int index = 0;
  int lastPage = 0;  // the page the search may not pass (non-crossing)
  const int step = forward ? 1 : -1;
  // A field that is on no page is treated like no field at all.
  if (from && (page = PageOf(from)) > 0) {
    const auto& fields = Page(page)->Fields;
    index = int(std::find(fields.begin(), fields.end(), from) - fields.begin()) + step;
    // Without crossing, the search may still enter the neighbouring page, but no further. Going
    // forward from a field on page 2, it looks through the rest of page 2 and all of page 3, then
    // gives up.
    lastPage = page + step;
  } else {
    // Without a field, forward starts at the top of the current page and backward at the end of
    // the page before it. Backward from page 1 therefore finds nothing.
    page = forward ? currentPage : currentPage - 1;
    if (!Page(page)) return nullptr;
    index = forward ? 0 : int(Page(page)->Fields.size()) - 1;
    lastPage = page;
  }
  while (TFormPage* p = Page(page)) {
    // An index already outside the list, as after the last field or on an empty page, skips
    // straight to the page step.
    for (; index >= 0 && index < int(p->Fields.size()); index += step)
      if (canFocus(*p->Fields[size_t(index)])) return p->Fields[size_t(index)];
    if (!crossing && page == lastPage) return nullptr;
    page += step;
    // Entering a page forward starts at its first field, entering it backward at its last.
    if (TFormPage* next = Page(page)) index = forward ? 0 : int(next->Fields.size()) - 1;
  }
  return nullptr;
}

bool TFormModel::FindUnmetRequirement(TRequirement& requirement) const {
  requirement = {};
  // All required fields come before any rule, so a failing rule is reported only when no required
  // field is missing.
  for (const auto& page : pages_)
    for (TFormField* field : page->Fields) {
      // Blanks alone do not count as a value.
      if (!field->Required || !field->Value.trimmed().isEmpty()) continue;
      if (field->Kind == TFieldKind::Radio) {
        bool met = field->Linked == field;  // a button linked to itself passes
        for (TFormField* button : Ring(*field))
          if (!button->Value.trimmed().isEmpty()) met = true;
        if (met) continue;
      }
      requirement.Field = field;
      requirement.Radio = field->Kind == TFieldKind::Radio;
      return true;
    }
  for (const auto& rule : rules_)
    if (!rule->Check()) {
      // Offending is read after Check has run on the same rule.
      requirement.Rule = rule.get();
      requirement.Field = rule->Offending;
      return true;
    }
  return false;
}
