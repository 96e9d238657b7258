#pragma once
// A read document as runs of text that share a colour and a weight, for
// comparing what a reader made of rich text with what was written.

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <ostream>
#include <vector>

struct TextRun {
    QString text;
    QColor colour;  // invalid: no colour of its own
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TextRun& run) {
    return out << '"' << run.text.toStdString() << "\" " << run.colour.name().toStdString()
               << (run.colour.isValid() ? "" : " (none)") << (run.bold ? " bold" : "");
}

// Paragraphs end runs; neighbours in one paragraph that differ only in
// another property (size, font) form one run.
inline std::vector<TextRun> Runs(const QTextDocument& document) {
    std::vector<TextRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        bool blockStart = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            TextRun run{fragment.text(),
                        format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(),
                        format.fontWeight() == QFont::Bold};
            if (!blockStart && runs.back().colour == run.colour && runs.back().bold == run.bold)
                runs.back().text += run.text;
            else runs.push_back(run);
            blockStart = false;
        }
    }
    return runs;
}
