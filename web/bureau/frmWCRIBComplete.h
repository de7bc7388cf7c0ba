#pragma once
// Shown when the pre-fill script is done: the defaults it set, and where to view the
// application next. Opening it records the submission with the maker once.
#include <QDialog>
#include <QString>
#include <functional>

class TfrmWCRIBComplete : public QDialog {
  Q_OBJECT

 public:
  // The modal results of the two choices.
  static constexpr int mrInternalBrowser = 1;
  static constexpr int mrDefaultBrowser = 2;

  explicit TfrmWCRIBComplete(const QString& agencyName, QWidget* parent = nullptr);

  // The page that records the submission, the agency's name percent-encoded.
  static QString LogPageName(const QString& agencyName);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void btnDefaultBrowserClick();

  QString agencyName_;
  bool logged_ = false;
};

// Shows the completion dialog; closeFlag := true unless the agent chose the internal
// browser (the window button closes it as well).
void ShowWCRIBComplete(bool& closeFlag, const QString& agencyName);

// What the dialog records its page through: LogWebPage unless replaced (tests). An empty
// one restores it; the replaced one comes back.
using TPageLogger = std::function<void(QObject* owner, const QString& page)>;
TPageLogger SetPageLogger(TPageLogger logger);
