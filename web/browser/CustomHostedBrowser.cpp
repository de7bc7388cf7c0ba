/*
 * Shows a Chromium page in a Qt widget and turns what the page does into this control's signals.
 * Finished documents and frames pass through one queue, so DocumentComplete handlers run one after
 * another. The page's requests for navigation, windows, dialogs and geometry arrive in the Page
 * methods, which emit signals and turn the handlers' answers into a reply. Option setters store
 * their value and apply it to the page's settings or zoom. Key and drop events are caught by a
 * filter on the view's focus proxy, which must be hooked again when that widget changes.
 */
#include "web/browser/CustomHostedBrowser.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <algorithm>

#include "foundation/EventGuard.h"
#include "web/browser/BrowserBridge.h"
#include "web/browser/HostedBrowserPage.h"

namespace {

constexpr int kMinZoomPercent = 25;
constexpr int kMaxZoomPercent = 500;
// The text sizes' shares of the medium size: 8, 10, 12, 14 and 16 points against 12.
constexpr double kTextSizeFactor[] = {8.0 / 12, 10.0 / 12, 1.0, 14.0 / 12, 16.0 / 12};
// The last index of kTextSizeFactor; the two must change together.
constexpr int kMaxTextSize = 4;
// Chromium's zoom range.
constexpr double kMinZoomFactor = 0.25;
constexpr double kMaxZoomFactor = 5.0;

// The standard menu's entries the item set names.
QWebEnginePage::WebAction ActionOf(TIEPopupMenuItem item) {
  switch (item) {
    case TIEPopupMenuItem::rcsBack: return QWebEnginePage::Back;
    case TIEPopupMenuItem::rcsForward: return QWebEnginePage::Forward;
    case TIEPopupMenuItem::rcsRefresh: return QWebEnginePage::Reload;
    case TIEPopupMenuItem::rcsSelectAll: return QWebEnginePage::SelectAll;
    case TIEPopupMenuItem::rcsPaste: return QWebEnginePage::Paste;
    case TIEPopupMenuItem::rcsViewSource: return QWebEnginePage::ViewSource;
    case TIEPopupMenuItem::rcsSavePageBkg: return QWebEnginePage::SavePage;
    case TIEPopupMenuItem::rcsOpenNWindow: return QWebEnginePage::OpenLinkInNewWindow;
    case TIEPopupMenuItem::rcsOpenLink: return QWebEnginePage::OpenLinkInThisWindow;
    // Items without a counterpart in the standard menu; contextMenuEvent passes over them.
    default: return QWebEnginePage::NoWebAction;
  }
}

}  // namespace

// Without a profile the browser makes its own, which has no storage name and so keeps its data off
// the disk. ownsProfile_ records this, and it decides who handles downloads, sets the cache type
// and deletes the profile.
TCustomHostedBrowser::TCustomHostedBrowser(QWidget* parent, QWebEngineProfile* profile)
    : QWebEngineView(parent), profile_(profile ? profile : new QWebEngineProfile()), ownsProfile_(profile == nullptr) {
  page_ = new THostedBrowserPage(profile_, this);
  setPage(page_);
  connect(page_, &QWebEnginePage::loadStarted, this, [this] {
    // Set before the bridge is told, because that emits NavigationNoted and can end a wait whose
    // caller then looks at the state.
    readyState_ = READYSTATE_LOADING;
    Bridge().NoteLoadStarted();
    HookFocusProxy();
  });
  connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    // A failed load is complete as well; lastLoadOk_ tells the two apart.
    readyState_ = READYSTATE_COMPLETE;
    lastLoadOk_ = ok;
    HookFocusProxy();
    ReportComplete(true, QString(), page_->url());
  });
  // A frame's report arrives inside the page's console message, where the page cannot yet
  // answer a query; queued, the report's handlers may ask the page whatever they need.
  connect(
      &Bridge(), &TBrowserBridge::FrameReport, this,
      [this](const QString& kind, const QString& name, const QUrl& url, bool top) {
        // The top document is left out here because loadFinished already reports it.
        if (!top && kind == QLatin1String("load")) ReportComplete(false, name, url);
      },
      Qt::QueuedConnection);
  connect(page_, &QWebEnginePage::geometryChangeRequested, this,
          [this](const QRect& geometry) { GuardEvent([&] { PageGeometryRequest(geometry); }); });
  // A shared profile sends its signal to whoever is connected, so several browsers on it would
  // each answer the same download. Such a profile's downloads are left to its owner.
  if (ownsProfile_) {
    connect(profile_, &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* download) {
      // Downloads are refused unless a FileDownload handler clears the flag.
      bool cancel = true;
      emit FileDownload(download->url(), &cancel);
      if (cancel)
        download->cancel();
      else
        download->accept();
    });
  }
  ApplyOptions();
}

