#pragma once
// The browser control windows place on their forms: the host side with its option
// objects, a user agent of its own, HTML loading, waiting while the page loads and
// printing. Waiting and printing end after a time limit (30 s when none is given).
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
  // Each round of WaitWhileBusy; a handler may cancel or change the limit.
  void BusyWait(qint64 startTick, bool* cancel, int* timeoutMs);
  void HTMLCodeChange();

 protected:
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
