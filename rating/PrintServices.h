#pragma once
// What the quote uses of printed output and the insurance forms: the printer, the ACORD
// form window and the PDF export. The rating engine sees them only through these
// interfaces; the printing subsystem implements them (tests use recording ones).
#include <QString>
#include <QtGlobal>
#include <memory>

#include "foundation/Exception.h"

// A surface the worksheet draws on: a printer page, a preview or a PDF page.
class IOutputCanvas {
 public:
  virtual ~IOutputCanvas() = default;
  virtual void TextOut(int x, int y, const QString& text) = 0;
  virtual int TextWidth(const QString& text) const = 0;
  virtual int TextHeight(const QString& text) const = 0;
  virtual void SetFontName(const QString& name) = 0;
  virtual void SetFontSize(int points) = 0;
  virtual void SetFontStyle(bool bold, bool italic) = 0;
};

// The open printer document.
class IPrinterOutput {
 public:
  virtual ~IPrinterOutput() = default;
  // The page width / 8 * inches, rounded (0.75 gives the left margin).
  virtual int InchesToPrinterX(double inches) const = 0;
  // y += lines * (text height of "M" + 8); when y then lies below the page height less
  // half the font height and one line, a new page starts and y := linesAfterBreak lines.
  virtual void NextPrinterLine(int lines, int& y, int linesAfterBreak) = 0;
  // The text centred across the page at the line position.
  virtual void PrintCentered(int linePosition, const QString& text) = 0;
  // Prints the text file from the line position on, between the left margin and the
  // page's right edge, with the text printer's inline commands and word wrap, advancing
  // the line position; true. A missing file shows "The document <path> does not exist"
  // and gives false.
  virtual bool PrintTextDocument(const QString& path, int leftMargin, int& linePosition, int flag) = 0;
  virtual void SetPrinterBold() = 0;
  virtual void SetPrinterNormal() = 0;
  virtual IOutputCanvas& Canvas() = 0;
};

enum class TModalResult { mrNone, mrOk, mrCancel };

// The ACORD form window of a quote (TfrmAcord) with its fillable form viewer.
class IAcordForm {
 public:
  virtual ~IAcordForm() = default;
  // True when the form has a field of that name, which becomes the current field.
  virtual bool FindField(const QString& name) = 0;
  // Stores a value in the current field by its kind: a text field takes the text, a
  // check-box field "X" for a text that is not empty, else nothing.
  virtual void SetFieldValue(const QString& text) = 0;
  virtual void SetFieldReadOnly(bool readOnly) = 0;
  // Writes every field as a line "name=value" ("X" for a checked box) into the file.
  virtual void GetFieldValues(const QString& fileName) = 0;
  // Sets each field named left of a line's first "=" to the text right of it; names the
  // form lacks are skipped.
  virtual void SetFieldValues(const QString& fileName) = 0;
  // The form definition files of that name in the folder.
  virtual void LoadForm(const QString& formsFolder, const QString& formName) = 0;
  // An empty caption hides its button.
  virtual void SetButtonCaptions(const QString& first, const QString& second) = 0;
  // Without edit mode the close button reads "Close".
  virtual void SetEditMode(bool editMode) = 0;
  virtual void SetMagnification(int percent) = 0;
  virtual int GetMagnification() const = 0;
  virtual void SetReadOnlysReceiveFocus(bool value) = 0;
  virtual void SetReadOnlysGetFormBackground(bool value) = 0;
  // True when the form was printed from the window since it was loaded or last changed.
  virtual bool Printed() const = 0;
  // Shows the window modally; mrOk when the agent pressed the first button.
  virtual TModalResult ShowModal() = 0;
};

// Makes the ACORD form window (owned by the application) with its window caption.
class IAcordFormFactory {
 public:
  virtual ~IAcordFormFactory() = default;
  virtual std::unique_ptr<IAcordForm> CreateAcordForm(const QString& caption) = 0;
};

// A failure of the PDF export, with the engine's words.
class EPDFExportError : public Exception {
 public:
  using Exception::Exception;
};

// The PDF printer of the main window (TPDFPrinter, a TCustomPDFExport).
class IPDFExport {
 public:
  virtual ~IPDFExport() = default;
  virtual QString Filename() const = 0;
  virtual void SetFilename(const QString& fileName) = 0;
  // Starts the engine and the document. Raises EPDFExportError "No filename or
  // InMemoryMode was specified!", "Initialization of PDF Engine failed" or
  // "Error in BeginDoc!".
  virtual void BeginDoc() = 0;
  // The caller passes 800, 1400, the screen's pixels per inch twice and rotation 0.
  virtual void StartPage(int width, int height, int xResolution, int yResolution, int rotation) = 0;
  // The drawing canvas of the current page.
  virtual IOutputCanvas& GetCanvas() = 0;
  virtual void EndPage() = 0;
  // Finishes the file and releases the engine; run also after a failure.
  virtual void EndDoc() = 0;
};