// Delivers reports in order of arrival and without nesting. If a frame finishes while a handler
// for the top document is still waiting on a query, the inner call just queues the frame's report
// and returns; the outer loop emits it once that handler is done.
void TCustomHostedBrowser::ReportComplete(bool topDocument, const QString& frameName, const QUrl& url) {
  pendingReports_.push_back({topDocument, frameName, url});
  if (reporting_) return;
  // A handler that queries the page waits in a local event loop; a second report handled
  // inside that loop would wait on the page in turn, and neither answer may arrive.
  reporting_ = true;
  const QPointer<TCustomHostedBrowser> alive(this);  // a handler may close the browser
  while (!pendingReports_.empty()) {
    // Copied and removed before the signal, since a handler may add reports or destroy the queue
    // along with the browser.
    const TCompleteReport report = pendingReports_.front();
    pendingReports_.pop_front();
    try {
      emit DocumentComplete(report.Top, report.Name, report.Url);
    } catch (...) {
      // Without this reset, later reports would be queued and never delivered. Reports still
      // waiting go out with the next one.
      if (alive) reporting_ = false;
      throw;
    }
    // The members are gone once the browser has been destroyed, so not even the flag may be reset.
    if (!alive) return;
  }
  reporting_ = false;
}

TCustomHostedBrowser::~TCustomHostedBrowser() {
  // The page goes before its profile, which Chromium requires.
  delete page_;
  // A profile passed in stays with the caller.
  if (ownsProfile_) delete profile_;
}

TBrowserBridge& TCustomHostedBrowser::Bridge() const { return page_->Bridge(); }

void TCustomHostedBrowser::Navigate(const QString& address) {
  // fromUserInput completes what a user would type, such as a host name without a scheme.
  page_->load(QUrl::fromUserInput(address.trimmed()));
}

// Works on the profile, so other browsers sharing it lose their cookies, cache and visited links
// too.
void TCustomHostedBrowser::EndSession() {
  profile_->cookieStore()->deleteAllCookies();
  profile_->clearHttpCache();
  profile_->clearAllVisitedLinks();
}

void TCustomHostedBrowser::SetDownloadOptions(const TDownloadControlOptions& options) {
  // Setting the same options again must not reload the page and lose what was entered in it.
  if (options == downloadOptions_) return;
  downloadOptions_ = options;
  ApplyOptions();
  // The page shown reloads under the new rules.
  if (readyState_ != READYSTATE_UNINITIALIZED && !page_->url().isEmpty()) page_->triggerAction(QWebEnginePage::Reload);
}

void TCustomHostedBrowser::SetUserInterfaceOptions(const TUserInterfaceOptions& options) {
  userInterfaceOptions_ = options;
  ApplyOptions();
}

// Derives the settings from both option sets as a whole, so it can be repeated after a change to
// either one. The sets mix two senses: DownloadImages switches something on by being present,
// while DontExecuteScripts and DontUseScrollBars switch something off.
void TCustomHostedBrowser::ApplyOptions() {
  QWebEngineSettings* s = page_->settings();
  s->setAttribute(QWebEngineSettings::AutoLoadImages, downloadOptions_.contains(TDownloadControlOption::DownloadImages));
  s->setAttribute(QWebEngineSettings::JavascriptEnabled,
                  !downloadOptions_.contains(TDownloadControlOption::DontExecuteScripts));
  s->setAttribute(QWebEngineSettings::ShowScrollBars,
                  !userInterfaceOptions_.contains(TUserInterfaceOption::DontUseScrollBars));
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
  s->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
  // The cache type belongs to the profile and not to the page; changing it on a shared profile
  // would affect the other browsers there.
  if (ownsProfile_) {
    profile_->setHttpCacheType(downloadOptions_.contains(TDownloadControlOption::DownloadAndIgnoreCache)
                                   ? QWebEngineProfile::NoCache
                                   : QWebEngineProfile::MemoryHttpCache);
  }
}

void TCustomHostedBrowser::SetZoomPercent(int percent) {
  // Out-of-range values are pulled in and not rejected: 600 becomes 500. The comparison follows
  // the clamp, so asking for 600 when already at 500 sends no signal.
  percent = std::clamp(percent, kMinZoomPercent, kMaxZoomPercent);
  if (percent == zoomPercent_) return;
  zoomPercent_ = percent;
  // Applied before the signal, so handlers find the new zoom in effect.
  ApplyZoom();
  emit ZoomPercentChange(percent);
}

void TCustomHostedBrowser::SetTextSize(int size) {
  size = std::clamp(size, 0, kMaxTextSize);
  if (size == textSize_) return;
  textSize_ = size;
  ApplyZoom();
}

