#pragma once
// The web executor: the general executor first, then the browser commands on the page the
// host gives (fill, click, follow, scrape, navigate, submit, wait for frames), and the
// readiness test of the element seek.
#include <QString>

#include "web/macro/MacroInterface.h"

class IWebPageAccess;
class TWebMacro;
class TWebElementMacroCommand;
class TWebScrapeCommand;

class TWebMacroInterface : public TMacroInterface {
 public:
  bool ExecuteCommand(TMacroCommand& command) override;
  // Whether the page holds what the command needs (its element, table or text).
  bool IsReady(TMacroCommand& command);

  IWebPageAccess* Page = nullptr;  // not owned

  static constexpr int kFrameWaitRounds = 21;
  static constexpr int kFrameWaitMs = 250;

 private:
  TWebMacro& WebMacro() const;
  bool ExecuteElement(TWebElementMacroCommand& command);
  void ExecuteScrape(TWebScrapeCommand& command);
  void ScrapeRows(TWebScrapeCommand& command, const QString& valueName, const QString& upperFormatting);
  void ScrapeCellLines(TWebScrapeCommand& command, const QString& valueName, const QString& upperFormatting);
  void WaitForAllFrames();
  QString PageText();
};
