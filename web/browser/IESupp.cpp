/*
 * Translates page operations into named calls on a browser's script bridge and turns the QVariant
 * answers into elements, texts, grids or frame references. A document is addressed by its browser
 * plus a path of frame indexes, an element by its browser plus the handle an earlier lookup
 * returned. Callers therefore find an element first and pass it on to the routines that read, fill
 * or click it. Actions that may load another page go through StartingNavigation, so that they
 * return only after its wait.
 */
#include "web/browser/IESupp.h"

#include "web/browser/BrowserBridge.h"

namespace {

const QString kNotHtmlDocument = QStringLiteral("Couldn't convert the FInternetExplorer.Document to an IHTMLDocument2");

QVariantList PathOf(const TBrowserRef& browser) {
  QVariantList path;
  for (int index : browser.FramePath) path << index;
  return path;
}

// Puts the frame path, as one nested list, before the function's own arguments: asking for frame 2
// from path {1} sends ([1], 2). The browser pointer is used unchecked, so callers must rule out an
// empty reference first.
QVariant Call(const TBrowserRef& browser, const QString& function, QVariantList arguments = {}) {
  arguments.prepend(PathOf(browser));
  return browser.Browser->Bridge().Call(function, arguments);
}

// The same for an element, with its handle in the place of the path. Callers must rule out an
// empty element first.
QVariant Call(const TWebElement& element, const QString& function, QVariantList arguments = {}) {
  arguments.prepend(element.Handle);
  return element.Browser->Bridge().Call(function, arguments);
}

// The empty test comes first because it guards the pointer used after it. The state read is that
// of the whole browser, even when the reference names a frame.
bool Ready(const TBrowserRef& browser) {
  return !browser.IsEmpty() && browser.Browser->ReadyState() == TCustomHostedBrowser::READYSTATE_COMPLETE;
}

TWebElement ElementOf(const TBrowserRef& browser, const QVariant& handle) {
  TWebElement element;
  element.Browser = browser.Browser;
  // An invalid answer needs its own value: toInt would turn it into 0, which would pass for a
  // handle.
  element.Handle = handle.isValid() ? handle.toInt() : -1;
  return element;
}

// Runs an action that may start a navigation, and waits for its start.
template <class F>
void StartingNavigation(TCustomHostedBrowser* browser, F&& action) {
  // Read before the action, since a navigation that starts during the action would otherwise
  // already be in the count and the wait would miss it.
  const quint64 before = browser->Bridge().NavigationCount();
  action();
  browser->Bridge().WaitForNavigation(before);
}

}  // namespace

bool FindPageElement(const TBrowserRef& browser, const QString& id, const QString& name, const QString& title,
                     const QString& tagName, const QString& elementType, const QString& value, const QString& src,
                     TWebElement& element) {
  // Cleared before anything can raise, so the caller never keeps an element from an earlier
  // search.
  element = TWebElement();
  if (browser.IsEmpty()) throw EWebPageError(kNotHtmlDocument);
  QVariant handle;
  // Errors are told apart by how their message begins, so the two texts below must stay in step
  // with the ones the bridge raises. Any other error passes on unchanged.
  try {
    handle = Call(browser, QStringLiteral("findPageElement"), {id, name, title, tagName, elementType, value, src});
  } catch (const EWebPageError& e) {
    // Only a page that is no HTML document (or none yet) lacks the bridge's library.
    if (e.Message().startsWith(QLatin1String("The web page has no document")) ||
        e.Message().startsWith(QLatin1String("The frame has no document")))
      throw EWebPageError(kNotHtmlDocument);
    throw;
  }
  element = ElementOf(browser, handle);
  return !element.IsEmpty();
}

void FocusInputElement(const TWebElement& element) {
  if (!element.IsEmpty()) Call(element, QStringLiteral("focus"));
}

void SubmitFormByName(const TBrowserRef& browser, const QString& formName) {
  // The lookup answers empty while the page is still loading, so an early call submits nothing and
  // raises nothing.
  const TWebElement form = FindElementByTagAndName(browser, QStringLiteral("form"), formName);
  if (form.IsEmpty()) return;
  StartingNavigation(form.Browser, [&] { Call(form, QStringLiteral("submitForm")); });
}

