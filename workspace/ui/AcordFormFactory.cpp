/*
 * Lets code that knows only IAcordForm drive a TfrmAcord window. CreateAcordForm makes the window
 * under the factory's owner and wraps it, and the adapter forwards its calls to it. Field access
 * has an order: FindField comes first, and SetFieldValue and SetFieldReadOnly then act on the
 * window's found field.
 */
#include "workspace/ui/AcordFormFactory.h"

#include "output/forms/AcordWindow.h"
#include "output/forms/FormViewer.h"
#include "workspace/ModalDialog.h"

TAcordFormAdapter::TAcordFormAdapter(std::unique_ptr<TfrmAcord> window) : window_(std::move(window)) {}
// Defined here, where TfrmAcord is a complete type; unique_ptr needs that to delete the window.
TAcordFormAdapter::~TAcordFormAdapter() = default;

bool TAcordFormAdapter::FindField(const QString& name) { return window_->FindField(name); }

void TAcordFormAdapter::SetFieldValue(const QString& text) {
  // With no found field the call does nothing. The value goes through the viewer, not straight
  // into the field.
  if (TFormField* field = window_->FoundField()) window_->Viewer().SetValue(*field, text);
}

void TAcordFormAdapter::SetFieldReadOnly(bool readOnly) {
  if (TFormField* field = window_->FoundField()) field->ReadOnlyFlag = readOnly;
}

void TAcordFormAdapter::GetFieldValues(const QString& fileName) { window_->GetFieldValues(fileName); }
void TAcordFormAdapter::SetFieldValues(const QString& fileName) { window_->SetFieldValues(fileName); }
void TAcordFormAdapter::LoadForm(const QString& formsFolder, const QString& formName) {
  window_->LoadForm(formsFolder, formName);
}
void TAcordFormAdapter::SetButtonCaptions(const QString& first, const QString& second) {
  window_->SetButtonCaptions(first, second);
}
void TAcordFormAdapter::SetEditMode(bool editMode) { window_->SetEditMode(editMode); }
void TAcordFormAdapter::SetMagnification(int percent) { window_->SetMagnification(percent); }
int TAcordFormAdapter::GetMagnification() const { return window_->GetMagnification(); }
void TAcordFormAdapter::SetReadOnlysReceiveFocus(bool value) { window_->SetReadOnlysReceiveFocus(value); }
void TAcordFormAdapter::SetReadOnlysGetFormBackground(bool value) { window_->SetReadOnlysGetFormBackground(value); }
bool TAcordFormAdapter::Printed() const { return window_->Printed(); }

TModalResult TAcordFormAdapter::ShowModal() {
  // The leading :: picks the free function, which the member of the same name would hide. A result
  // other than Accepted becomes mrCancel.
  return ::ShowModal(*window_) == QDialog::Accepted ? TModalResult::mrOk : TModalResult::mrCancel;
}

std::unique_ptr<IAcordForm> TAcordFormFactory::CreateAcordForm(const QString& caption) {
  return std::make_unique<TAcordFormAdapter>(TfrmAcord::CreateWithCaption(owner_, caption));
}
