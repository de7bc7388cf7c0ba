/*
 * Adapts the web-page routines, which take a browser and frame path or an element, to an interface
 * that knows neither. The object holds one browser reference and adds it to each request, so a
 * caller handles just texts and element numbers. A number obtained from FindPageElement is passed
 * back to the element methods, which pair it with the same browser.
 */
#pragma once
// The web commands' page: the web-page routines on the top document of a browser.
#include "web/browser/BrowserRef.h"
#include "web/webmacro/WebPageAccess.h"

class TBrowserWebPage : public IWebPageAccess {
 public:
  // The reference is built without a frame path, which makes it the top document. The browser is
  // held through a QPointer and is not kept alive by this object.
  explicit TBrowserWebPage(TCustomHostedBrowser* browser) : browser_(browser) {}

  QString GetPageText(bool strip, bool frames) override;
  bool FindTableContaining(const QString& text) override;
  QString GetTableTextContaining(const QString& text) override;
  std::optional<Grid> GetTableRows(const QString& text, const QString& firstRow, const QString& stepAndLimit,
                                   const QString& columnList) override;
  QString GetTableCellText(const QString& text, const QString& rowPosition, const QString& columnPosition) override;
  QString GetElementAttributeText(const QString& key, const QString& attributeName, const QString& defaultText,
                                  const QString& mode) override;
  bool AllFramesComplete() override;
  void NavigateBrowser(const QString& address) override;
  void SubmitFormByName(const QString& formName) override;
  int FindPageElement(const QString& id, const QString& name, const QString& title, const QString& tagName,
                      const QString& elementType, const QString& value, const QString& src) override;
  QString ElementTagName(int element) override;
  void SetInputValue(int element, const QString& text) override;
  void SetTextAreaValue(int element, const QString& text) override;
  void ClickElement(int element) override;
  QStringList SelectOptionTexts(int element) override;
  void SelectOptionIndex(int element, int index) override;

 private:
  // Does not check the number: a negative one, or a browser already destroyed, gives an element
  // whose IsEmpty is true.
  TWebElement Element(int handle) const { return TWebElement{browser_.Browser, handle}; }

  TBrowserRef browser_;
};
