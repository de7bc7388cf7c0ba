#pragma once
// The web-page routines as the web commands use them, on the page the host's browser
// shows. The browser implements it over its script bridge; tests give their own pages.
// Elements are numbers valid for the page that found them (-1: none).
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class IWebPageAccess {
 public:
  using Grid = QList<QStringList>;
  virtual ~IWebPageAccess() = default;

  virtual QString GetPageText(bool strip, bool frames) = 0;
  virtual bool FindTableContaining(const QString& text) = 0;
  virtual QString GetTableTextContaining(const QString& text) = 0;
  virtual std::optional<Grid> GetTableRows(const QString& text, const QString& firstRow, const QString& stepAndLimit,
                                           const QString& columnList) = 0;
  virtual QString GetTableCellText(const QString& text, const QString& rowPosition, const QString& columnPosition) = 0;
  virtual QString GetElementAttributeText(const QString& key, const QString& attributeName, const QString& defaultText,
                                          const QString& mode) = 0;
  virtual bool AllFramesComplete() = 0;
  virtual void NavigateBrowser(const QString& address) = 0;
  virtual void SubmitFormByName(const QString& formName) = 0;

  virtual int FindPageElement(const QString& id, const QString& name, const QString& title, const QString& tagName,
                              const QString& elementType, const QString& value, const QString& src) = 0;
  virtual QString ElementTagName(int element) = 0;
  // An element that is no input raises "Interface not supported".
  virtual void SetInputValue(int element, const QString& text) = 0;
  virtual void SetTextAreaValue(int element, const QString& text) = 0;
  virtual void ClickElement(int element) = 0;
  virtual QStringList SelectOptionTexts(int element) = 0;
  virtual void SelectOptionIndex(int element, int index) = 0;
};