void TCustomHostedBrowser::ApplyZoom() {
  // Zoom and text size share Chromium's single factor: 150 percent at size 3 gives 1.5 * 14/12 =
  // 1.75. The product can leave the range although both parts are valid, as 500 percent at size 4
  // gives about 6.67, and is then held at 5.0.
  setZoomFactor(std::clamp(zoomPercent_ / 100.0 * kTextSizeFactor[textSize_], kMinZoomFactor, kMaxZoomFactor));
}

void TCustomHostedBrowser::PageGeometryRequest(const QRect& geometry) {
  // Chromium asks for the window's whole frame, however the page put it.
  QWidget* host = window();
  const QRect frame = host->frameGeometry();
  // Position and size are judged separately against the frame as it was on entry, so a request
  // that changes one of them does not signal the other.
  const bool moved = geometry.topLeft() != frame.topLeft();
  const bool sized = geometry.size() != frame.size();
  if (moved) emit Move(geometry.x(), geometry.y());
  if (sized) emit Resize(geometry.width(), geometry.height());
  if (!FloatingHosting) return;
  if (moved) host->move(geometry.topLeft());
  // A widget's resize excludes the window frame, so the frame's share is taken off. With a frame
  // of 816 x 639 around 800 x 600, a request for 1016 x 739 resizes the window to 1000 x 700.
  if (sized) host->resize(geometry.size() - (frame.size() - host->size()));
}

void TCustomHostedBrowser::SetDropHandlingType(TDragDropHandlingType type) {
  if (type == dropHandling_) return;
  dropHandling_ = type;
  // Drops are seen through the filter on the focus proxy, so the hook is brought up to date with
  // the new type.
  HookFocusProxy();
}

void TCustomHostedBrowser::SetDesignMode(bool on) {
  designMode_ = on;
  // Waits for the page in a local event loop and raises EWebPageError if no answer comes;
  // designMode_ has already changed by then.
  Bridge().EvaluateSync(on ? QStringLiteral("document.designMode='on'") : QStringLiteral("document.designMode='off'"));
}

// The first match wins, so the order decides mixed cases: an image inside a link is rcmImage, and
// a link inside editable text is rcmControl.
TIEPopupMenu TCustomHostedBrowser::MenuKind(const QWebEngineContextMenuRequest& request) {
  if (request.mediaType() == QWebEngineContextMenuRequest::MediaTypeImage) return TIEPopupMenu::rcmImage;
  if (request.isContentEditable()) return TIEPopupMenu::rcmControl;
  if (!request.linkUrl().isEmpty()) return TIEPopupMenu::rcmAnchor;
  if (!request.selectedText().isEmpty()) return TIEPopupMenu::rcmSelText;
  return TIEPopupMenu::rcmDefault;
}

void TCustomHostedBrowser::contextMenuEvent(QContextMenuEvent* event) {
  GuardEvent([&] {
    QWebEngineContextMenuRequest* request = lastContextMenuRequest();
    // Without a request from the page the click is treated as one on plain page area.
    const TIEPopupMenu kind = request ? MenuKind(*request) : TIEPopupMenu::rcmDefault;
    bool handled = false;
    emit ShowContextMenu(kind, event->globalPos(), &handled);
    // A handler that sets the flag has shown its own menu or wants none, so the steps below are
    // skipped.
    if (handled) return;
    if (DisabledPopupMenus.contains(kind) || DisabledPopupMenus.contains(TIEPopupMenu::rcmAll)) {
      // A disabled kind shows the replacement menu if one is assigned, and otherwise nothing.
      if (PopupMenu) PopupMenu->popup(event->globalPos());
      return;
    }
    QMenu* menu = createStandardContextMenu();
    for (TIEPopupMenuItem item : DisabledPopupMenuItems) {
      const QWebEnginePage::WebAction action = ActionOf(item);
      if (action != QWebEnginePage::NoWebAction) menu->removeAction(page_->action(action));
    }
    // Comes after the disabled items are removed, so a handler sees the menu as it will appear and
    // can still change it.
    emit FilterPopupMenu(menu);
    // popup returns while the menu is still open, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
  });
}

bool TCustomHostedBrowser::PageNavigationRequest(const QUrl& url, int type, bool isMainFrame) {
  // Navigation goes ahead unless a handler asks to cancel it.
  bool cancel = false;
  GuardEvent([&] { emit BeforeNavigate2(url, isMainFrame, type, &cancel); });
  return !cancel;
}

QWebEnginePage* TCustomHostedBrowser::PageNewWindow(int type) {
  QWebEnginePage* result = nullptr;
  GuardEvent([&] {
    if (userInterfaceOptions_.contains(TUserInterfaceOption::ForceSameWindowNavigation)) {
      // Giving the page itself as the new window makes the link open in place, and NewWindow2 is
      // not emitted.
      result = page_;
      return;
    }
    TCustomHostedBrowser* target = nullptr;
    bool cancel = false;
    emit NewWindow2(&target, &cancel);
    // A target is accepted only if it uses the very same profile object. In the remaining cases
    // the result stays null, and no window is opened.
    if (!cancel && target && target->Profile() == profile_) result = target->Page();
  });
  return result;
}

