// PlaceFormOnScreen: the placement formula and the move.
#include "platform/Placement.h"

#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

QPointF FormPlacementTwips(QSizeF screenTwips, QSizeF windowTwips) {
    const float left = static_cast<float>(screenTwips.width()) / 2.0f -
                       static_cast<float>(windowTwips.width()) / 2.0f;
    const float top = static_cast<float>(screenTwips.height()) / 3.0f -
                      static_cast<float>(windowTwips.height()) / 2.0f;
    return {left, top};
}

void PlaceFormOnScreen(QWidget* window) {
    if (window == nullptr)
        return;
    QScreen* screen = window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect screenRect = screen->geometry();
    const QPointF placement = FormPlacementTwips(twips::fromPixels(QSizeF(screenRect.size())),
                                                 twips::fromPixels(QSizeF(window->frameSize())));
    // A top-level window is placed on its own screen, which need not start at
    // 0,0; a child (a window inside the administration window) moves in its
    // parent's coordinates, where the screen's origin has no part.
    const QPoint origin = window->isWindow() ? screenRect.topLeft() : QPoint();
    window->move(origin + twips::toPixels(placement));
}

} // namespace platform
