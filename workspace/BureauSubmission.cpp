#include "workspace/BureauSubmission.h"

#include "foundation/Exception.h"
#include "foundation/MessageBoxes.h"
#include "rating/TessaronQuote.h"
#include "workspace/NameValueList.h"

namespace {
constexpr int SubmissionExport = 100;
constexpr int ClassExport = 101;
}  // namespace

QStringList SubmissionVariables(TTessaronQuote& quote, const TWCRIBEntries& entries) {
  QStringList variables;
  quote.FillAcordExpenseRows(&variables, SubmissionExport, 0);
  SetNameValue(variables, QStringLiteral("WCRIB_USER_ID"), entries.UserID);
  SetNameValue(variables, QStringLiteral("WCRIB_PASSWORD"), entries.Password);
  SetNameValue(variables, QStringLiteral("WC_LOCATION_COUNT"), QString::number(entries.LocationCount));
  SetNameValue(variables, QStringLiteral("BUSINESS_TYPE"), entries.BusinessType);
  SetNameValue(variables, QStringLiteral("WC_TAX_ID"), entries.TaxID);
  SetNameValue(variables, QStringLiteral("NO_TAX_ID_REASON"), entries.NoTaxIDReason);
  return variables;
}

void AnswerBureauRequest(TTessaronQuote& quote, IWebServices& web, TAppInfo* appInfo, const QString& request,
                         QStringList& dataIn, QStringList& dataOut) {
  try {
    if (request == QLatin1String("TESSARON_GET_CLASS_COUNT")) {
      SetNameValue(dataOut, QStringLiteral("WC_CLASS_COUNT"), QString::number(quote.GetActiveClasses().Count()));
    } else if (request == QLatin1String("TESSARON_GET_CLASS")) {
      const QString name = QStringLiteral("WC_CLASS_INDEX");
      const QString index = HasName(dataOut, name) ? NameValue(dataOut, name) : NameValue(dataIn, name);
      quote.FillAcordExpenseRows(&dataOut, ClassExport, index.trimmed().toInt());
    } else if (request == QLatin1String("SHOW_COMPLETE")) {
      if (web.ShowWCRIBComplete(appInfo)) {
        SetNameValue(dataIn, QStringLiteral("CLOSE_UI"), QStringLiteral("1"));
        SetNameValue(dataOut, QStringLiteral("CLOSE_UI"), QStringLiteral("1"));
      }
    }
  } catch (const Exception& e) {
    ShowError(e.Message());
  } catch (const std::exception& e) {
    ShowError(QString::fromLocal8Bit(e.what()));
  }
}
