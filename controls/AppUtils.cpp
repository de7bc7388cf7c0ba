/*
 * Derives settings names from the program and its widgets, and keeps a form's placement in a
 * settings object. Placement strings go through WritePosStr and ReadPosStr, which keep an entry
 * per screen resolution beside a plain one. SaveFormPlacement writes the rectangle as left, top,
 * right and bottom; RestoreFormPlacement parses it with readFour, checks it against DPI and
 * screen, then applies it. The globals are read at each call, so set them before asking for a
 * default name.
 */
#include "controls/AppUtils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include "controls/IniObject.h"
#include "foundation/ApplicationFileName.h"
#include "controls/ScreenPlacement.h"

namespace kit {

std::function<QString()> OnGetDefaultIniName;
QString DefCompanyName;
bool RegUseAppTitle = false;

namespace {

// Only the last suffix is dropped: "my.tool.exe" gives "my.tool".
QString programBaseName() { return QFileInfo(ApplicationFilePath()).completeBaseName(); }

// Part of the stored key, for example "(1920x1080)"; with no primary screen it is "(0x0)".
// Changing this format orphans the entries already saved.
QString resolutionSuffix() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize size = screen ? screen->size() : QSize(0, 0);
  return QStringLiteral("(%1x%2)").arg(size.width()).arg(size.height());
}

int screenPixelsPerInch(const QWidget* form) { return form->logicalDpiX(); }

// Four comma-separated numbers; a word that is no number counts 0, a missing one keeps
// its default.
void readFour(const QString& text, int values[4]) {
  const QStringList words = text.split(QLatin1Char(','));
  // Words past the fourth are ignored. "10,,30" sets 10, 0 and 30 and leaves values[3] as the
  // caller filled it.
  for (int i = 0; i < 4 && i < words.size(); ++i) {
    bool ok = false;
    const int v = words.at(i).trimmed().toInt(&ok);
    values[i] = ok ? v : 0;
  }
}

}  // namespace

QString GetDefaultSection(const QObject* component) {
  if (!component) return QString();
  if (const auto* widget = qobject_cast<const QWidget*>(component)) {
    if (widget->isWindow()) return QString::fromLatin1(widget->metaObject()->className());
    // Joined without a separator, unlike the dotted form below: control "Grid" on a TMainForm
    // gives "TMainFormGrid".
    return QString::fromLatin1(widget->window()->metaObject()->className()) + widget->objectName();
  }
  // Climbs past non-widget owners to the nearest widget, then takes that widget's window, so an
  // object owned by a nested panel is still filed under the form's class.
  for (const QObject* owner = component->parent(); owner; owner = owner->parent()) {
    if (const auto* widget = qobject_cast<const QWidget*>(owner)) {
      return QStringLiteral("%1.%2").arg(QString::fromLatin1(widget->window()->metaObject()->className()),
                                          component->objectName());
    }
  }
  return QString();
}

QString GetDefaultIniName() {
  // An installed callback has the last word: even an empty answer is returned as it is.
  if (OnGetDefaultIniName) return OnGetDefaultIniName();
  return programBaseName() + QStringLiteral(".INI");
}

QString GetDefaultIniRegKey() {
  QString key = QStringLiteral("Software\\");
  if (!DefCompanyName.isEmpty()) key += DefCompanyName + QLatin1Char('\\');
  const QString title = QCoreApplication::applicationName();
  // An empty application name falls through to the program name, so the key does not end in a bare
  // backslash.
  if (RegUseAppTitle && !title.isEmpty())
    key += title;
  else
    key += programBaseName();
  return key;
}

QString IniReadString(const TIniObject* ini, const QString& section, const QString& ident, const QString& defaultValue) {
  return ini ? ini->ReadString(section, ident, defaultValue) : defaultValue;
}
void IniWriteString(TIniObject* ini, const QString& section, const QString& ident, const QString& value) {
  if (ini) ini->WriteString(section, ident, value);
}
int IniReadInteger(const TIniObject* ini, const QString& section, const QString& ident, int defaultValue) {
  return ini ? ini->ReadInteger(section, ident, defaultValue) : defaultValue;
}
void IniWriteInteger(TIniObject* ini, const QString& section, const QString& ident, int value) {
  if (ini) ini->WriteInteger(section, ident, value);
}
void IniEraseSection(TIniObject* ini, const QString& section) {
  if (ini) ini->EraseSection(section);
}