// Handlers of ShowDialog go first. If one marks the dialog handled, its answer counts, and that is
// false unless the handler sets it. Otherwise AnswerPageDialog replies.
bool TCustomHostedBrowser::PageDialog(TPageDialogKind kind, const QString& message, const QString& defaultValue,
                                      QString* result) {
  bool handled = false;
  bool answer = false;
  GuardEvent([&] { emit ShowDialog(kind, message, PageDialogCaption(kind), &handled, &answer); });
  if (handled) return answer;
  bool answered = false;
  GuardEvent([&] { answered = AnswerPageDialog(kind, message, defaultValue, result); });
  return answered;
}

QString TCustomHostedBrowser::PageDialogCaption(TPageDialogKind kind) const {
  // Keeps the scheme, host and port, so the user sees which site is asking without the rest of a
  // long address.
  const QString origin = page_->url().adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
  switch (kind) {
    case TPageDialogKind::Alert: return QStringLiteral("JavaScript Alert - ") + origin;
    case TPageDialogKind::Confirm: return QStringLiteral("JavaScript Confirm - ") + origin;
    case TPageDialogKind::Prompt: return QStringLiteral("JavaScript Prompt - ") + origin;
  }
  return origin;
}

bool TCustomHostedBrowser::AnswerPageDialog(TPageDialogKind kind, const QString& message, const QString&, QString*) {
  switch (kind) {
    case TPageDialogKind::Alert:
      Interaction().ShowMessage(message, TMsgDlgType::mtInformation);
      return true;
    case TPageDialogKind::Confirm:
      return Interaction().AskYesNo(message);
    case TPageDialogKind::Prompt:
      // Nothing to type into without a window: the prompt is cancelled.
      return false;
  }
  return false;
}

void TCustomHostedBrowser::PageScriptError(int line, const QString& message, const QString& source) {
  TScriptErrorAction action = ScriptErrorAction;
  GuardEvent([&] { emit ScriptError(line, message, source, &action); });
}

bool TCustomHostedBrowser::event(QEvent* event) {
  // The web engine adds its input widget as a child after construction and may replace it later,
  // so changes among the children are a moment to look for a new focus proxy.
  if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) HookFocusProxy();
  return QWebEngineView::event(event);
}

// Key and drop events go to the inner widget that is the focus proxy, not to this view, so the
// filter has to sit there. Calling this again is harmless: without a proxy, or with one already
// hooked, it does nothing.
void TCustomHostedBrowser::HookFocusProxy() {
  QWidget* proxy = focusProxy();
  if (!proxy || proxy == hookedProxy_) return;
  proxy->installEventFilter(this);
  hookedProxy_ = proxy;
}

// True means the event is used up and Chromium does not see it. ddtMS leaves dropping to Chromium,
// ddtNo refuses it, and the other two pass it to the signals, whose handlers accept or ignore the
// event themselves.
bool TCustomHostedBrowser::FilterDrop(QEvent* event) {
  switch (dropHandling_) {
    case TDragDropHandlingType::ddtMS:
      return false;
    case TDragDropHandlingType::ddtNo:
      event->ignore();
      return true;
    case TDragDropHandlingType::ddtMy:
    case TDragDropHandlingType::ddtCustom:
      GuardEvent([&] {
        // Drag-enter and drag-move events derive from QDropEvent in Qt, which makes these casts
        // valid. A drag-leave event does not, so its signal carries no event.
        if (event->type() == QEvent::DragEnter) emit DragEnter(static_cast<QDropEvent*>(event));
        if (event->type() == QEvent::DragMove) emit DragOver2(static_cast<QDropEvent*>(event));
        if (event->type() == QEvent::Drop) emit DropEvent(static_cast<QDropEvent*>(event));
        if (event->type() == QEvent::DragLeave) emit DragLeave();
      });
      return true;
  }
  return false;
}

bool TCustomHostedBrowser::eventFilter(QObject* watched, QEvent* event) {
  // A widget hooked earlier may still have the filter installed; its events go straight to the
  // base class.
  if (watched == hookedProxy_) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        bool handled = false;
        GuardEvent([&] { emit TranslateAccelerator(static_cast<QKeyEvent*>(event), &handled); });
        // A key that a handler has used stops here, so the page does not receive it.
        if (handled) return true;
        break;
      }
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::DragLeave:
      case QEvent::Drop:
        if (FilterDrop(event)) return true;
        break;
      default:
        break;
    }
  }
  return QWebEngineView::eventFilter(watched, event);
}
