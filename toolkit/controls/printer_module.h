#pragma once
// Printing through the system's print dialog is the only use of Qt's print
// support. It is built as a module of its own, loaded at the first Print…,
// so that a start-up, which never prints, does not load that library.
// Program and module come from one build: they share these types.

#include <QPageSize>
#include <QString>
#include <functional>

class QPainter;
class QRectF;
class QWidget;

struct TPrintJob {
    QString Title;
    QPageSize PageSize;
    QWidget* Parent = nullptr;  // of the print dialog
    // Answers in place of the print dialog when set: whether to print, and
    // a PDF file to print into instead of a printer when it names one.
    std::function<bool(QString& outputFile)> Dialog;
    // Paints the page on the printer: the paper in device pixels, and its
    // width in points.
    std::function<void(QPainter& painter, const QRectF& paper, double paperWidthPoints)> Paint;
};

// The module's one entry: false when the user cancels; throws
// std::runtime_error when the chosen printer cannot be started.
using TPrintFunction = bool (*)(const TPrintJob& job);
inline constexpr const char* PrintFunctionName = "SettingsPrint";
