/*
 * Keeps the states of a line of business with their active plans, and turns both lists into comma
 * text for the profile file and back. Load and Save each open an in-memory ini and hand it to the
 * virtual ReadSettings or WriteSettings, so a derived class adds its own keys in the same pass.
 * The state list is read first, since each state's name forms the section holding its plans.
 * Per-state objects are created on demand, so an entry may have none.
 */
#include "foundation/LobSettings.h"

#include "foundation/AgencyInformationStorage.h"
#include "foundation/LookupTables.h"
#include "platform/IniFile.h"

#include <iterator>

namespace {

bool isBlankOrControl(QChar c) { return c.unicode() <= ' '; }

}  // namespace

QString ToCommaText(const QStringList& items) {
  // Joined plainly, one empty item would give empty text, which reads back as no items; the quotes
  // keep the two apart.
  if (items.size() == 1 && items.front().isEmpty()) return QStringLiteral("\"\"");
  QStringList parts;
  for (const QString& item : items) {
    bool quote = false;
    for (const QChar c : item)
      if (isBlankOrControl(c) || c == QLatin1Char('"') || c == QLatin1Char(',')) quote = true;
    if (quote) {
      QString doubled = item;
      doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
      parts << QLatin1Char('"') + doubled + QLatin1Char('"');
    } else {
      parts << item;
    }
  }
  return parts.join(QLatin1Char(','));
}

// For example, a,"b c", gives three items: a, then b c with its blank kept, then an empty one from
// the final comma.
QStringList FromCommaText(const QString& text) {
  QStringList items;
  const qsizetype n = text.size();
  qsizetype i = 0;
  const auto skipBlanks = [&] {
    while (i < n && isBlankOrControl(text[i]) && text[i] != QChar(0)) ++i;
  };
  skipBlanks();
  while (i < n) {
    QString item;
    if (text[i] == QLatin1Char('"')) {
      ++i;
      while (i < n) {
        if (text[i] == QLatin1Char('"')) {
          // A doubled quote inside quotes stands for one quote character; a single one ends the
          // item.
          if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
            item += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
      // Anything glued to the closing quote belongs to no item.
      while (i < n && !isBlankOrControl(text[i]) && text[i] != QLatin1Char(',')) ++i;
    } else {
      const qsizetype start = i;
      while (i < n && !isBlankOrControl(text[i]) && text[i] != QLatin1Char(',')) ++i;
      item = text.mid(start, i - start);
    }
    items << item;
    skipBlanks();
    if (i < n && text[i] == QLatin1Char(',')) {
      ++i;
      if (i == n) items << QString();  // a final comma ends with an empty item
      skipBlanks();
    }
  }
  return items;
}

TLobSettings::TLobSettings(quint8 rateType, QString iniName) : rateType_(rateType), iniName_(std::move(iniName)) {}

QString TLobSettings::SectionName() const { return LobName(rateType_).remove(QLatin1Char(' ')); }

void TLobSettings::Load() {
  const platform::MemIniFile ini(iniName_);
  ReadSettings(ini);
}

void TLobSettings::Save() {
  platform::MemIniFile ini(iniName_);
  WriteSettings(ini);
  SaveIniOrRaise(ini, QStringLiteral("the %1 settings").arg(LobName(rateType_)));
}

std::unique_ptr<TLobStateSettings> TLobSettings::CreateStateSettings() {
  return std::make_unique<TLobStateSettings>(this);
}

// Matching ignores case, so "ma" finds an entry listed as "MA". The reference survives growth of
// the list, because entries hold their settings by pointer, but not a SetStateList call that drops
// the state.
TLobStateSettings& TLobSettings::GetStateSettings(const QString& state) {
  for (StateEntry& entry : stateList_) {
    if (entry.state.compare(state, Qt::CaseInsensitive) == 0) {
      if (!entry.settings) entry.settings = CreateStateSettings();
      return *entry.settings;
    }
  }
  stateList_.push_back({state, CreateStateSettings()});
  return *stateList_.back().settings;
}

QStringList TLobSettings::StateList() const {
  QStringList states;
  for (const StateEntry& entry : stateList_) states << entry.state;
  return states;
}

void TLobSettings::SetStateList(const QStringList& states) {
  std::vector<StateEntry> kept;
  for (const QString& state : states) {
    std::unique_ptr<TLobStateSettings> settings;
    // Moving empties the old entry, so a state named twice gets its settings only at the first
    // mention; a new state has none until GetStateSettings creates them.
    for (StateEntry& old : stateList_)
      if (old.settings && old.state.compare(state, Qt::CaseInsensitive) == 0) settings = std::move(old.settings);
    kept.push_back({state, std::move(settings)});
  }
  stateList_ = std::move(kept);
}

void TLobSettings::ReadSettings(const platform::IniFile& ini) {
  const QString name = SectionName();
  SetStateList(FromCommaText(ini.ReadString(QStringLiteral("Preferences"), name + QStringLiteral("StateSettings"),
                                            QString()).trimmed()));
  // With the section name DwellingFire and the state MA, the plans come from section
  // Preferences_DwellingFire_MA.
  for (const QString& state : StateList())
    GetStateSettings(state).ActivePlans = FromCommaText(ini.ReadString(
        QStringLiteral("Preferences_") + name + QLatin1Char('_') + state, QStringLiteral("ActivePlans"), QString()));
}

void TLobSettings::WriteSettings(platform::IniFile& ini) const {
  const QString name = SectionName();
  ini.WriteString(QStringLiteral("Preferences"), name + QStringLiteral("StateSettings"),
                  platform::protectQuotes(ToCommaText(StateList())));
  for (const StateEntry& entry : stateList_) {
    // A state whose settings were never created is written with an empty plan list.
    const QStringList plans = entry.settings ? entry.settings->ActivePlans : QStringList();
    ini.WriteString(QStringLiteral("Preferences_") + name + QLatin1Char('_') + entry.state,
                    QStringLiteral("ActivePlans"), platform::protectQuotes(ToCommaText(plans)));
  }
}

// Later loads and saves use the source's file and rate type, while this object keeps its own
// states.
void TLobSettings::Assign(const TLobSettings& source) {
  rateType_ = source.rateType_;
  iniName_ = source.iniName_;
}
