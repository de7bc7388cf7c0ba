#pragma once
// The main window's commands on the active quote and the data: printing in its several
// forms, PDF export and e-mail, the application document, web link and update, help, the
// pack, upper-casing, the state choice and the maintenance windows. The main window
// connects its menu items and buttons to these; tests run them over a fake host.
#include <QObject>
#include <QString>

#include "foundation/Document.h"

class IMainCommandHost;
class TTessaronQuote;

class TMainCommands : public QObject {
  Q_OBJECT

 public:
  explicit TMainCommands(IMainCommandHost& host, QObject* parent = nullptr) : QObject(parent), host_(host) {}

  // --- the active quote
  // The print choice (also the quote window's Print button); a worksheet-only plan prints
  // the worksheet directly.
  void ShowPrintTypeDialog(TTessaronQuote& quote);
  void ShowPrintTypeDialog();
  // The copies printed; 0 when refused or cancelled.
  int PrintWorksheet();
  bool PrintAcordForm();
  void PrintFinanceAgreement();
  void PrintPoolApplication();
  void PrintTextDocument(const TDocument& document);
  void OpenMAApplicationDocument();
  void ExportQuote();
  // The program folder's "wcquote.pdf" (the e-mail attachment, removed when the export
  // fails), or the file given (kept when it fails); true when it was written.
  bool ExportQuotePDF(const QString& fileName = QString());
  // A file chosen in the save dialog, shown on request.
  void ExportQuotePDFToChosenFile();
  void EmailQuote();
  void ShowWebLink();
  void WebUpdate();

  // --- help
  void ShowHelp();
  void ShowFrequentlyAsked();
  void ShowOperationalNotes();

  // --- the data (refused while quote windows are open)
  void Pack();
  void UppercaseClassPhrases();
  void ChooseActiveState();
  void DeleteClassCodes();
  void AddNewClassFile();
  void CopyInputs();
  void CopyHazardCodes();
  void CreateDistributionData();

  // The program folder's file for the agent: the default program opens it, or "Unable to
  // open " + path is shown.
  void OpenProgramFile(const QString& relativePath);
  // The default PDF file of the export and the e-mail.
  QString DefaultPDFFile() const;

 private:
  TTessaronQuote* printableQuote();
  template <class TDialog>
  void runTableTool();
  IMainCommandHost& host_;
};
