/*
 * Reads and replaces the clipboard's text through Qt, converting between QString and UTF-8
 * strings.
 */
#include "toolkit/core/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

String ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

void SetClipboardText(const String& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); }
