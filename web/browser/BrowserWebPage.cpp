/*
 * Forwards the web commands' requests to the free web-page routines, always with the stored
 * browser reference. Elements cross this interface as plain numbers: FindPageElement returns one,
 * and the element methods turn it back into a TWebElement before they call the routine. The
 * leading :: is needed where a member has the routine's name, because inside the class that name
 * would find the member itself.
 */
#include "web/browser/BrowserWebPage.h"

#include "web/browser/IESupp.h"

QString TBrowserWebPage::GetPageText(bool strip, bool frames) { return ::GetPageText(browser_, strip, frames); }

// The routine returns the table it found; here that is reduced to whether there was one.
bool TBrowserWebPage::FindTableContaining(const QString& text) { return !::FindTableContaining(browser_, text).IsEmpty(); }

QString TBrowserWebPage::GetTableTextContaining(const QString& text) { return ::GetTableTextContaining(browser_, text); }

std::optional<IWebPageAccess::Grid> TBrowserWebPage::GetTableRows(const QString& text, const QString& firstRow,
                                                                  const QString& stepAndLimit, const QString& columnList) {
  return ::GetTableRows(browser_, text, firstRow, stepAndLimit, columnList);
}

QString TBrowserWebPage::GetTableCellText(const QString& text, const QString& rowPosition, const QString& columnPosition) {
  return ::GetTableCellText(browser_, text, rowPosition, columnPosition);
}

QString TBrowserWebPage::GetElementAttributeText(const QString& key, const QString& attributeName,
                                                 const QString& defaultText, const QString& mode) {
  return ::GetElementAttributeText(browser_, key, attributeName, defaultText, mode);
}

bool TBrowserWebPage::AllFramesComplete() { return ::AllFramesComplete(browser_); }

void TBrowserWebPage::NavigateBrowser(const QString& address) { ::NavigateBrowser(browser_, address); }

void TBrowserWebPage::SubmitFormByName(const QString& formName) { ::SubmitFormByName(browser_, formName); }

int TBrowserWebPage::FindPageElement(const QString& id, const QString& name, const QString& title,
                                     const QString& tagName, const QString& elementType, const QString& value,
                                     const QString& src) {
  TWebElement element;
  // The element is filled in by the routine and only its number is passed on. When nothing is
  // found the result is -1, which Element turns into an empty element.
  return ::FindPageElement(browser_, id, name, title, tagName, elementType, value, src, element) ? element.Handle : -1;
}

QString TBrowserWebPage::ElementTagName(int element) { return ::ElementTagName(Element(element)); }

void TBrowserWebPage::SetInputValue(int element, const QString& text) { ::SetInputValue(Element(element), text); }

void TBrowserWebPage::SetTextAreaValue(int element, const QString& text) { ::SetTextAreaValue(Element(element), text); }

void TBrowserWebPage::ClickElement(int element) { ::ClickElement(Element(element)); }

QStringList TBrowserWebPage::SelectOptionTexts(int element) {
  QStringList texts;
  // Each option comes as a pair. The first part is passed on, in the order of the list, so a
  // position in the result is a position in that list.
  for (const auto& option : SelectOptions(Element(element))) texts << option.first;
  return texts;
}

void TBrowserWebPage::SelectOptionIndex(int element, int index) { ::SelectOptionIndex(Element(element), index); }
