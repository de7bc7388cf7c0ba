/*
 * Keeps the code that fills forms apart from the window that shows them: the factory returns an
 * owning interface pointer, and the adapter behind it holds the window.
 */
#pragma once
// The quote's form window (IAcordForm) over TfrmAcord, and the factory the quotes use.
#include <functional>
#include <memory>

#include "rating/PrintServices.h"

class QWidget;
class TfrmAcord;

class TAcordFormAdapter : public IAcordForm {
 public:
  explicit TAcordFormAdapter(std::unique_ptr<TfrmAcord> window);
  ~TAcordFormAdapter() override;

  bool FindField(const QString& name) override;
  void SetFieldValue(const QString& text) override;
  void SetFieldReadOnly(bool readOnly) override;
  void GetFieldValues(const QString& fileName) override;
  void SetFieldValues(const QString& fileName) override;
  void LoadForm(const QString& formsFolder, const QString& formName) override;
  void SetButtonCaptions(const QString& first, const QString& second) override;
  void SetEditMode(bool editMode) override;
  void SetMagnification(int percent) override;
  int GetMagnification() const override;
  void SetReadOnlysReceiveFocus(bool value) override;
  void SetReadOnlysGetFormBackground(bool value) override;
  bool Printed() const override;
  TModalResult ShowModal() override;

  // The reference is good only as long as the adapter lives.
  TfrmAcord& Window() const { return *window_; }

 private:
  std::unique_ptr<TfrmAcord> window_;
};

class TAcordFormFactory : public IAcordFormFactory {
 public:
  // The owner is passed on to the windows created later, so it must still exist at each
  // CreateAcordForm call. With the default null they are made without an owner.
  explicit TAcordFormFactory(QWidget* owner = nullptr) : owner_(owner) {}
  std::unique_ptr<IAcordForm> CreateAcordForm(const QString& caption) override;

 private:
  QWidget* owner_;
};
