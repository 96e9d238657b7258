// The printing module: see printer_module.h.

#include "toolkit/controls/printer_module.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <stdexcept>

extern "C" Q_DECL_EXPORT bool SettingsPrint(const TPrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(job.PageSize);
    printer.setPageOrientation(QPageLayout::Portrait);
    // The page keeps its own margins; coordinates start at the paper's corner.
    printer.setFullPage(true);
    printer.setDocName(job.Title);
    if (job.Dialog) {
        QString outputFile;
        if (!job.Dialog(outputFile)) return false;
        if (!outputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(outputFile);
        }
    } else {
        QPrintDialog dialog(&printer, job.Parent);
        dialog.setWindowTitle(QStringLiteral("Print"));
        // Above the program's own stay-on-top windows (popups), never under them.
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("The printer could not be started");
    const QRectF paperRect = printer.paperRect(QPrinter::DevicePixel);
    const double paperPoints = printer.pageLayout().fullRect(QPageLayout::Point).width();
    job.Paint(painter, QRectF(0, 0, paperRect.width(), paperRect.height()), paperPoints);
    painter.end();
    return true;
}

// Program and module must agree on the entry's type.
[[maybe_unused]] static constexpr TPrintFunction CheckedType = &SettingsPrint;
