#pragma once
// The embedded browser's option sets and option objects, with the names and defaults
// windows and scripts have always used. Members Chromium has no counterpart for are
// kept (stored files and callers name them) and take no effect.
#include <QSet>
#include <QString>
#include <QStringList>

enum class TDownloadControlOption {
  DownloadImages, DownloadVideos, DownloadBGSounds, DontExecuteScripts, DontExecuteJava,
  DontExecuteActiveX, DontDownloadActiveX, DownloadButDontDisplay, DontDownloadFrame,
  CheckPageResynchronize, DownloadAndIgnoreCache, DontDownloadBehaviors, SuppressedMetaCharset,
  DisableUrlIfEncodingUTF8, EnableUrlIfEncodingUTF8, ForceOfflineMode, DontPerformClientPull,
  DownloadInSilentMode, WorkOffline
};
using TDownloadControlOptions = QSet<TDownloadControlOption>;

enum class TUserInterfaceOption {
  DisableTextSelect, DisableHelpMenu, DontUse3DBorders, DontUseScrollBars,
  PostponeScriptUntilActive, ForceOpenNewWindow, Reserved_OFFSCREEN, ForceFlatScrollBars,
  InsertDivTagOnEditMode, ActivateUIOnlyOnDocClick, ConsultBeforeRetrievingBehavior,
  CheckFontSupportsCodePage, DisableSubmitUrlInUTF8, EnableSubmitUrlInUTF8,
  EnablesFormsAutoComplete, ForceSameWindowNavigation, EmableImeLocalLanguages, EnableThemes
};
using TUserInterfaceOptions = QSet<TUserInterfaceOption>;

enum class TScriptErrorAction { eaContinue, eaCancel, eaAskUser };
enum class TDragDropHandlingType { ddtMS, ddtMy, ddtCustom, ddtNo };

// Context-menu kinds; Chromium tells apart the default, image, control (editable),
// selected-text and link menus.
enum class TIEPopupMenu {
  rcmDefault, rcmImage, rcmControl, rcmTable, rcmSelText, rcmAnchor, rcmUnKnown,
  rcmImageArt, rcmImgDynSrc, rcmDebug, rcmAll
};
using TIEPopupMenus = QSet<TIEPopupMenu>;

enum class TIEPopupMenuItem {
  rcsBack, rcsForward, rcsSavePageBkg, rcsSetAsBkg, rcsCopyBkg, rcsSetAsDeskT, rcsSelectAll,
  rcsPaste, rcsCreateSC, rcsAddToFav, rcsEncoding, rcsRefresh, rcsViewSource, rcsProperties,
  rcsPrint, rcsOpenNWindow, rcsOpenLink
};
using TIEPopupMenuItems = QSet<TIEPopupMenuItem>;

enum class TUserAgentMode { uaDefault, uaInternal, uaRegistry };
enum class TPrintOrientationOption { poPortrait, poLandScape };

// Page margins in inches.
struct TMargins {
  double Left = 0.75;
  double Right = 0.75;
  double Top = 0.75;
  double Bottom = 0.75;
};

struct TPrintOptions {
  bool Enabled = false;
  TMargins Margins;
  QString Header;
  QStringList HTMLHeader;
  QString Footer;
  TPrintOrientationOption Orientation = TPrintOrientationOption::poPortrait;
};

// Taken once, when the browser suite starts: Chromium reads its proxy at start-up.
struct TProxySettings {
  bool AutoLoadProxy = false;
  int Port = 80;
  QString Password;
  QString Address;
  QString UserName;
  QString UserAgent;
  QString Bypass;
};

struct TDialogBoxes {
  bool DisableAll = false;
  bool ReplaceCaption = true;
  bool ReplaceIcon = true;
  QString NewCaption;
};

struct TDisableErrors {
  bool EnableDDE = true;
  bool fpExceptions = true;
  bool ScriptErrorsSuppressed = true;
};

struct TVisualEffects {
  int TextSize = 2;
  bool DisableSounds = false;
};

inline size_t qHash(TDownloadControlOption v, size_t seed = 0) { return ::qHash(int(v), seed); }
inline size_t qHash(TUserInterfaceOption v, size_t seed = 0) { return ::qHash(int(v), seed); }
inline size_t qHash(TIEPopupMenu v, size_t seed = 0) { return ::qHash(int(v), seed); }
inline size_t qHash(TIEPopupMenuItem v, size_t seed = 0) { return ::qHash(int(v), seed); }
