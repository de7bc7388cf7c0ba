#pragma once
// The browser control windows place on their forms: the host side with its option
// objects, a user agent of its own, HTML loading, waiting while the page loads and
// printing. Waiting and printing end after a time limit (30 s when none is given). The
// page's window.close, the keys pressed and released in it and its clicks are offered to
// the owner first.
#include <QStringList>

#include "web/browser/CustomHostedBrowser.h"

class QPrinter;

class THostedBrowser : public TCustomHostedBrowser {
  Q_OBJECT
 public:
  static constexpr int kDefaultWaitLimit = 30000;

  explicit THostedBrowser(QWidget* parent = nullptr, QWebEngineProfile* profile = nullptr);

  bool Silent = true;
  bool RegisterAsBrowser = false;
  bool EnableMessageHandler = true;
  QString HostNS;
  TDisableErrors DisableErrors;
  TDialogBoxes DialogBoxes;
  TPrintOptions PrintOptions;
  TProxySettings ProxySettings;

  bool RegisterAsDropTarget() const { return DropHandlingType() != TDragDropHandlingType::ddtNo; }
  void SetRegisterAsDropTarget(bool on);
  QString UserAgent() const { return userAgent_; }
  void SetUserAgent(const QString& agent);
  TUserAgentMode UserAgentMode() const { return userAgentMode_; }
  void SetUserAgentMode(TUserAgentMode mode);
  QString HostCSS() const { return hostCss_; }
  // A style sheet added to every document and frame.
  void SetHostCSS(const QString& css);
  QStringList HTMLCode() const { return htmlCode_; }
  void SetHTMLCode(const QStringList& lines);
  TVisualEffects VisualEffects() const { return visualEffects_; }
  // Sounds on or off, and the text size (clamped into 0 to 4).
  void SetVisualEffects(const TVisualEffects& effects);

  // "about:blank", waiting for it when asked.
  void GoAboutBlank(bool wait = false);
  // An existing file is opened as "file:///" + its path, any other text that is not
  // blank is navigated to; then, with a wait time, waits.
  void LoadFromText(const QString& text, int waitMs = 0);
  // A text that begins with "http", "www.", "ftp:", "file" or "about:" is navigated to;
  // any other is loaded as the document's HTML.
  void NavigateOrLoadHTML(const QString& text);
  // Waits until the top document has loaded; false when cancelled through BusyWait or
  // when the limit (30 s when 0) passed first.
  bool WaitWhileBusy(int timeoutMs = 0);
  // Waits for the page, then prints it; false when the page or the printer did not finish
  // within the limit.
  bool Print(QPrinter& printer, int timeoutMs = 0);
  // The page into a PDF file, with the print options' orientation and margins.
  bool PrintToPdf(const QString& fileName, int timeoutMs = 0);
  // The document's Undo, once it is complete.
  void Undo();

 signals:
  // The page asks to close its window; unless a handler clears *canClose the control
  // closes, as a window asked to close does.
  void CloseQuery(bool* canClose);
  // A key pressed or released in the page, with the modifiers and the count of repeats;
  // a handler that sets *key to 0 keeps it from the page.
  void KeyDown(int* key, Qt::KeyboardModifiers shift, int repeat);
  void KeyUp(int* key, Qt::KeyboardModifiers shift, int repeat);
  // A mouse button pressed in the page: 0 left, 1 right, at the control's coordinates.
  void Click(int button, int x, int y);
  // Each round of WaitWhileBusy; a handler may cancel or change the limit.
  void BusyWait(qint64 startTick, bool* cancel, int* timeoutMs);
  void HTMLCodeChange();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // With ReplaceCaption and a NewCaption, the new caption.
  QString PageDialogCaption(TPageDialogKind kind) const override;
  bool AnswerPageDialog(TPageDialogKind kind, const QString& message, const QString& defaultValue,
                        QString* result) override;

 private:
  void ApplyUserAgent();

  QString defaultUserAgent_;
  QString userAgent_;
  TUserAgentMode userAgentMode_ = TUserAgentMode::uaDefault;
  QString hostCss_;
  QStringList htmlCode_;
  TVisualEffects visualEffects_;
};
