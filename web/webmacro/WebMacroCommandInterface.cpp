/*
 * Maps a command code to a new command object for a web macro; the codes 201 to 219 listed here
 * match what GetCommandCode returns in those classes, so a change must be made in both places.
 */
#include "web/webmacro/WebMacroCommandInterface.h"

#include "web/webmacro/WebMacroCommands.h"

std::unique_ptr<TMacroCommand> TWebMacroCommandInterface::CreateCommand(int code, TMacro* macro) {
  switch (code) {
    case 1: return Make<TMacroCommand>(code, macro);
    // Code 200 gives the plain web command, which has no element fields.
    case 200: return Make<TWebMacroCommand>(code, macro);
    case 201: return Make<TWebElementMacroCommand>(code, macro);
    case 202: return Make<TWebScrapeCommand>(code, macro);
    case 203: return Make<TWebIgnorePageMacroCommand>(code, macro);
    case 204: return Make<TWebRestartOnFrameMacroCommand>(code, macro);
    case 211: return Make<TWebNavigateToURLCommand>(code, macro);
    case 212: return Make<TWebSubmitFormCommand>(code, macro);
    case 219: return Make<TWebCheckAllFramesFinishedMacroCommand>(code, macro);
    default: return TMacroCommandInterface::CreateCommand(code, macro);
  }
}
