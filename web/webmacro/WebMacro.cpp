#include "web/webmacro/WebMacro.h"

#include <QTimer>

#include "foundation/Interaction.h"
#include "web/webmacro/WebElementSeekTimer.h"
#include "web/webmacro/WebMacroCommandInterface.h"
#include "web/webmacro/WebMacroCommands.h"
#include "web/webmacro/WebMacroInterface.h"
#include "web/webmacro/WebPageAccess.h"
#include "web/webmacro/WebSettings.h"
#include "web/xmldoc/TvkXMLNode.h"

TWebMacro::TWebMacro() : BureauServer(ProgramWebSettings().BureauServer) {
  SetCommandFactory(std::make_unique<TWebMacroCommandInterface>());
  SetExecutor(std::make_unique<TWebMacroInterface>());
}

TWebMacro::~TWebMacro() = default;

TWebMacroInterface& TWebMacro::WebExecutor() const { return static_cast<TWebMacroInterface&>(Executor()); }
void TWebMacro::SetWebPage(IWebPageAccess* page) { WebExecutor().Page = page; }
IWebPageAccess* TWebMacro::WebPage() const { return WebExecutor().Page; }

void TWebMacro::SaveHeader(TtvkXMLNode& node) const {
  TMacro::SaveHeader(node);
  node.SetNodeText(QStringLiteral("UseCurrentURL"), UseCurrentURL ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
  node.SetNodeText(QStringLiteral("StartURL"), StartURL);
}

void TWebMacro::LoadHeader(TtvkXMLNode& node) {
  TMacro::LoadHeader(node);
  // Missing, it keeps the default; present, only exactly "TRUE" is true.
  if (node.NodeExists(QStringLiteral("UseCurrentURL")))
    UseCurrentURL = node.GetNodeText(QStringLiteral("UseCurrentURL")) == QLatin1String("TRUE");
  StartURL = node.GetNodeText(QStringLiteral("StartURL"));
}

bool TWebMacro::ResolveAddress(const QString& address, QString& resolved) const {
  if (!address.startsWith(QLatin1Char('/'))) {
    resolved = address;
    return true;
  }
  if (BureauServer.isEmpty()) {
    Interaction().ShowMessage(EmptyServerSettingMessage(QStringLiteral("BureauServer")), TMsgDlgType::mtError);
    return false;
  }
  resolved = ServerAddress(BureauServer, address);
  return true;
}

void TWebMacro::Play() {
  TMacro::Play();
  if (UseCurrentURL || navigated_) return;
  navigated_ = true;
  QString address;
  if (!ResolveAddress(StartURL, address)) {
    Halt();
    return;
  }
  if (WebPage()) WebPage()->NavigateBrowser(address);
  RunProcessMessages();
  Pause();
}

void TWebMacro::Reset() {
  TMacro::Reset();
  navigated_ = false;
  // A timer may be the one whose tick led here: each goes once the event loop is back. The
  // macro keeps them until then, so none is lost when the loop never comes back.
  if (seekTimers_.empty()) return;
  for (auto& timer : seekTimers_) {
    timer->Stop();
    retiredSeekTimers_.push_back(std::move(timer));
  }
  seekTimers_.clear();
  QTimer::singleShot(0, &retireContext_, [this] { retiredSeekTimers_.clear(); });
}

void TWebMacro::Run() { Start(); }

void TWebMacro::StartSeek(TWebMacroCommand& command) {
  // A page that completes while the element is sought resumes the run again: one seek.
  for (const auto& timer : seekTimers_)
    if (&timer->Command() == &command && !timer->Finished()) return;
  auto timer = std::make_unique<TWebElementSeekTimer>(WebExecutor(), command);
  timer->Start(10, 1000);
  seekTimers_.push_back(std::move(timer));
}