TWebElement FindElementByTagAndName(const TBrowserRef& browser, const QString& tagName, const QString& name) {
  if (!Ready(browser)) return TWebElement();
  return ElementOf(browser, Call(browser, QStringLiteral("findByTagAndName"), {tagName, name}));
}

QString GetElementAttributeText(const TBrowserRef& browser, const QString& key, const QString& attributeName,
                                const QString& defaultText, const QString& mode) {
  // Both "t" and "T" search by tag. With key "img", mode "t" looks for the tag img under any name,
  // while an empty mode looks for any element named img.
  const bool byTag = mode.toUpper() == QLatin1String("T");
  const TWebElement element = byTag ? FindElementByTagAndName(browser, key, QString())
                                    : FindElementByTagAndName(browser, QString(), key);
  // The default also comes back while the page is loading. It is sent to the script as well, which
  // handles an element that was found.
  if (element.IsEmpty()) return defaultText;
  return Call(element, QStringLiteral("attributeText"), {attributeName, defaultText}).toString();
}

QString GetChildTagAttribute(const TWebElement& element, const QString& childTag, const QString& attributeName) {
  if (element.IsEmpty()) return QString();
  return Call(element, QStringLiteral("childTagAttributeOf"), {childTag, attributeName}).toString();
}

QString GetPageText(const TBrowserRef& browser, bool strip, bool frames) {
  if (!Ready(browser)) return QString();
  return Call(browser, QStringLiteral("pageText"), {strip, frames}).toString();
}

TWebElement FindTableContaining(const TBrowserRef& browser, const QString& text) {
  if (!Ready(browser)) return TWebElement();
  return ElementOf(browser, Call(browser, QStringLiteral("findTable"), {text}));
}

QString GetTableTextContaining(const TBrowserRef& browser, const QString& text) {
  const TWebElement table = FindTableContaining(browser, text);
  if (table.IsEmpty()) return QString();
  return Call(table, QStringLiteral("innerText")).toString();
}

std::optional<TTableGrid> GetTableRows(const TBrowserRef& browser, const QString& text, const QString& firstRow,
                                       const QString& stepAndLimit, const QString& columnList) {
  const TWebElement table = FindTableContaining(browser, text);
  // No value means that no table was found or the page is not ready; a table from which nothing
  // was chosen gives an empty grid instead.
  if (table.IsEmpty()) return std::nullopt;
  TTableGrid whole;
  for (const QVariant& row : Call(table, QStringLiteral("tableGrid")).toList()) whole << row.toStringList();
  // The selection is applied to the complete grid because the step counts row indexes of the whole
  // table.
  return SelectTableRows(whole, TRowSelection::FromTexts(firstRow, stepAndLimit, columnList));
}

QString GetTableCellText(const TBrowserRef& browser, const QString& text, const QString& rowPosition,
                         const QString& columnPosition) {
  // Empty texts select from the first row with step 1, all columns and the default limit of 999
  // rows. In a table of 1200 rows "!LAST!" therefore means row 999.
  const std::optional<TTableGrid> grid = GetTableRows(browser, text, QString(), QString(), QString());
  if (!grid) return QString();
  return TableCellText(*grid, text, rowPosition, columnPosition);
}

int GetFrameCount(const TBrowserRef& browser) {
  if (browser.IsEmpty()) return 0;
  return Call(browser, QStringLiteral("frameCount")).toInt();
}

TBrowserRef GetFrameBrowser(const TBrowserRef& browser, int index) {
  if (browser.IsEmpty()) return TBrowserRef();
  // An error from the bridge counts as a missing frame, so callers can probe an index without
  // handling exceptions. On success the index extends the path: frame 0 below {1} becomes {1, 0}.
  try {
    if (!Call(browser, QStringLiteral("frameExists"), {index}).toBool()) return TBrowserRef();
  } catch (const EWebPageError&) {
    return TBrowserRef();
  }
  return TBrowserRef(browser.Browser, browser.FramePath + QList<int>{index});
}

