/*
 * A window hook on the form starts the work: Show sets the section name and size limits and
 * restores once, and an accepted Close saves. The destructor saves when no save was completed
 * before. Each save or restore opens its own settings object through IniScope, and the links and
 * callbacks run while it is open. An active placement that was never restored does not save, so a
 * form that was never shown cannot overwrite its stored settings.
 */
#include "controls/FormPlacement.h"

#include <QEvent>
#include <QWidget>

#include "controls/AppUtils.h"
#include "controls/IniLink.h"
#include "controls/KitWindowHook.h"
#include "foundation/QuietClose.h"

TFormPlacement::TFormPlacement(QWidget* form) : QObject(form), form_(form) {
  hook_ = new TKitWindowHook(this);
  hook_->BeforeMessage = [this](TKitWindowHook&, QEvent* e, bool&) {
    if (e->type() != QEvent::Show) return;
    formSection_ = kit::GetDefaultSection(form_);
    ApplySizeLimits();
    // Only the first show restores; a form hidden and shown again stays where the user left it.
    if (active_ && !restored_) RestoreFormPlacement();
  };
  hook_->AfterMessage = [this](TKitWindowHook&, QEvent* e, bool&) {
    // Saved only when the form really closes (its own handler may refuse).
    if (e->type() == QEvent::Close && e->isAccepted() && active_) SaveFormPlacement();
  };
  hook_->AfterEvents = {QEvent::Close};
  hook_->SetWinControl(form);
  formSection_ = kit::GetDefaultSection(form);
}

TFormPlacement::~TFormPlacement() {
  // The form is being destroyed without having closed: keep where it was.
  // The form is our parent; a guarded pointer to it may already read null here.
  if (!form_) form_ = qobject_cast<QWidget*>(parent());
  if (form_ && active_ && !saved_) {
    destroying_ = true;
    CloseQuietly(QStringLiteral("FormPlacement - Save - ") + form_->objectName(), [this] { SaveFormPlacement(); });
  }
  // A link can outlive the placement, so its pointer back is cleared here.
  for (TIniLink* link : QList<TIniLink*>(links_)) link->placement_ = nullptr;
}

void TFormPlacement::SetMinMaxInfo(const TWinMinMaxInfo& value) {
  minMaxInfo_ = value;
  ApplySizeLimits();
}

void TFormPlacement::SetPreventResize(bool value) {
  if (value == preventResize_) return;
  preventResize_ = value;
  // setFixedSize set both limits to one size. They are opened fully first, and ApplySizeLimits
  // then puts any MinMaxInfo limits back.
  if (!value && form_) {
    form_->setMinimumSize(0, 0);
    form_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  ApplySizeLimits();
}

void TFormPlacement::ApplySizeLimits() {
  if (!form_) return;
  if (preventResize_) {
    // Before the form is first shown its size may still change, so it is not frozen yet; the Show
    // hook calls this again.
    if (form_->isVisible() || form_->testAttribute(Qt::WA_WState_ExplicitShowHide)) form_->setFixedSize(form_->size());
    return;
  }
  if (minMaxInfo_.DefaultMinMaxInfo()) return;
  form_->setMinimumSize(minMaxInfo_.MinTrackWidth, minMaxInfo_.MinTrackHeight);
  // A maximum of 0 means unlimited: MinTrackWidth 200 with MaxTrackWidth 0 allows any width from
  // 200 up.
  form_->setMaximumSize(minMaxInfo_.MaxTrackWidth ? minMaxInfo_.MaxTrackWidth : QWIDGETSIZE_MAX,
                        minMaxInfo_.MaxTrackHeight ? minMaxInfo_.MaxTrackHeight : QWIDGETSIZE_MAX);
}

QString TFormPlacement::SectionName() const {
  // A form being destroyed no longer knows its own class: the name kept from its life.
  return iniSection_.isEmpty() ? formSection_ : iniSection_;
}

std::unique_ptr<TIniObject> TFormPlacement::OpenIni() const {
  // With the registry in use, iniFileName_ holds the key instead of a file name.
  if (useRegistry_)
    return TIniObject::OpenRegistry(registryRoot_, iniFileName_.isEmpty() ? kit::GetDefaultIniRegKey() : iniFileName_);
  return TIniObject::OpenIniFile(iniFileName_.isEmpty() ? kit::GetDefaultIniName() : iniFileName_);
}

// The settings object stays open (for the links) while the scope lives.
struct TFormPlacement::IniScope {
  // Scopes must not nest: the end of an inner one empties ini_ for the outer, so load and save
  // handlers must not start another save or restore.
  TFormPlacement& placement;
  explicit IniScope(TFormPlacement& p) : placement(p) { placement.ini_ = placement.OpenIni(); }
  ~IniScope() { placement.ini_.reset(); }
};

void TFormPlacement::RestoreFormPlacement() {
  if (!form_) return;
  // Set before the version test, so that settings too old to restore can still be replaced by the
  // next save.
  restored_ = true;
  const IniScope open(*this);
  const QString section = SectionName();
  if (ini_->ReadInteger(section, QStringLiteral("FormVersion"), 0) < version_) return;
  kit::RestoreFormPlacement(form_, ini_.get(), section, options_ & fpPosition, options_ & fpState);
  // The loop walks a copy, so a handler may add or remove links without disturbing it.
  for (TIniLink* link : QList<TIniLink*>(links_))
    if (link->OnLoad) link->OnLoad();
  if (OnRestorePlacement) OnRestorePlacement();
  if (options_ & fpActiveControl) {
    const QString name = ini_->ReadString(section, QStringLiteral("ActiveControl"), QString());
    if (!name.isEmpty()) {
      QWidget* control = form_->findChild<QWidget*>(name);
      if (control && control->isEnabled() && control->focusPolicy() != Qt::NoFocus) control->setFocus();
    }
  }
}

void TFormPlacement::SaveFormPlacement() {
  if (!form_ || (active_ && !restored_)) return;
  Save();
}

void TFormPlacement::Save() {
  const IniScope open(*this);
  const QString section = SectionName();
  ini_->WriteInteger(section, QStringLiteral("FormVersion"), version_);
  if (options_ & (fpState | fpPosition)) {
    kit::SaveFormPlacement(form_, ini_.get(), section);
    // True only when the save comes from the destructor, that is, when the form went away without
    // closing.
    ini_->WriteBool(section, QStringLiteral("Visible"), destroying_);
  }
  if ((options_ & fpActiveControl) && form_->focusWidget() && !form_->focusWidget()->objectName().isEmpty())
    ini_->WriteString(section, QStringLiteral("ActiveControl"), form_->focusWidget()->objectName());
  for (TIniLink* link : QList<TIniLink*>(links_))
    if (link->OnSave) link->OnSave();
  if (OnSavePlacement) OnSavePlacement();
  ini_->Close();
  // Set last: a save cut short by an exception leaves it false, and the destructor tries again.
  saved_ = true;
}
