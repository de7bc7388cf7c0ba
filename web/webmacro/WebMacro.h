#pragma once
// The browser-side macro: a start address opened when the run begins (unless the run is
// to use the page already shown), and the element-seek timers of its web commands.
// Addresses beginning "/" are taken on the bureau server (the "BureauServer" setting of
// section "Web" unless the host gives another); with none, an error box says so and the
// run halts.
#include <QObject>
#include <memory>
#include <vector>

#include "web/macro/Macro.h"

class IWebPageAccess;
class TWebElementSeekTimer;
class TWebMacroCommand;
class TWebMacroInterface;

class TWebMacro : public TMacro {
 public:
  TWebMacro();
  ~TWebMacro() override;

  bool UseCurrentURL = true;
  QString StartURL;
  QString BureauServer;

  // The page the web commands work on (not owned; none: no browser).
  void SetWebPage(IWebPageAccess* page);
  IWebPageAccess* WebPage() const;
  TWebMacroInterface& WebExecutor() const;

  void SaveHeader(TtvkXMLNode& node) const override;
  void LoadHeader(TtvkXMLNode& node) override;
  void Play() override;
  void Reset() override;
  void Run() override;

  // Starts the seek of the command's element (10 ms, at most 1000 tries).
  void StartSeek(TWebMacroCommand& command);
  int SeekTimerCount() const { return int(seekTimers_.size()); }
  // The address as the browser opens it; false (after the error box) when it begins "/"
  // and there is no bureau server.
  bool ResolveAddress(const QString& address, QString& resolved) const;

 private:
  bool navigated_ = false;
  std::vector<std::unique_ptr<TWebElementSeekTimer>> seekTimers_;
  // Timers stopped by Reset, freed once the event loop is back (one of them may be the one
  // whose tick led to the reset) or with the macro, whichever comes first.
  std::vector<std::unique_ptr<TWebElementSeekTimer>> retiredSeekTimers_;
  QObject retireContext_;  // ends the pending free when the macro goes first
};
