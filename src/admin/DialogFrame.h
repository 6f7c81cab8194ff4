// The frame shared by the administrator's small modal dialogs: fixed size, a
// title bar without control box, minimise or maximise buttons, centred on the
// screen when shown.
#pragma once

class QDialog;
class QWidget;

namespace admin {

// Fixes dialog's client area at widthTwips x heightTwips and gives it a
// title bar with no buttons on it.
void makeFixedDialog(QDialog* dialog, int widthTwips, int heightTwips);

// Moves window so that its frame sits in the middle of its screen (the
// primary screen when it has none yet).
void centreOnScreen(QWidget* window);

} // namespace admin