TBrowserRef FindFrameByName(const TBrowserRef& browser, const QString& name) {
  if (browser.IsEmpty()) return TBrowserRef();
  const QVariant path = Call(browser, QStringLiteral("findFrameByName"), {name});
  // Tested before the conversion, because a null answer would become an empty list and so a
  // reference without any frame index instead of "not found".
  if (path.isNull() || !path.isValid()) return TBrowserRef();
  QList<int> frames;
  for (const QVariant& index : path.toList()) frames << index.toInt();
  // The path found replaces the browser's own path instead of extending it, so the script must
  // count it from the top document.
  return TBrowserRef(browser.Browser, frames);
}

TBrowserRef GetFocusedDocument(const TBrowserRef& browser, int& frameIndex) {
  if (!Ready(browser)) return TBrowserRef();
  const int count = GetFrameCount(browser);
  if (count == 0) return browser;
  const int focused = Call(browser, QStringLiteral("focusedFrame")).toInt();
  frameIndex = focused;
  // An index equal to the count means that no frame has the focus. With 3 frames, an answer of 3
  // returns the given document, and 1 returns the frame at index 1.
  if (focused >= count) return browser;
  return TBrowserRef(browser.Browser, browser.FramePath + QList<int>{focused});
}

QString ActiveElementTag(const TBrowserRef& browser) {
  return browser.IsEmpty() ? QString() : Call(browser, QStringLiteral("activeTag")).toString();
}

QString DocumentLocation(const TBrowserRef& browser) {
  return browser.IsEmpty() ? QString() : Call(browser, QStringLiteral("location")).toString();
}

bool AllFramesComplete(const TBrowserRef& browser) {
  // Answers at once instead of waiting, so a caller has to ask again. Frame loads still pending
  // settle the answer without running a script.
  if (!Ready(browser) || browser.Browser->Bridge().PendingFrameLoads() > 0) return false;
  return Call(browser, QStringLiteral("allFramesComplete")).toBool();
}

void NavigateBrowser(const TBrowserRef& browser, const QString& address) {
  if (browser.IsEmpty()) return;
  // A frame is navigated by script, because the browser's own Navigate is given no frame path.
  // Both ways share the same wait.
  StartingNavigation(browser.Browser, [&] {
    if (browser.IsTop())
      browser.Browser->Navigate(address);
    else
      Call(browser, QStringLiteral("navigateFrame"), {address});
  });
}

void EndBrowserSession(const TBrowserRef& browser) {
  if (!browser.IsEmpty()) browser.Browser->EndSession();
}

QString ElementTagName(const TWebElement& element) {
  return element.IsEmpty() ? QString() : Call(element, QStringLiteral("tagName")).toString();
}

void SetInputValue(const TWebElement& element, const QString& text) {
  // Unlike the other setters here, which ignore an empty element, this one raises.
  if (element.IsEmpty()) throw EWebPageError(QStringLiteral("Interface not supported"));
  Call(element, QStringLiteral("setInputValue"), {text});
}

void SetTextAreaValue(const TWebElement& element, const QString& text) {
  if (!element.IsEmpty()) Call(element, QStringLiteral("setTextAreaValue"), {text});
}

void ClickElement(const TWebElement& element) {
  if (element.IsEmpty()) return;
  // The wait uses the element's own browser, the one its handle belongs to.
  StartingNavigation(element.Browser, [&] { Call(element, QStringLiteral("click")); });
}

QList<QPair<QString, QString>> SelectOptions(const TWebElement& element) {
  QList<QPair<QString, QString>> options;
  if (element.IsEmpty()) return options;
  for (const QVariant& option : Call(element, QStringLiteral("selectOptions")).toList()) {
    const QVariantList pair = option.toList();
    // value() gives an invalid QVariant past the end of the list, so an option with a missing part
    // yields an empty text instead of an out-of-range access.
    options.append({pair.value(0).toString(), pair.value(1).toString()});
  }
  return options;
}

void SelectOptionIndex(const TWebElement& element, int index) {
  if (!element.IsEmpty()) Call(element, QStringLiteral("selectIndex"), {index});
}
