#pragma once
// "Premium Detail": Close, and a content area without a layout that the quote window fills.
#include <QDialog>

class QPushButton;

class TfrmPremiumDetail : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmPremiumDetail(QWidget* owner);

  QWidget* Contents;
  QPushButton* btnClose;
};
