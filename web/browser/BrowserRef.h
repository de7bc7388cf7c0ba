#pragma once
// A browser, or one of its frames, as the web-page routines take it: the control that
// shows the page and the path of frame indexes from its top document (empty for the top).
#include <QList>
#include <QPointer>

#include "web/browser/CustomHostedBrowser.h"

struct TBrowserRef {
  QPointer<TCustomHostedBrowser> Browser;
  QList<int> FramePath;

  TBrowserRef() = default;
  TBrowserRef(TCustomHostedBrowser* browser, QList<int> framePath = {})
      : Browser(browser), FramePath(std::move(framePath)) {}

  bool IsEmpty() const { return Browser.isNull(); }
  bool IsTop() const { return FramePath.isEmpty(); }
};

// An element found on the page: its number in the registry of the top document's bridge.
struct TWebElement {
  QPointer<TCustomHostedBrowser> Browser;
  int Handle = -1;

  bool IsEmpty() const { return Browser.isNull() || Handle < 0; }
};
