#pragma once
// Settings that are loaded from and saved to a file as a whole.

class TAppSettings {
 public:
  virtual ~TAppSettings() = default;
  virtual void Load() = 0;
  virtual void Save() = 0;
};
