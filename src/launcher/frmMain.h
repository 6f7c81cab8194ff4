// The launcher window: the signed-on user's systems, opened by selecting
// them; personal systems added by dropping files and removed again; the
// filter, refresh, administration and help menus and the clock.
#pragma once

#include "launcher/SystemEntries.h"

#include <QMainWindow>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace startup {
struct AppContext;
}

namespace launcher {

class ProgramList;

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(startup::AppContext& ctx, QWidget* parent = nullptr);

    // The list load: reads the signed-on user's systems for ListFilter into
    // the list and the EntryTable, and ends with the first-run sequence.
    void listLoad();

    // The rows the last filling load read (kept when a later load finds none).
    const std::vector<EntryRow>& entryTable() const { return entryTable_; }
    int entryCount() const { return entryCount_; }

    // The window's outer size (frame included), held whatever the user does:
    // 7965 x 5050 twips.
    static QSize outerSize();
    // The design caption, kept until a load lists systems.
    static QString designCaption() { return QStringLiteral("Systems"); }

signals:
    // The window has closed (unloaded); it is not shown again.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void setFilter(const QString& filter);
    // The selection handler: shows or hides Remove System and opens every row
    // whose text is the entry's.
    void entryChosen(int row);
    void filesDropped(const QStringList& files);
    void removeSystem();
    void clockTick();
    void openWebPage(const QString& path);
    // Keeps the frame at outerSize(): the client is what is left inside the
    // window manager's decoration.
    void holdOuterSize();

    startup::AppContext& ctx_;
    std::vector<EntryRow> entryTable_;
    int entryCount_ = 0;
    bool unloaded_ = false;

    QPushButton* btn_Remove_System_ = nullptr;
    QLineEdit* txtTime_ = nullptr;
    ProgramList* cbo_programs_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
};

} // namespace launcher
