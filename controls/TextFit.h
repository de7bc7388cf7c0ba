#pragma once
// How wide a widget must be to show its whole text at its own font.
class QLineEdit;
class QWidget;

// The least width at which the widget shows all of its text: a label's text, a button's
// or check box's caption with its box, an edit's shown text (a masked edit's blanks and
// literals included, and the widest text its mask accepts). 0 for other widgets and a
// label that wraps its text.
int WidthForWholeText(const QWidget& widget);

// The least width at which a window manager's title bar shows the window's whole caption:
// the caption in bold at the window's font beside the title bar's icon and buttons. 0 for
// a window without a caption.
int WidthForCaption(const QWidget& window);

// The room an edit leaves for its text inside its frame and margins.
int TextRoomOf(const QLineEdit& edit);
