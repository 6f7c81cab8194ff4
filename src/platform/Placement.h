// Placing a window on the screen: centred across, its middle at one third of
// the screen's height.
#pragma once

#include <QPointF>
#include <QSizeF>

class QWidget;

namespace platform {

// The window's Left and Top in twips for a screen and a window size in twips,
// computed in single precision and not rounded: Left = screen width / 2 −
// window width / 2, Top = screen height / 3 − window height / 2. A window
// taller than two thirds of the screen gets a negative Top.
QPointF FormPlacementTwips(QSizeF screenTwips, QSizeF windowTwips);

// Moves window (its frame) to FormPlacementTwips on the window's screen, or on
// the primary screen when it has none; rounded to pixels only at the move.
void PlaceFormOnScreen(QWidget* window);

} // namespace platform