QString ReadPosStr(const TIniObject* ini, const QString& section, const QString& ident) {
  const QString value = IniReadString(ini, section, ident + resolutionSuffix(), QString());
  // An entry stored as empty text counts as missing, so the plain one is read instead.
  return value.isEmpty() ? IniReadString(ini, section, ident, QString()) : value;
}

// The plain entry holds the value written last at any resolution, which makes it the fallback for
// a resolution that has no entry of its own yet.
void WritePosStr(TIniObject* ini, const QString& section, const QString& ident, const QString& value) {
  IniWriteString(ini, section, ident + resolutionSuffix(), value);
  IniWriteString(ini, section, ident, value);
}

int WindowStateOfShowCmd(int showCmd, int defaultState) {
  switch (showCmd) {
    case 1: case 5: case 9: return Qt::WindowNoState;
    case 2: case 6: case 7: return Qt::WindowMinimized;
    case 3: return Qt::WindowMaximized;
    default: return defaultState;
  }
}

void SaveFormPlacement(QWidget* form, TIniObject* ini, const QString& section) {
  if (!form || !ini) return;
  int showCmd = 1;
  // Minimized is tested first, so it wins when a form reports both states.
  if (form->isMinimized())
    showCmd = 2;
  else if (form->isMaximized())
    showCmd = 3;
  // The normal geometry is the rectangle the window returns to from minimized or maximized; the
  // current geometry serves when Qt has none to give.
  QRect normal = form->normalGeometry();
  if (!normal.isValid()) normal = form->geometry();
  ini->WriteInteger(section, QStringLiteral("Flags"), 0);
  ini->WriteInteger(section, QStringLiteral("ShowCmd"), showCmd);
  ini->WriteInteger(section, QStringLiteral("PixelsPerInch"), screenPixelsPerInch(form));
  // Minimized and maximized positions are the window manager's: none of our own.
  WritePosStr(ini, section, QStringLiteral("MinMaxPos"), QStringLiteral("-1,-1,-1,-1"));
  // Right and bottom are left + width and top + height, one more than QRect::right() and bottom().
  // Left 100 and width 300 store 400, and restoring subtracts 400 - 100 to get 300 back.
  WritePosStr(ini, section, QStringLiteral("NormPos"),
              QStringLiteral("%1,%2,%3,%4")
                  .arg(normal.left())
                  .arg(normal.top())
                  .arg(normal.left() + normal.width())
                  .arg(normal.top() + normal.height()));
}

void RestoreFormPlacement(QWidget* form, const TIniObject* ini, const QString& section, bool restorePosition,
                          bool restoreState) {
  if (!form || !ini) return;
  if (restorePosition) {
    const QRect current = form->geometry();
    // Starts from the current edges, so a number missing from the stored text keeps the form's
    // present value.
    int norm[4] = {current.left(), current.top(), current.left() + current.width(), current.top() + current.height()};
    bool found = !ReadPosStr(ini, section, QStringLiteral("MinMaxPos")).isEmpty();
    const QString normPos = ReadPosStr(ini, section, QStringLiteral("NormPos"));
    if (!normPos.isEmpty()) {
      readFour(normPos, norm);
      found = true;
    }
    const int ppi = screenPixelsPerInch(form);
    // The current DPI is also the default, so settings without this entry pass the check; only a
    // stored, different value rejects the position.
    if (ini->ReadInteger(section, QStringLiteral("PixelsPerInch"), ppi) != ppi) found = false;
    if (found) {
      QRect rect(QPoint(norm[0], norm[1]), QSize(norm[2] - norm[0], norm[3] - norm[1]));
      // A form that cannot be resized keeps its size.
      if (form->minimumSize() == form->maximumSize()) rect.setSize(current.size());
      // Drops empty or inverted rectangles. Text without numbers, such as "a,b,c,d", parses to
      // four zeros and leaves a resizable form where it is.
      if (rect.width() > 0 && rect.height() > 0) {
        QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
        if (screen) AdjustRectToScreen(rect, screen->availableGeometry());
        form->setGeometry(rect);
      }
    }
  }
  if (restoreState) {
    // A missing entry reads as 0, which is no known show command and therefore gives the normal
    // state.
    const int state = WindowStateOfShowCmd(ini->ReadInteger(section, QStringLiteral("ShowCmd"), 0), Qt::WindowNoState);
    // Only the minimized and maximized bits are replaced; other state flags, such as full screen,
    // survive.
    form->setWindowState((form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                         Qt::WindowStates(state));
  }
  form->update();
}

}  // namespace kit
