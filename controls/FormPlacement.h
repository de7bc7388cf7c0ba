#pragma once
// Saves its form's placement and state when the form closes (or is destroyed unsaved)
// and restores them when it is shown; keeps minimum and maximum sizes or a fixed size;
// lets linked components keep their settings in the same storage. Storage is the INI
// file IniFileName (default: the program's, in the Windows folder) or, with UseRegistry,
// the registry stand-in under RegistryRoot; the section is IniSection (default: the form's
// class name).
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <functional>
#include <memory>

#include "controls/IniObject.h"

class QWidget;
class TIniLink;
class TKitWindowHook;

enum TPlacementOption { fpState = 1, fpPosition = 2, fpActiveControl = 4 };

// Each value 0 means not set. Tracking sizes are the form's minimum and maximum sizes;
// maximized position and size are the window manager's.
struct TWinMinMaxInfo {
  int MaxPosLeft = 0;
  int MaxPosTop = 0;
  int MaxSizeHeight = 0;
  int MaxSizeWidth = 0;
  int MaxTrackHeight = 0;
  int MaxTrackWidth = 0;
  int MinTrackHeight = 0;
  int MinTrackWidth = 0;
  bool DefaultMinMaxInfo() const {
    return !(MaxPosLeft || MaxPosTop || MaxSizeHeight || MaxSizeWidth || MaxTrackHeight || MaxTrackWidth ||
             MinTrackHeight || MinTrackWidth);
  }
};

class TFormPlacement : public QObject {
  Q_OBJECT

 public:
  // Watches the form from now on (its show, close and destruction).
  explicit TFormPlacement(QWidget* form);
  ~TFormPlacement() override;

  QWidget* Form() const { return form_; }
  bool Active() const { return active_; }
  void SetActive(bool value) { active_ = value; }
  QString IniFileName() const { return iniFileName_; }
  void SetIniFileName(const QString& value) { iniFileName_ = value; }
  QString IniSection() const { return iniSection_; }
  void SetIniSection(const QString& value) { iniSection_ = value; }
  const TWinMinMaxInfo& MinMaxInfo() const { return minMaxInfo_; }
  void SetMinMaxInfo(const TWinMinMaxInfo& value);
  // A set of TPlacementOption.
  int Options() const { return options_; }
  void SetOptions(int value) { options_ = value; }
  bool PreventResize() const { return preventResize_; }
  void SetPreventResize(bool value);
  TPlacementRegRoot RegistryRoot() const { return registryRoot_; }
  void SetRegistryRoot(TPlacementRegRoot value) { registryRoot_ = value; }
  bool UseRegistry() const { return useRegistry_; }
  void SetUseRegistry(bool value) { useRegistry_ = value; }
  int Version() const { return version_; }
  void SetVersion(int value) { version_ = value; }

  // The settings object while one is open (during a save or restore).
  TIniObject* IniObject() const { return ini_.get(); }
  // IniSection, or the form's default section.
  QString SectionName() const;
  bool Restored() const { return restored_; }

  // Restores when the stored "FormVersion" is at least Version.
  void RestoreFormPlacement();
  // Skipped while active but never restored.
  void SaveFormPlacement();

  std::function<void()> OnSavePlacement;
  std::function<void()> OnRestorePlacement;

 private:
  friend class TIniLink;
  void AddLink(TIniLink* link) { links_.append(link); }
  void RemoveLink(TIniLink* link) { links_.removeAll(link); }
  struct IniScope;
  std::unique_ptr<TIniObject> OpenIni() const;
  void ApplySizeLimits();
  void Save();

  QPointer<QWidget> form_;
  TKitWindowHook* hook_ = nullptr;
  bool active_ = true;
  QString iniFileName_;
  QString iniSection_;
  QString formSection_;
  TWinMinMaxInfo minMaxInfo_;
  int options_ = fpState | fpPosition;
  bool preventResize_ = false;
  TPlacementRegRoot registryRoot_ = TPlacementRegRoot::prCurrentUser;
  bool useRegistry_ = false;
  int version_ = 0;
  std::unique_ptr<TIniObject> ini_;
  QList<TIniLink*> links_;
  bool restored_ = false;
  bool saved_ = false;
  bool destroying_ = false;
};
