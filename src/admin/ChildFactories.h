// How the administration window makes its child windows. The window manager
// hands in one factory per child; a null factory means that window does not
// exist in this build, and the menu entry that would show it does nothing.
#pragma once

#include <functional>

class QWidget;

namespace admin {

struct ChildFactories {
    std::function<QWidget*()> console;           // frmLists, users and systems
    std::function<QWidget*()> userDataSource;    // frmUserConnection
    std::function<QWidget*()> systemsDataSource; // frmSystemsConnection
};

} // namespace admin
