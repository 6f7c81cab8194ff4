// The launcher's list box cbo_programs: tells when the user picks an entry
// (a click, or a keyboard move), drags entries out as text and takes files
// dropped on it.
#pragma once

#include <QListWidget>
#include <QStringList>

namespace launcher {

class ProgramList : public QListWidget {
    Q_OBJECT

public:
    explicit ProgramList(QWidget* parent = nullptr);

    // The text of the selected entry; empty when none is selected.
    QString selectedText() const;

signals:
    // The user selected the entry at row: a left click on it (also when it was
    // already selected; a double click counts once), or a key that moved the
    // selection to it. Filling the list from code never emits it.
    void entryChosen(int row);
    // Something was dropped on the list: the full paths of the files it
    // carried, in the drop's order (empty when it carried none).
    void dropped(const QStringList& files);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    int selectedRow() const;

    bool secondClickOfDouble_ = false;
};

} // namespace launcher
