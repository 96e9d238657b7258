#pragma once
// A one-page document for paper: a heading, a picture, a table and a note,
// laid out on a portrait sheet. One drawing serves the screen (TPagePreview),
// the printer, and the PDF and PNG files, so what is shown is what prints.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/graphics/graphic.h"

class TBitmap;
class TWinControl;

enum class TPaperSize : std::uint8_t { psA4, psLetter };

struct TPrintPage {
    String Title;     // large, at the top
    String Subtitle;  // under the title; "\n" starts a further line
    // Fills the text width (or the height left for it), its shape kept.
    std::shared_ptr<const TGraphic> Picture;
    String PictureCaption;
    std::vector<String> Columns;
    // One cell per column. A row whose first cell is empty continues the
    // group above it: no rule is drawn between them.
    std::vector<std::vector<String>> Rows;
    String Note;  // word-wrapped under the table
};

// The paper's width and height in points (1/72 inch), portrait.
struct TPaperExtent {
    double Width = 0, Height = 0;
};
TPaperExtent PaperExtent(TPaperSize paper);
// Letter where the user's locale measures in US units, A4 elsewhere.
TPaperSize DefaultPaperSize();

// The page as a picture of the whole paper at `dotsPerInch`.
std::unique_ptr<TBitmap> RenderPage(const TPrintPage& page, TPaperSize paper, int dotsPerInch);

// Each writes a complete file or, failing, leaves any file of that name as
// it was and throws EFileError ("sheet.pdf: cannot be written: why").
void SavePageAsPdf(const TPrintPage& page, TPaperSize paper, const String& fileName);
void SavePageAsPng(const TPrintPage& page, TPaperSize paper, int dotsPerInch, const String& fileName);

// Shows the system's print dialog over `parent`, set for the paper, and
// prints the page there; false when the user cancels. The document's name
// is the job's, and printing to a file proposes it as the file's name in
// PrintFileFolder(). Throws std::runtime_error when the chosen printer
// cannot be started.
bool PrintPage(const TPrintPage& page, TPaperSize paper, const String& documentName, TWinControl* parent);

// The folder the print dialog proposes for printing to a file: the current
// folder where it lies within the home folder, the home folder otherwise.
// A save dialog starting there proposes the same place.
String PrintFileFolder();

// Answers in place of the print dialog, for tests: whether to print, and
// (when it names one) a PDF file to print into instead of a printer.
using TPrintDialogHook = std::function<bool(String& outputFile)>;
extern TPrintDialogHook PrintDialogHook;
