#pragma once
// Per-line-of-business preferences kept in the profile file: the states the line is set up
// for and, per state, the active plans. Section and key names are formed from the line's
// name without blanks (for example "DwellingFire").
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform {
class IniFile;
}

class TLobSettings;

class TLobStateSettings {
 public:
  explicit TLobStateSettings(TLobSettings* owner) : Owner(owner) {}
  virtual ~TLobStateSettings() = default;

  TLobSettings* Owner;
  QStringList ActivePlans;
};

class TLobSettings {
 public:
  TLobSettings(quint8 rateType, QString iniName);
  virtual ~TLobSettings() = default;
  TLobSettings(const TLobSettings&) = delete;
  TLobSettings& operator=(const TLobSettings&) = delete;

  // Reads an in-memory copy of the file; a missing file or key gives the defaults.
  void Load();
  // Writes the file in one piece; raises EApplicationInformationError when it cannot.
  void Save();
  virtual void ReadSettings(const platform::IniFile& ini);
  virtual void WriteSettings(platform::IniFile& ini) const;
  // Copies RateType and IniName (the state list stays).
  virtual void Assign(const TLobSettings& source);

  // The settings of a state, created (and listed) when the state has none yet.
  TLobStateSettings& GetStateSettings(const QString& state);

  // The state abbreviations, in order.
  QStringList StateList() const;
  // Replaces the list of states; the settings of states no longer listed are dropped.
  void SetStateList(const QStringList& states);

  quint8 RateType() const { return rateType_; }
  const QString& IniName() const { return iniName_; }
  // The line's name without blanks, as used in section and key names.
  QString SectionName() const;

 protected:
  // The class of the per-state objects.
  virtual std::unique_ptr<TLobStateSettings> CreateStateSettings();

 private:
  struct StateEntry {
    QString state;
    std::unique_ptr<TLobStateSettings> settings;
  };
  std::vector<StateEntry> stateList_;
  quint8 rateType_;
  QString iniName_;
};

class TBusinessownersSettings : public TLobSettings {
 public:
  using TLobSettings::TLobSettings;
};

// The framework's comma text of a string list: items joined by ",", an item holding blanks,
// control characters, commas or quotes written in double quotes (quotes doubled inside).
QString ToCommaText(const QStringList& items);
// Reads comma text back: blanks and commas separate items outside quotes.
QStringList FromCommaText(const QString& text);
