/*
 * Carries out browser commands on the page behind Page and stores what it reads in macro
 * variables. The seek timer repeats IsReady until the element, table or text has appeared;
 * ExecuteCommand then does the step, passing elements to ExecuteElement and scrapes to
 * ExecuteScrape. Page may be null: IsReady then says no, and the steps skip their page work. A
 * false result from the web branches means that a prompt was declined or an address could not be
 * resolved, while a missing element still counts as executed.
 */
#include "web/webmacro/WebMacroInterface.h"

#include <QEventLoop>
#include <QTimer>

#include "foundation/AppInfo.h"
#include "foundation/NameValueLines.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtils.h"
#include "web/macro/ControlCharValue.h"
#include "web/webmacro/WebMacro.h"
#include "web/webmacro/WebMacroCommands.h"
#include "web/webmacro/WebMacroPrompts.h"
#include "web/webmacro/WebPageAccess.h"
#include "web/webmacro/WebPickers.h"
#include "web/webmacro/WebScrapeFormat.h"

namespace {

void Log(const QString& text) {
  if (TAppInfo* info = AppInfo()) info->Log(text);
}

// The text's lines at CR LF, CR or LF; a line end at the very end adds no line.
QStringList TextLines(const QString& text) {
  QString t = text;
  // CR LF has to be replaced first, or its CR would become a second line end. "a", CR LF, "b", CR
  // gives two lines, and an empty text gives none.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = t.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Type 0: the text behind the first occurrence of first and before the first occurrence
// of second behind it; ready needs both.
bool BetweenTexts(const QString& upperText, const QString& first, const QString& second, QString* between) {
  // For "TOTAL: 42 USD" with "TOTAL:" and "USD", a is 0, the rest is " 42 USD", b is 4 and " 42 "
  // goes to the trim. If first is missing the search for second starts at the beginning; if second
  // is missing everything up to the end is taken. A value therefore comes out even when the result
  // is false.
  const qsizetype a = upperText.indexOf(first);
  const QString after = a < 0 ? upperText : upperText.mid(a + first.size());
  const qsizetype b = after.indexOf(second);
  if (between) *between = TrimControls(b < 0 ? after : after.left(b));
  return a >= 0 && b >= 0;
}

}  // namespace

// The cast relies on this executor being attached to a TWebMacro, whose constructor installs it;
// it must not be called before a macro is set.
TWebMacro& TWebMacroInterface::WebMacro() const { return static_cast<TWebMacro&>(*GetMacro()); }

QString TWebMacroInterface::PageText() { return Page ? Page->GetPageText(true, true) : QString(); }

// Asks only whether the step could run now and changes nothing in the macro. Commands with no page
// condition of their own, such as navigating or submitting, are ready as soon as there is a page,
// so their seek ends at its first tick.
bool TWebMacroInterface::IsReady(TMacroCommand& command) {
  if (!Page) return false;
  TWebMacro& macro = WebMacro();
  if (auto* element = dynamic_cast<TWebElementMacroCommand*>(&command)) {
    if (element->CommandType == 202 && !element->ExternalData.ExternalDataID.trimmed().isEmpty()) return true;
    // A link opens an address and acts on no element, so there is nothing to wait for.
    if (element->CommandType == 202) return true;
    return Page->FindPageElement(macro.Substitute(element->ElementID), macro.Substitute(element->Name), element->Title,
                                 element->Tagname, element->ElementType, element->Value, element->Src) >= 0;
  }
  if (auto* scrape = dynamic_cast<TWebScrapeCommand*>(&command)) {
    switch (scrape->ScrapeType) {
      case 0:
        return BetweenTexts(PageText().toUpper(), ControlCharValue(scrape->FirstCondition),
                            ControlCharValue(scrape->SecondCondition), nullptr);
      case 1:
      case 7:
        // Rows (1 and 7) search for the condition as written, as ScrapeRows does, while the types
        // below resolve references first, as their scrapes do. Each pair must agree, or the wait
        // would be for a different table than the one read.
        return Page->FindTableContaining(scrape->FirstCondition);
      case 2:
      case 4:
      case 6:
        return Page->FindTableContaining(macro.Substitute(scrape->FirstCondition));
      default:
        return true;
    }
  }
  return true;
}

bool TWebMacroInterface::ExecuteCommand(TMacroCommand& command) {
  // The general executor goes first; a command it handles returns here and skips the reset of the
  // seek flags below.
  if (TMacroInterface::ExecuteCommand(command)) return true;
  TWebMacro& macro = WebMacro();
  bool answer = true;
  if (dynamic_cast<TWebIgnorePageMacroCommand*>(&command)) {
    macro.Pause();
  } else if (auto* element = dynamic_cast<TWebElementMacroCommand*>(&command)) {
    answer = ExecuteElement(*element);
  } else if (auto* scrape = dynamic_cast<TWebScrapeCommand*>(&command)) {
    ExecuteScrape(*scrape);
  } else if (auto* navigate = dynamic_cast<TWebNavigateToURLCommand*>(&command)) {
    QString address;
    // ResolveAddress has already shown its error box when it fails, so only the false result is
    // passed on.
    if (!macro.ResolveAddress(navigate->Address, address)) return false;
    if (Page) Page->NavigateBrowser(address);
    macro.Pause();
  } else if (auto* submit = dynamic_cast<TWebSubmitFormCommand*>(&command)) {
    if (Page) Page->SubmitFormByName(submit->FormName);
  } else if (dynamic_cast<TWebCheckAllFramesFinishedMacroCommand*>(&command)) {
    WaitForAllFrames();
  }
  // A web command inside a While seeks its element again on the next round.
  command.ElementSought = false;
  command.ElementFound = false;
  return answer;
}

// Polls at most kFrameWaitRounds times, kFrameWaitMs apart, and returns early when there is no
// page or the frames are complete. Running out of rounds raises no error; the macro simply goes
// on.
void TWebMacroInterface::WaitForAllFrames() {
  for (int round = 0; round < kFrameWaitRounds; ++round) {
    if (WebMacro().ProcessMessages) WebMacro().ProcessMessages();
    if (!Page || Page->AllFramesComplete()) return;
    // A local event loop rather than a sleep keeps events flowing, so the frames can go on loading
    // during the wait.
    QEventLoop loop;
    QTimer::singleShot(kFrameWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

bool TWebMacroInterface::ExecuteElement(TWebElementMacroCommand& command) {
  TWebMacro& macro = WebMacro();
  const QString id = command.ExternalData.ExternalDataID.trimmed();
  // A bound field is looked up in order: macro variable, data-out list, then the user. Each source
  // is tried only while the value is still empty, and the result replaces command.Value, so the
  // element search below uses it too.
  if (!id.isEmpty()) {
    command.Value = macro.LookupVariable(id);
    if (command.Value.isEmpty() && macro.DataOut) command.Value = TNameValueLines(*macro.DataOut).Value(id);
    // The user is asked only if the macro or this command allows it, and not when Settings has an
    // entry for the field, even though the value is empty. Declining the prompt ends the step with
    // false.
    if (command.Value.isEmpty() && (macro.AskForData || command.ExternalData.Always) && !macro.Settings.contains(id)) {
      QString typed;
      if (!WebMacroPrompts().AskInformation(QStringLiteral("Information Required"), command.ExternalData.Description,
                                            command.ExternalData.Password, typed))
        return false;
      command.Value = typed;
      if (macro.OnDataSupplied) macro.OnDataSupplied(*this, command);
    }
  }
  if (command.CommandType == 202) {
    QString address;
    if (!macro.ResolveAddress(command.Link, address)) return false;
    if (Page) Page->NavigateBrowser(address);
    macro.Pause();
    return true;
  }
  if (!Page) return true;
  const int element = Page->FindPageElement(macro.Substitute(command.ElementID), macro.Substitute(command.Name),
                                            command.Title, command.Tagname, command.ElementType, command.Value,
                                            command.Src);
  // With no match the step is passed over and still reported as executed.
  if (element < 0) return true;
  const QString tag = Page->ElementTagName(element).toUpper();
  if (command.CommandType == 200) {
    if (tag == QLatin1String("SELECT")) {
      // The pick gets a copy, so command.Value keeps its text whatever happens to the argument.
      QString value = command.Value;
      if (!PickSelectOption(*Page, element, value))
        Log(QStringLiteral("WebMacro - Select - no option chosen for ") + command.Name);
      return true;
    }
    if (tag == QLatin1String("TEXTAREA")) {
      Page->SetTextAreaValue(element, command.Value);
      return true;
    }
    QString text = command.Value;
    // A Value of exactly one space is replaced by the field's data-out entry if there is one, even
    // an empty one.
    if (command.Value == QLatin1String(" ") && macro.DataOut) {
      TNameValueLines dataOut(*macro.DataOut);
      if (dataOut.Contains(command.ExternalData.ExternalDataID)) text = dataOut.Value(command.ExternalData.ExternalDataID);
    }
    // A value that came from a variable or the user is data: only the script's own Value has
    // references to resolve.
    if (id.isEmpty()) text = macro.Substitute(text);
    // With Length 5, "42" becomes three spaces and "42", and "1234567" becomes "12345". This comes
    // after the substitution so that the width applies to the final text.
    if (command.Length > 0)
      text = text.size() < command.Length ? text.rightJustified(command.Length, QLatin1Char(' ')) : text.left(command.Length);
    Page->SetInputValue(element, text);
    return true;
  }
  // A list gets its option before the click, and the click follows even if no option was chosen.
  // Events are then processed so that the page can react before the step returns.
  if (command.CommandType == 201) {
    if (tag == QLatin1String("SELECT")) {
      QString value = command.Value;
      if (!PickSelectOption(*Page, element, value))
        Log(QStringLiteral("WebMacro - Select - no option chosen for ") + command.Name);
    }
    Page->ClickElement(element);
    if (macro.ProcessMessages) macro.ProcessMessages();
  }
  return true;
}

// First stores the raw result by ScrapeType, then refines the variable called exactly ValueName.
// Numbered variables such as Name_1, written by the row and line scrapes, are not touched by that
// refinement.
void TWebMacroInterface::ExecuteScrape(TWebScrapeCommand& command) {
  TWebMacro& macro = WebMacro();
  const QString& name = command.ValueName;
  const QString upper = command.Formatting.toUpper();
  const auto sub = [&](const QString& text) { return macro.Substitute(text); };
  switch (command.ScrapeType) {
    case 0: {
      QString between;
      // The result is used even when one of the texts is missing. It is in upper case, since the
      // page text is converted before the search.
      BetweenTexts(PageText().toUpper(), ControlCharValue(command.FirstCondition),
                   ControlCharValue(command.SecondCondition), &between);
      macro.SetVariable(name, between);
      break;
    }
    case 1:
    case 7:
      ScrapeRows(command, name, upper);
      break;
    case 2:
      if (Page)
        macro.SetVariable(name, Page->GetTableCellText(sub(command.FirstCondition), sub(command.SecondCondition),
                                                       sub(command.ThirdCondition)));
      break;
    case 3: {
      // An empty condition gives 0 here rather than matching every page.
      const bool found = !command.FirstCondition.isEmpty() && PageText().toUpper().contains(command.FirstCondition.toUpper());
      macro.SetVariable(name, found ? QStringLiteral("1") : QStringLiteral("0"));
      break;
    }
    case 4:
      if (Page) macro.SetVariable(name, Page->GetTableTextContaining(sub(command.FirstCondition)));
      break;
    case 5:
      if (Page)
        macro.SetVariable(name, Page->GetElementAttributeText(sub(command.FirstCondition), sub(command.SecondCondition),
                                                              sub(command.ThirdCondition), sub(command.FourthCondition)));
      break;
    case 6:
      ScrapeCellLines(command, name, upper);
      break;
    default:
      break;
  }
  // Turns the value into 1 or 0 by a comparison that ignores case: "Open" against "OPEN" gives 1.
  // Formatting comes afterwards and so works on that digit, not on the scraped text.
  if (!command.BooleanCondition.isEmpty()) {
    const bool equal = TrimControls(macro.CurrentValue(name).toUpper()) == TrimControls(command.BooleanCondition.toUpper());
    macro.SetVariable(name, equal ? QStringLiteral("1") : QStringLiteral("0"));
  }
  if (!command.Formatting.isEmpty()) macro.SetVariable(name, ApplyScrapeFormatting(macro.CurrentValue(name), upper));
}

void TWebMacroInterface::ScrapeRows(TWebScrapeCommand& command, const QString& name, const QString& upper) {
  TWebMacro& macro = WebMacro();
  const auto grid = Page ? Page->GetTableRows(command.FirstCondition, command.SecondCondition, command.ThirdCondition,
                                              command.FourthCondition)
                         : std::nullopt;
  if (grid) {
    // The count covers all rows of the table, including those stored as blanks.
    macro.SetVariable(name + QStringLiteral("_Count"), QString::number(grid->size()));
    int n = ScrapeOutputIndex(upper, [&](const QString& text) { return macro.Substitute(text); });
    const bool noBlanks = upper.contains(QLatin1String("NO_BLANKS"));
    const bool oneVariable = upper.contains(QLatin1String("TABLE_IN_ONE_VAR"));
    for (QStringList row : *grid) {
      // Dropping blank cells moves the later ones to the left, so a cell's position no longer
      // tells its column.
      if (noBlanks) row.removeIf([](const QString& cell) { return TrimControls(cell).isEmpty(); });
      QString text = CommaRowText(row);
      if (text.isEmpty()) text = QStringLiteral(" ");
      // Rows are appended to what the variable already holds, each ended by CR. Otherwise every
      // row gets its own variable: if the start index is 1, two rows of Name go to Name_1 and
      // Name_2.
      if (oneVariable)
        macro.SetVariable(name, macro.CurrentValue(name) + text + QLatin1Char('\r'));
      else
        macro.SetVariable(name + QLatin1Char('_') + QString::number(n++), text);
    }
  }
  if (command.ScrapeType != 7) return;
  // The choice is made from the variable itself, which the loop above fills only under
  // TABLE_IN_ONE_VAR. The CR after the last row adds no empty line. The variable then holds the
  // chosen index, or -1 when nothing was chosen.
  const QStringList lines = TextLines(macro.CurrentValue(name));
  QString chosenText;
  int index = -1;
  // Under two lines there is nothing to choose from.
  if (lines.size() >= 2 && PickTableRow(lines, false, false, chosenText, index))
    macro.SetVariable(name, QString::number(index));
  else
    macro.SetVariable(name, QStringLiteral("-1"));
}

void TWebMacroInterface::ScrapeCellLines(TWebScrapeCommand& command, const QString& name, const QString& upper) {
  TWebMacro& macro = WebMacro();
  if (!Page) return;
  const QString text = Page->GetTableCellText(macro.Substitute(command.FirstCondition),
                                              macro.Substitute(command.SecondCondition),
                                              macro.Substitute(command.ThirdCondition));
  const QStringList lines = CellLines(text);
  int n = ScrapeOutputIndex(upper, [&](const QString& t) { return macro.Substitute(t); });
  int first = 1;
  const QString from = TrimControls(macro.Substitute(command.FourthCondition));
  // Line numbers count from 1, and anything lower is raised to 1; a start beyond the last line
  // stores nothing.
  if (!from.isEmpty()) first = std::max(1, StrToInt(from));
  for (int i = first; i <= lines.size(); ++i) {
    const QString line = lines[i - 1];
    macro.SetVariable(name + QLatin1Char('_') + QString::number(n++), line.trimmed().isEmpty() ? QStringLiteral(" ") : line);
  }
}
