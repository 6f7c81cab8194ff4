// Building a window from its design: controls named and placed in twips,
// fonts asked for by name with a stand-in of the same kind where missing.
#pragma once

#include "platform/Twips.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace platform {

// Places control at its designed place and size in twips.
inline void place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twips::rectToPixels(left, top, width, height));
}

// Names control after its design name and places it; returns it.
template <typename W>
W* place(W* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    place(static_cast<QWidget*>(control), left, top, width, height);
    return control;
}

// A face asked for by name; where it is missing the platform's face of the
// same kind stands in at the same size.
inline QFont designFont(const QString& family, qreal points, bool bold = false,
                        QFont::StyleHint kind = QFont::SansSerif) {
    QFont font(family);
    font.setStyleHint(kind);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

inline void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace platform
