#pragma once
// The web-page routines the web commands and the macro browser work with: find, focus,
// read and set page elements, submit forms, read the page's text and tables, find frames,
// navigate and end the browser session. They keep no state; everything on the page goes
// through the browser's script bridge. Texts compare as NormalizedPageText does; an absent
// attribute reads as the empty text. Routines marked ready-only do nothing (and answer
// empty) until the top document has loaded.
#include <QString>
#include <optional>

#include "web/browser/BrowserRef.h"
#include "web/browser/TableGrid.h"

// Finds the element a recorded command names (the top document first, then each frame)
// and gives a text input or select list the focus. Raises "Couldn't convert the
// FInternetExplorer.Document to an IHTMLDocument2" when the page is no HTML document.
bool FindPageElement(const TBrowserRef& browser, const QString& id, const QString& name, const QString& title,
                     const QString& tagName, const QString& elementType, const QString& value, const QString& src,
                     TWebElement& element);
// Gives a text input or a select list the focus; other elements are left alone.
void FocusInputElement(const TWebElement& element);
// Submits the form of that name, when there is one.
void SubmitFormByName(const TBrowserRef& browser, const QString& formName);
// Ready-only: the first element of the tag (all elements for an empty tag) whose name
// matches (the first one for an empty name), in the top document, then each frame.
TWebElement FindElementByTagAndName(const TBrowserRef& browser, const QString& tagName, const QString& name);
// The attribute ("value" when empty) of the first element with tag key (mode "T") or
// name key (any other mode); the default when there is none.
QString GetElementAttributeText(const TBrowserRef& browser, const QString& key, const QString& attributeName,
                                const QString& defaultText, const QString& mode);
// The attribute of the element's first direct child of that tag; empty when none.
QString GetChildTagAttribute(const TWebElement& element, const QString& childTag, const QString& attributeName);
// Ready-only: the body text, with each frame's after two line feeds when asked; strip
// removes tabs and carriage returns.
QString GetPageText(const TBrowserRef& browser, bool strip, bool frames);
// Ready-only: the table of the first cell whose text is the wanted text (in the frames
// only, when the page has frames).
TWebElement FindTableContaining(const TBrowserRef& browser, const QString& text);
QString GetTableTextContaining(const TBrowserRef& browser, const QString& text);
// The table's chosen rows and columns; none when no table holds the text.
std::optional<TTableGrid> GetTableRows(const TBrowserRef& browser, const QString& text, const QString& firstRow,
                                       const QString& stepAndLimit, const QString& columnList);
QString GetTableCellText(const TBrowserRef& browser, const QString& text, const QString& rowPosition,
                         const QString& columnPosition);
int GetFrameCount(const TBrowserRef& browser);
// The frame (from 0) of the browser's document; empty when there is none.
TBrowserRef GetFrameBrowser(const TBrowserRef& browser, int index);
// The frame of that name at any depth; empty when none.
TBrowserRef FindFrameByName(const TBrowserRef& browser, const QString& name);
// Ready-only: the first frame whose focused element is not its body, or the top document;
// with frames, frameIndex becomes the frame's index (the frame count when none has the
// focus); without, it is left alone.
TBrowserRef GetFocusedDocument(const TBrowserRef& browser, int& frameIndex);
// The tag (upper case) of the document's focused element; "" when none.
QString ActiveElementTag(const TBrowserRef& browser);
// The address of the browser's document (a frame's own address for a frame).
QString DocumentLocation(const TBrowserRef& browser);
// The top document and every frame below it, at any depth, have finished loading.
bool AllFramesComplete(const TBrowserRef& browser);
void NavigateBrowser(const TBrowserRef& browser, const QString& address);
// The next page starts without this session's cookies and cache.
void EndBrowserSession(const TBrowserRef& browser);

// What a macro reads and changes on a found element.
QString ElementTagName(const TWebElement& element);
// An element that is no input raises "Interface not supported".
void SetInputValue(const TWebElement& element, const QString& text);
void SetTextAreaValue(const TWebElement& element, const QString& text);
// Clicks and, when the click starts a navigation, returns once it has begun (at most
// half a second later).
void ClickElement(const TWebElement& element);
// A select list's options as text and value.
QList<QPair<QString, QString>> SelectOptions(const TWebElement& element);
void SelectOptionIndex(const TWebElement& element, int index);
