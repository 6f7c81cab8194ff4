// The console's list and trash controls: lists that report a click, the
// focus arriving and a drop of any data, and drag their selected entry as a
// copy; a picture that accepts a drop of any data.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <optional>
#include <vector>

namespace admin {

class ConsoleList : public QListWidget {
    Q_OBJECT
public:
    enum class Drops { Ignored, Accepted };

    // dragOut: the selected entry can be dragged out. drops: whether the list
    // takes a drop (of any data) and reports it.
    ConsoleList(bool sorted, bool dragOut, Drops drops, QWidget* parent = nullptr);

    bool sorted() const { return sorted_; }

    // The selected entry, or null.
    QListWidgetItem* selectedEntry() const;
    // Its text, empty when none is selected.
    QString selectedText() const;
    // Selects the first entry whose text equals text exactly; false when
    // there is none (the selection is then left alone).
    bool selectText(const QString& text);

    // Replaces every entry. A sorted list shows them in its own order; the
    // batch is sorted here first and put in at once, which costs far less
    // than one sorted insert per entry.
    void fill(QStringList texts);
    // The same with item data (Qt::UserRole) for each entry.
    void fill(std::vector<std::pair<QString, qint32>> entries);

signals:
    // A mouse press on the list (on an entry or not), or a key that moved
    // the current entry: the list's Click.
    void clicked();
    void gotFocus();
    void dropped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void beginFill();
    void endFill();

    bool sorted_;
    Drops drops_;
};

// The trash: a picture that takes a drop of any data and reports it.
class DropLabel : public QLabel {
    Q_OBJECT
public:
    explicit DropLabel(QWidget* parent = nullptr);

signals:
    void dropped();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// An SVG resource drawn at size (logical pixels) for the screen of widget.
QPixmap RenderSvg(const QString& resource, QSize size, const QWidget* widget);

} // namespace admin
