/*
 * Gives the administrator's small dialogs their frame: makeFixedDialog fixes the size from twips
 * and leaves only a bare title bar, and centreOnScreen puts a window's frame in the middle of its
 * screen's available area.
 */
#include "admin/DialogFrame.h"

#include "platform/Twips.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace admin {

void makeFixedDialog(QDialog* dialog, int widthTwips, int heightTwips) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setFixedSize(platform::twips::toPixels(QSizeF(widthTwips, heightTwips)));
    dialog->setSizeGripEnabled(false);
}

void centreOnScreen(QWidget* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = window->frameGeometry();
    // Call after sizing, since the frame's current size decides where the top-left lands.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace admin
