/*
 * Draws a TPrintPage and sends it to its outputs. PaintPrintPage lays the page out from top to
 * bottom on any painter, scaling each length given in points by the paper's width in painter units
 * over its width in points. RenderPage (and through it SavePageAsPng), SavePageAsPdf and PrintPage
 * all call it, on a bitmap, a PDF writer or the printing module's painter. The picture gets
 * whatever height remains once the caption, table and note below it are measured, so measuring
 * comes before drawing.
 */
#include "toolkit/controls/print_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLibrary>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "toolkit/controls/print_page_p.h"
#include "toolkit/controls/printer_module.h"
#include "toolkit/controls/win_control.h"
#include "toolkit/core/files_p.h"
#include "toolkit/graphics/bitmap.h"

// Empty unless set; PrintPage then leaves the job's Dialog unset and the module shows the system
// dialog.
TPrintDialogHook PrintDialogHook;

namespace {

constexpr double MarginPoints = 36;  // half an inch: within any printer's reach
constexpr double GapPoints = 10;
constexpr double CellPadPoints = 5;

QPageSize ToPageSize(TPaperSize paper) {
    // Only two sizes: anything but Letter is A4.
    return QPageSize(paper == TPaperSize::psLetter ? QPageSize::Letter : QPageSize::A4);
}

// Lengths given in points, turned into the painter's units.
class TPageScale {
public:
    TPageScale(QPainter& painter, double unitsPerPoint) : FPainter(painter), FUnits(unitsPerPoint) {}
    // On A4 at 300 dpi (2480 pixels across about 595 points), one point is about 4.17 units.
    double operator()(double points) const { return points * FUnits; }
    // Sized in whole units, so the text measured is the text drawn.
    QFont Font(double points, bool bold = false, bool italic = false) const {
        QFont font(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        // Rounded to whole pixels and at least one, so even a tiny preview gets a usable font.
        font.setPixelSize(std::max(1, int(std::lround(points * FUnits))));
        font.setBold(bold);
        font.setItalic(italic);
        return font;
    }
    // Measured against the painter's device, so the metrics match that device's resolution.
    QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, FPainter.device()); }

private:
    QPainter& FPainter;
    double FUnits;
};

QString Q(const String& text) { return QString::fromStdString(text); }

void Rule(QPainter& p, double left, double right, double y, double width) {
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(left, y), QPointF(right, y));
}

struct TTableLayout {
    std::vector<double> Widths;
    double RowHeight = 0;
    double Height = 0;
};

// Columns as wide as their widest text, then all widened (or narrowed) by
// one ratio to fill the text width.
TTableLayout LayOutTable(const TPrintPage& page, const TPageScale& pt, const QFont& cell, const QFont& head,
                         double width) {
    TTableLayout t;
    const std::size_t columns = page.Columns.size();
    // No columns give empty widths and zero height, and PaintPrintPage then skips the table.
    if (columns == 0) return t;
    std::vector<double> natural(columns, 0);
    const QFontMetricsF cellMetrics = pt.Metrics(cell), headMetrics = pt.Metrics(head);
    for (std::size_t c = 0; c < columns; ++c) {
        natural[c] = headMetrics.horizontalAdvance(Q(page.Columns[c]));
        for (const auto& row : page.Rows)
            if (c < row.size()) natural[c] = std::max(natural[c], cellMetrics.horizontalAdvance(Q(row[c])));
        natural[c] += 2 * pt(CellPadPoints);
    }
    double total = 0;
    for (double w : natural) total += w;
    // One shared ratio: natural widths of 100 and 300 in a 500-unit text width become 125 and 375.
    for (double w : natural) t.Widths.push_back(w * width / total);
    // The taller font's line spacing plus 7 points; the header counts as one more row in Height.
    t.RowHeight = std::max(cellMetrics.lineSpacing(), headMetrics.lineSpacing()) + pt(7);
    t.Height = t.RowHeight * double(page.Rows.size() + 1);
    return t;
}

void DrawRow(QPainter& p, const std::vector<String>& cells, const TTableLayout& t, double left, double top,
             const QFont& font, const TPageScale& pt) {
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetricsF metrics = pt.Metrics(font);
    double x = left;
    for (std::size_t c = 0; c < t.Widths.size(); ++c) {
        // The text box is the column less padding on both sides, and overlong text is cut with an
        // ellipsis instead of running into the next column.
        const QRectF cell(x + pt(CellPadPoints), top, t.Widths[c] - 2 * pt(CellPadPoints), t.RowHeight);
        const QString text = c < cells.size() ? Q(cells[c]) : QString();
        p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text, Qt::ElideRight, cell.width()));
        x += t.Widths[c];
    }
}

}  // namespace

