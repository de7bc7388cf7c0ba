#pragma once
// Sizing forms to their controls, and stepping down a printed page.
class QPainter;
class QWidget;

// Sizes the form (or frame) so that its client area just holds its visible controls
// plus 3 pixels right and below. Frames among its controls are fitted first, innermost
// first. A form with a layout is sized by the layout instead.
void FitFormToControls(QWidget* form);
// Adds n x (the canvas's text height of "M" + 8) to a vertical print position.
void AdvancePrinterLines(const QPainter& canvas, int n, int& y);
