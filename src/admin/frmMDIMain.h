// The administration window: an MDI parent whose menus lead to the console,
// the password and display-name changes, the data source dialogs, the about
// box and the maker's web pages. Loaded hidden and maximised; closing it ends
// the program.
#pragma once

#include "admin/ChildFactories.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace startup {
struct AppContext;
}

namespace admin {

class frmMDIMain : public QMainWindow {
    Q_OBJECT

public:
    frmMDIMain(startup::AppContext& ctx, ChildFactories children, QWidget* parent = nullptr);

    // The console frmLists: created inside when it is not open, else brought
    // to the front.
    void showConsole();
    void closeConsole();

    QMdiArea* mdiArea() const { return mdiArea_; }

    // The caption the display name gives: the name and "  - Systems".
    static QString captionFor(const QString& displayName);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Child { Console, UserDataSource, SystemsDataSource, ChildCount };

    void buildMenus();
    QAction* addEntry(QMenu* menu, const QString& name, const QString& caption);
    // Shows the child of that kind, made by its factory when it is not open.
    void showChild(Child child);
    // Closes the frame of child when child has closed or hidden itself, and
    // every frame whose child is gone.
    void settleChild(const QPointer<QWidget>& child);
    void rebuildWindowList();
    void changeDisplayName();
    void openWebPage(const QString& path);

    startup::AppContext& ctx_;
    ChildFactories factories_;
    QMdiArea* mdiArea_;
    QMenu* mAdmin_ = nullptr;
    QList<QAction*> windowList_;
    QPointer<QMdiSubWindow> children_[ChildCount];
};

} // namespace admin
