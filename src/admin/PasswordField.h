// The password text boxes of the administrator's dialogs: every character
// typed shows as "*", whatever the widget style would draw.
#pragma once

class QLineEdit;

namespace admin {

// Turns field into a password box that echoes "*".
void makeStarPasswordField(QLineEdit* field);

} // namespace admin
