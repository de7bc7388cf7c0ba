#pragma once
// The quote on its insurance forms: the form window filled from the quote or from the
// form data saved with it, the finance agreement, and the fields of the Massachusetts
// application document. The quote owns one (its FormSession()); it reads the quote only
// through the quote's public operations.
#include <QString>

#include "rating/QuoteDataInfo.h"

class IAcordForm;
class TTessaronQuote;

class TQuoteFormSession {
 public:
  explicit TQuoteFormSession(TTessaronQuote& quote) : quote_(quote) {}

  // Mode 1 the plan's form, 2 the pool application. Opens the form filled from the quote
  // or from its saved form data, lets the agent edit and print it, and on "&Save" saves
  // the quote and then the form data. True when the form was printed from the window.
  bool ShowTVKAcordViewer(int mode);
  // Whether to show the saved form data (useSaved), fill from the quote (useNew), both,
  // or nothing (cancelled); fileName is the saved file, empty when there is none.
  void ChooseAcordDataSource(int mode, bool& useSaved, QString& fileName, bool& cancelled, bool& useNew);
  // The form data folder (the quote folder's own, or the program folder for the program's
  // own quote folder) + "formdata\" + "nb\" (mode 1) or "pool\" (mode 2) + quote id +
  // ".dat". Every reader and writer of a quote's saved form takes its name from here.
  QString GetFormDataFileName(int mode) const;
  // The plan's premium finance agreement on its form, read-only.
  void PrintFinanceAgreement();
  // The fields of the Massachusetts application document from DataPath + "MAApp.dat"
  // (kind 3; any other kind gives none).
  TQuoteDataInfoList BuildMAApplicationData(int kind);
  // The form window's zoom, "Zoom" of section "Acord" in "TVKAcord.ini" (default 120).
  int LoadAcordZoom() const;
  void SaveAcordZoom(int zoom) const;

  // The form window open on the quote (not owned); null when none is.
  IAcordForm* AcordForm() const { return form_; }
  void SetAcordForm(IAcordForm* form) { form_ = form; }
  // True while the quote's data is filled over the form data saved before ("Show the saved
  // file, but use this new data where applicable"): a data item or class field that is
  // empty then leaves the saved field as it was.
  bool FillsOverSavedForm() const { return fillsOverSaved_; }

 private:
  QString AcordFolder() const;

  TTessaronQuote& quote_;
  IAcordForm* form_ = nullptr;
  bool fillsOverSaved_ = false;
};
