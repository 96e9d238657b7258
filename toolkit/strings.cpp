#include "toolkit/strings.h"

// Joins the lines with single newlines: no trailing newline, and empty when there are no lines.
String TStrings::Text() const {
    String text;
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        if (i) text += '\n';
        text += FLines[i];
    }
    return text;
}
