#pragma once
// The browser control that windows embed and that answers the browser's questions about
// how to behave: context menus, accelerator keys, drops, zoom, script errors, new windows,
// navigation and the page's own moves and sizes of its window, each from its options or
// through a signal the owning window may answer.
// It shows a THostedBrowserPage of its own profile (an off-the-record one unless a
// profile is handed in) and carries the page's script bridge.
#include <QPointer>
#include <QWebEngineView>
#include <deque>

#include "web/browser/BrowserOptions.h"

class QKeyEvent;
class QMenu;
class QWebEngineProfile;
class QWebEngineContextMenuRequest;
class TBrowserBridge;
class THostedBrowserPage;

// The page's own dialog boxes.
enum class TPageDialogKind { Alert, Confirm, Prompt };

class TCustomHostedBrowser : public QWebEngineView {
  Q_OBJECT
 public:
  // The document's ready state as the platform numbered it.
  enum TReadyState { READYSTATE_UNINITIALIZED = 0, READYSTATE_LOADING = 1, READYSTATE_COMPLETE = 4 };

  explicit TCustomHostedBrowser(QWidget* parent = nullptr, QWebEngineProfile* profile = nullptr);
  ~TCustomHostedBrowser() override;

  QWebEngineProfile* Profile() const { return profile_; }
  THostedBrowserPage* Page() const { return page_; }
  TBrowserBridge& Bridge() const;

  // Starts loading the address.
  void Navigate(const QString& address);
  // 1 from the start of a load of the top document, 4 when it has ended, failed or not.
  int ReadyState() const { return readyState_; }
  bool LastLoadSucceeded() const { return lastLoadOk_; }
  // Clears the session's cookies, cache and visited links: the next page starts without
  // the previous session's state.
  void EndSession();

  TDownloadControlOptions DownloadOptions() const { return downloadOptions_; }
  void SetDownloadOptions(const TDownloadControlOptions& options);
  TUserInterfaceOptions UserInterfaceOptions() const { return userInterfaceOptions_; }
  void SetUserInterfaceOptions(const TUserInterfaceOptions& options);
  int ZoomPercent() const { return zoomPercent_; }
  // Clamped into the optical zoom's range (25 to 500).
  void SetZoomPercent(int percent);
  // The text size, from 0 (smallest) through 2 (medium) to 4 (largest), clamped into that
  // range; Chromium has no zoom of text alone, so the page is zoomed by the size's share.
  int TextSize() const { return textSize_; }
  void SetTextSize(int size);
  // The page's moves and sizes of its window (window.moveTo, resizeBy and the like) move
  // and size the window the control sits in; without it they are only reported.
  bool FloatingHosting = false;
  TScriptErrorAction ScriptErrorAction = TScriptErrorAction::eaContinue;
  TDragDropHandlingType DropHandlingType() const { return dropHandling_; }
  void SetDropHandlingType(TDragDropHandlingType type);
  TIEPopupMenus DisabledPopupMenus;
  TIEPopupMenuItems DisabledPopupMenuItems;
  // Shown instead of the browser's menu for a disabled menu kind (not owned).
  QPointer<QMenu> PopupMenu;
  bool DesignMode() const { return designMode_; }
  void SetDesignMode(bool on);

  // The kind of menu Chromium asks for.
  static TIEPopupMenu MenuKind(const QWebEngineContextMenuRequest& request);

  // Called by the page (not meant for others).
  bool PageNavigationRequest(const QUrl& url, int type, bool isMainFrame);
  QWebEnginePage* PageNewWindow(int type);
  bool PageDialog(TPageDialogKind kind, const QString& message, const QString& defaultValue, QString* result);
  void PageScriptError(int line, const QString& message, const QString& source);

 signals:
  // The top document (after its frames) or a frame has finished loading.
  void DocumentComplete(bool topDocument, const QString& frameName, const QUrl& url);
  // Before every navigation, of the top document and of each frame; *cancel stops it.
  void BeforeNavigate2(const QUrl& url, bool topDocument, int navigationType, bool* cancel);
  // The page asks for a new window: the handler may give a browser of the same profile
  // in *target, or cancel; with neither the window is not opened.
  void NewWindow2(TCustomHostedBrowser** target, bool* cancel);
  // Each key pressed in the page; *handled keeps it from the page.
  void TranslateAccelerator(QKeyEvent* event, bool* handled);
  void ShowContextMenu(TIEPopupMenu kind, const QPoint& globalPosition, bool* handled);
  void FilterPopupMenu(QMenu* menu);
  void ZoomPercentChange(int percent);
  // The page moved or sized its window: the position or the size it asked for, in screen
  // pixels, whether it asked by absolute values or by offsets.
  void Move(int x, int y);
  void Resize(int width, int height);
  void ScriptError(int line, const QString& message, const QString& address, TScriptErrorAction* action);
  // A page dialog is about to be answered, under the caption the browser gives it;
  // *handled and *answer replace the answer.
  void ShowDialog(TPageDialogKind kind, const QString& message, const QString& caption, bool* handled, bool* answer);
  // A download the page starts; refused unless a handler clears *cancel.
  void FileDownload(const QUrl& url, bool* cancel);
  void DragEnter(QDropEvent* event);
  void DragOver2(QDropEvent* event);
  void DropEvent(QDropEvent* event);
  void DragLeave();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // Settings follow the option sets.
  void ApplyOptions();
  // The focus proxy whose events the control sees first (Chromium's input widget).
  QWidget* HookedProxy() const { return hookedProxy_; }
  // The caption of a page dialog.
  virtual QString PageDialogCaption(TPageDialogKind kind) const;
  // The answer to a page dialog no ShowDialog handler answered: an alert is shown and a
  // confirmation asked through the interaction seam; a prompt is cancelled.
  virtual bool AnswerPageDialog(TPageDialogKind kind, const QString& message, const QString& defaultValue,
                                QString* result);

 private:
  void HookFocusProxy();
  bool FilterDrop(QEvent* event);
  void ApplyZoom();
  void PageGeometryRequest(const QRect& geometry);
  // Emits DocumentComplete, one report at a time: a report that comes while a handler is
  // still at work (waiting on the page in a local event loop) waits for it to return.
  void ReportComplete(bool topDocument, const QString& frameName, const QUrl& url);

  struct TCompleteReport {
    bool Top;
    QString Name;
    QUrl Url;
  };
  std::deque<TCompleteReport> pendingReports_;
  bool reporting_ = false;
  QWebEngineProfile* profile_;
  bool ownsProfile_;
  THostedBrowserPage* page_;
  QPointer<QWidget> hookedProxy_;
  int readyState_ = READYSTATE_UNINITIALIZED;
  bool lastLoadOk_ = false;
  TDownloadControlOptions downloadOptions_{TDownloadControlOption::DownloadImages, TDownloadControlOption::DownloadVideos,
                                           TDownloadControlOption::DownloadBGSounds};
  TUserInterfaceOptions userInterfaceOptions_{TUserInterfaceOption::EnablesFormsAutoComplete,
                                              TUserInterfaceOption::EnableThemes};
  int zoomPercent_ = 100;
  int textSize_ = 2;
  TDragDropHandlingType dropHandling_ = TDragDropHandlingType::ddtMS;
  bool designMode_ = false;
};
