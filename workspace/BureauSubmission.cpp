/*
 * Carries data between a quote and the bureau's script through name=value lists. One function
 * builds the starting variables from the quote's export and the agent's entries. The other answers
 * requests that arrive while the script runs, reading from and writing to the script's two lists,
 * and shows failures in a message box.
 */
#include "workspace/BureauSubmission.h"

#include "foundation/Exception.h"
#include "foundation/MessageBoxes.h"
#include "foundation/NameValueLines.h"
#include "rating/QuoteAcordFields.h"
#include "rating/TessaronQuote.h"

namespace {
constexpr int SubmissionExport = 100;
constexpr int ClassExport = 101;
}  // namespace

QStringList SubmissionVariables(TTessaronQuote& quote, const TWCRIBEntries& entries) {
  QStringList variables;
  quote.AcordFields().FillAcordExpenseRows(&variables, SubmissionExport, 0);
  // The wrapper edits the list it is given, so the values set through it are in the returned
  // variables. The agent's entries go in after the export.
  TNameValueLines list(variables);
  list.SetValue(QStringLiteral("WCRIB_USER_ID"), entries.UserID);
  list.SetValue(QStringLiteral("WCRIB_PASSWORD"), entries.Password);
  list.SetValue(QStringLiteral("WC_LOCATION_COUNT"), QString::number(entries.LocationCount));
  list.SetValue(QStringLiteral("BUSINESS_TYPE"), entries.BusinessType);
  list.SetValue(QStringLiteral("WC_TAX_ID"), entries.TaxID);
  list.SetValue(QStringLiteral("NO_TAX_ID_REASON"), entries.NoTaxIDReason);
  return variables;
}

void AnswerBureauRequest(TTessaronQuote& quote, IWebServices& web, TAppInfo* appInfo, const QString& request,
                         QStringList& dataIn, QStringList& dataOut) {
  try {
    if (request == QLatin1String("TESSARON_GET_CLASS_COUNT")) {
      TNameValueLines(dataOut).SetValue(QStringLiteral("WC_CLASS_COUNT"),
                                       QString::number(quote.GetActiveClasses().Count()));
    } else if (request == QLatin1String("TESSARON_GET_CLASS")) {
      const QString name = QStringLiteral("WC_CLASS_INDEX");
      const TNameValueLines reply(dataOut), variables(dataIn);
      // An index in the reply list wins over one in the input list. A text that is no number
      // becomes 0 through toInt, and that 0 is passed on to the export.
      const QString index = reply.Contains(name) ? reply.Value(name) : variables.Value(name);
      quote.AcordFields().FillAcordExpenseRows(&dataOut, ClassExport, index.trimmed().toInt());
    } else if (request == QLatin1String("SHOW_COMPLETE")) {
      // Both lists get the flag, and just when the dialog answers true; otherwise they stay as
      // they were.
      if (web.ShowWCRIBComplete(appInfo)) {
        TNameValueLines(dataIn).SetValue(QStringLiteral("CLOSE_UI"), QStringLiteral("1"));
        TNameValueLines(dataOut).SetValue(QStringLiteral("CLOSE_UI"), QStringLiteral("1"));
      }
    }
  } catch (const Exception& e) {
    ShowError(e.Message());
  } catch (const std::exception& e) {
    ShowError(QString::fromLocal8Bit(e.what()));
  }
}
