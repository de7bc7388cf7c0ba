#pragma once
// A reusable group of controls placed on forms, the counterpart of a designed frame.
// FitFormToControls fits frames to their own controls before fitting the form.
#include <QWidget>

class TFrame : public QWidget {
 public:
  using QWidget::QWidget;
};