void PaintPrintPage(QPainter& p, const QRectF& paper, double paperWidthPoints, const TPrintPage& page) {
    // Nothing is drawn for an empty area or a zero paper width, which would make the scale a
    // division by zero.
    if (paper.width() <= 0 || paper.height() <= 0 || paperWidthPoints <= 0) return;
    // save and restore bracket every pen, font and hint change, so the caller gets its painter
    // back as it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const TPageScale pt(p, paper.width() / paperWidthPoints);
    const double left = paper.left() + pt(MarginPoints), right = paper.right() - pt(MarginPoints);
    const double width = right - left, bottom = paper.bottom() - pt(MarginPoints);
    double y = paper.top() + pt(MarginPoints);

    const QFont title = pt.Font(20, true), subtitle = pt.Font(11), caption = pt.Font(9, false, true);
    const QFont cell = pt.Font(11), head = pt.Font(11, true), note = pt.Font(9);

    p.setPen(Qt::black);
    p.setFont(title);
    p.drawText(QRectF(left, y, width, pt.Metrics(title).lineSpacing()), Qt::AlignLeft | Qt::AlignTop, Q(page.Title));
    y += pt.Metrics(title).lineSpacing();
    p.setFont(subtitle);
    const QStringList subtitleLines = Q(page.Subtitle).split(u'\n');
    // The box is as tall as the subtitle's line count, so each extra line pushes everything below
    // it down.
    const double subtitleHeight = pt.Metrics(subtitle).lineSpacing() * double(subtitleLines.size());
    p.drawText(QRectF(left, y, width, subtitleHeight), Qt::AlignLeft | Qt::AlignTop, subtitleLines.join(u'\n'));
    y += subtitleHeight + pt(GapPoints);

    // What follows the picture decides how tall it may be.
    const TTableLayout table = LayOutTable(page, pt, cell, head, width);
    auto wrappedHeight = [&](const QFont& font, const String& text) {
        return text.empty()
                   ? 0.0
                   : pt.Metrics(font).boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, Q(text)).height();
    };
    // Includes the 2-point gap under the picture, so even an empty caption reserves it.
    const double captionHeight = wrappedHeight(caption, page.PictureCaption) + pt(2);
    const double noteHeight = wrappedHeight(note, page.Note);
    // Space the picture must leave free: caption, gap, table, gap and note.
    const double below = captionHeight + pt(GapPoints) + table.Height + pt(GapPoints) + noteHeight;

    if (page.Picture && !page.Picture->Empty()) {
        const QImage& image = page.Picture->Image();
        // Height over width: a 400 by 300 image across a 500-unit width wants 375 units.
        const double aspect = double(image.height()) / image.width();
        double w = width, h = width * aspect;
        // When too tall, the picture shrinks to the height left (possibly zero) and narrows to
        // keep its shape, then is centred.
        if (h > bottom - y - below) {
            h = std::max(0.0, bottom - y - below);
            w = h / aspect;
        }
        const QRectF target(left + (width - w) / 2, y, w, h);
        p.drawImage(target, image);
        p.setPen(QPen(Qt::black, pt(0.75)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(target);
        y += h + pt(2);
    }
    if (!page.PictureCaption.empty()) {
        p.setFont(caption);
        p.setPen(QColor(48, 48, 48));
        p.drawText(QRectF(left, y, width, captionHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   Q(page.PictureCaption));
        // Takes back the 2 points that captionHeight holds for the gap under the picture.
        y += captionHeight - pt(2);
    }
    y += pt(GapPoints);

    if (!table.Widths.empty()) {
        // A light header band, rules between groups: plain in black and white.
        p.fillRect(QRectF(left, y, width, table.RowHeight), QColor(224, 224, 224));
        Rule(p, left, right, y, pt(1));
        DrawRow(p, page.Columns, table, left, y, head, pt);
        y += table.RowHeight;
        Rule(p, left, right, y, pt(0.75));
        for (std::size_t r = 0; r < page.Rows.size(); ++r) {
            const auto& row = page.Rows[r];
            // A thin rule above each row whose first cell is non-empty, which starts a new group;
            // the first body row instead sits on the header's rule.
            if (r > 0 && !row.empty() && !row.front().empty()) Rule(p, left, right, y, pt(0.4));
            DrawRow(p, row, table, left, y, cell, pt);
            y += table.RowHeight;
        }
        Rule(p, left, right, y, pt(1));
    }
    // The gap is added even without a table, as in the measured space below the picture.
    y += pt(GapPoints);

    if (!page.Note.empty()) {
        p.setFont(note);
        p.setPen(Qt::black);
        // The box reaches the bottom margin, or further if the note needs it, so a long note is
        // not cut off.
        p.drawText(QRectF(left, y, width, std::max(noteHeight, bottom - y)), Qt::TextWordWrap | Qt::AlignTop,
                   Q(page.Note));
    }
    p.restore();
}

TPaperExtent PaperExtent(TPaperSize paper) {
    // In points, Letter is 612 by 792 and A4 about 595.3 by 841.9.
    if (paper == TPaperSize::psLetter) return {8.5 * 72, 11 * 72};
    return {210 / 25.4 * 72, 297 / 25.4 * 72};
}

TPaperSize DefaultPaperSize() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? TPaperSize::psLetter : TPaperSize::psA4;
}

std::unique_ptr<TBitmap> RenderPage(const TPrintPage& page, TPaperSize paper, int dotsPerInch) {
    const TPaperExtent extent = PaperExtent(paper);
    // A4 at 150 dpi gives 1240 by 1754 pixels.
    const int width = int(std::lround(extent.Width / 72 * dotsPerInch));
    const int height = int(std::lround(extent.Height / 72 * dotsPerInch));
    auto bitmap = std::make_unique<TBitmap>(width, height);
    TCanvas& canvas = bitmap->Canvas();
    canvas.Flush();
    QImage& image = *canvas.Target();
    image.fill(Qt::white);
    // Recorded in the file, so the picture prints at the paper's size.
    const int dotsPerMetre = int(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    PaintPrintPage(painter, QRectF(0, 0, width, height), extent.Width, page);
    return bitmap;
}

namespace {

// The printing module, loaded once, from where the build and the install put
// it beside the program.
TPrintFunction PrintFunction() {
    // Cached only after a success; a failure throws and is not cached, so each later call tries
    // the load again.
    static TPrintFunction print = nullptr;
    if (print) return print;
    // The QLibrary object is destroyed without unload, so the module stays loaded and the cached
    // pointer stays usable.
    QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/" SETTINGS_MODULE_DIR "/printing"));
    print = reinterpret_cast<TPrintFunction>(module.resolve(PrintFunctionName));
    if (!print) throw std::runtime_error("Printing is not available: " + module.errorString().toStdString());
    return print;
}

}  // namespace

void SavePageAsPdf(const TPrintPage& page, TPaperSize paper, const String& fileName) {
    WriteWholeFile(fileName, [&](QIODevice& file) {
        QPdfWriter writer(&file);
        // No margins on the PDF page, so the painter covers the whole sheet and the page draws its
        // own margins.
        writer.setPageLayout(QPageLayout(ToPageSize(paper), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(Q(page.Title));
        writer.setCreator(QStringLiteral("Settings"));
        QPainter painter;
        if (!painter.begin(&writer)) throw EFileError(fileName, 0, "cannot be written: the PDF could not be started");
        PaintPrintPage(painter, QRectF(0, 0, writer.width(), writer.height()), PaperExtent(paper).Width, page);
        painter.end();
    });
}

void SavePageAsPng(const TPrintPage& page, TPaperSize paper, int dotsPerInch, const String& fileName) {
    // Rendered before WriteWholeFile opens the file; only PNG encoding happens inside it.
    const std::unique_ptr<TBitmap> picture = RenderPage(page, paper, dotsPerInch);
    WriteWholeFile(fileName, [&](QIODevice& file) {
        if (!picture->Image().save(&file, "PNG"))
            throw EFileError(fileName, 0, "cannot be written: the picture could not be encoded");
    });
}

String PrintFileFolder() {
    const QString home = QDir::homePath();
    const QString current = QDir::currentPath();
    // Compared with a trailing slash so that a sibling folder whose name merely begins with the
    // home folder's name does not count; the home folder itself does.
    const bool inHome = current == home || current.startsWith(home.endsWith('/') ? home : home + '/');
    return (inHome ? current : home).toStdString();
}

bool PrintPage(const TPrintPage& page, TPaperSize paper, const String& documentName, TWinControl* parent) {
    TPrintJob job;
    job.Title = Q(documentName);
    job.PageSize = ToPageSize(paper);
    job.Parent = parent ? parent->Widget() : nullptr;
    // With a hook set, the hook answers in place of the system dialog and may name a PDF file to
    // print into.
    if (PrintDialogHook)
        job.Dialog = [](QString& outputFile) {
            String file;
            const bool print = PrintDialogHook(file);
            outputFile = Q(file);
            return print;
        };
    // Captures the page by reference, which holds because the module calls Paint before PrintPage
    // returns.
    job.Paint = [&page](QPainter& painter, const QRectF& paper, double paperWidthPoints) {
        PaintPrintPage(painter, paper, paperWidthPoints, page);
    };
    // A module that cannot be loaded throws here, before any dialog appears.
    return PrintFunction()(job);
}
