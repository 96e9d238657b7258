#pragma once
// What the text boxes share: scroll bars and a background colour on a Qt
// scroll area.

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "toolkit/controls/memo.h"
#include "toolkit/graphics/qt_color_p.h"

inline void ApplyScrollBars(QAbstractScrollArea& area, TScrollStyle style) {
    bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
    bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
    area.setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// What a box of the given outer size leaves its text: the frame and the
// scroll bars its style sets around the viewport taken off.
inline QSize ViewportSizeFor(QAbstractScrollArea& area, QSize outer) {
    area.ensurePolished();
    const QMargins frame = area.contentsMargins();
    int width = outer.width() - frame.left() - frame.right();
    int height = outer.height() - frame.top() - frame.bottom();
    const bool frameAroundContents = area.style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr,
                                                             &area);
    const int spacing = frameAroundContents
                            ? area.style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, &area)
                            : 0;
    if (area.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        width -= area.verticalScrollBar()->sizeHint().width() + spacing;
    if (area.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        height -= area.horizontalScrollBar()->sizeHint().height() + spacing;
    return {std::max(width, 0), std::max(height, 0)};
}

inline void ApplyBackground(QAbstractScrollArea& area, TColor color) {
    QPalette palette = area.palette();
    palette.setColor(QPalette::Base, ToQColor(color));
    area.setPalette(palette);
}
