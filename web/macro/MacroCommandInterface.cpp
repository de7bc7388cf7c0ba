/*
 * Maps a command code to its class, as one switch over the codes. Each case goes through Make,
 * which constructs the command, lets the class set its defaults, stamps the code and installs the
 * copier that Clone needs. A command built outside Make would lack the last two.
 */
#include "web/macro/MacroCommandInterface.h"

#include "web/macro/MacroBlockCommands.h"
#include "web/macro/MacroGeneralCommands.h"
#include "web/macro/MacroIMacrosCommands.h"
#include "web/macro/MacroSetVarCommand.h"

// The caller owns the result and must test it for null before use. The macro is only passed on as
// the command's owner.
std::unique_ptr<TMacroCommand> TMacroCommandInterface::CreateCommand(int code, TMacro* macro) {
  switch (code) {
    // The plain base class serves as the empty command; its GetCommandCode answers 1 only because
    // Make stamps CommandType with 1.
    case 1: return Make<TMacroCommand>(code, macro);
    case 205: return Make<TMacroIfCommand>(code, macro);
    case 206: return Make<TMacroEndIfCommand>(code, macro);
    // The template argument must be the exact class: made as TMacroIfCommand, a While would report
    // 205 and be cloned as an If.
    case 207: return Make<TMacroWhileCommand>(code, macro);
    case 208: return Make<TMacroWhileEndCommand>(code, macro);
    case 209: return Make<TMacroSetVarCommand>(code, macro);
    case 210: return Make<TMacroAdjustVarCommand>(code, macro);
    case 213: return Make<TMacroIncludeScriptCommand>(code, macro);
    case 214: return Make<TMacroCallbackCommand>(code, macro);
    case 215: return Make<TMacroErrorCommand>(code, macro);
    case 216: return Make<TMacroDialogCommand>(code, macro);
    case 217: return Make<TMacroDisplayVarsCommand>(code, macro);
    case 218: return Make<TMacroProcessMessagesCommand>(code, macro);
    case 220: return Make<TMacroIMacrosInitCommand>(code, macro);
    case 221: return Make<TMacroIMacrosPlayCommand>(code, macro);
    case 222: return Make<TMacroIMacrosGetVarsCommand>(code, macro);
    case 223: return Make<TMacroIMacrosCloseCommand>(code, macro);
    case 224: return Make<TMacroIMacrosValueToVarCommand>(code, macro);
    case 225: return Make<TMacroReqDataCommand>(code, macro);
    case 226: return Make<TMacroNameValueFromFileCommand>(code, macro);
    case 227: return Make<TMacroTranslateCommand>(code, macro);
    case 228: return Make<TMacroPickFromDelimtedStringCommand>(code, macro);
    case 229: return Make<TMacroCommentCommand>(code, macro);
    // The gaps in the numbering, such as 211, 212 and 219, end here too.
    default: return nullptr;
  }
}
