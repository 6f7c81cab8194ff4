// The one conversion between twips, the unit in which windows are laid out
// (1440 per inch), and Qt's logical pixels (96 per inch): 15 twips = 1 px.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QtMath>

namespace platform::twips {

inline constexpr int PerInch = 1440;
inline constexpr int PerPixel = 15; // 1440 twips / 96 px

// A length in twips as exact (unrounded) pixels.
constexpr double toPixelsF(double twips) {
    return twips / PerPixel;
}

// A length in twips as whole pixels, rounded to the nearest (halves away from zero).
inline int toPixels(double twips) {
    return qRound(toPixelsF(twips));
}

// A point in twips as whole pixels.
inline QPoint toPixels(QPointF twips) {
    return {toPixels(twips.x()), toPixels(twips.y())};
}

// A size in twips as whole pixels.
inline QSize toPixels(QSizeF twips) {
    return {toPixels(twips.width()), toPixels(twips.height())};
}

// A control's place and size (left, top, width, height in twips) as a rectangle in pixels.
inline QRect rectToPixels(double left, double top, double width, double height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

// Pixels as twips; exact, since a pixel is a whole number of twips.
constexpr double fromPixels(double pixels) {
    return pixels * PerPixel;
}
inline QPointF fromPixels(QPointF pixels) {
    return pixels * PerPixel;
}
inline QSizeF fromPixels(QSizeF pixels) {
    return pixels * PerPixel;
}

} // namespace platform::twips
