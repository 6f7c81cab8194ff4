// ConsoleList and DropLabel: clicks, focus, drops and the batch fill.
#include "admin/ConsoleWidgets.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

namespace admin {

namespace {

// Any data is welcome; it is taken as a copy, so the source list never
// removes the entry it dragged.
void acceptAsCopy(QDropEvent* event) {
    // CopyAction tells the drag source the data was copied, so the list it came from keeps the
    // entry.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace

// The drag-drop mode follows the two flags; with neither, QListWidget's default mode is left in
// place.
ConsoleList::ConsoleList(bool sorted, bool dragOut, Drops drops, QWidget* parent)
    : QListWidget(parent), sorted_(sorted), drops_(drops) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setSortingEnabled(sorted);
    if (dragOut && drops == Drops::Accepted)
        setDragDropMode(QAbstractItemView::DragDrop);
    else if (dragOut)
        setDragDropMode(QAbstractItemView::DragOnly);
    else if (drops == Drops::Accepted)
        setDragDropMode(QAbstractItemView::DropOnly);
    setDragEnabled(dragOut);
    setAcceptDrops(drops == Drops::Accepted);
    // Drops insert nothing here; the dropped signal only reports them, so no drop indicator is
    // drawn.
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(false);
}

QListWidgetItem* ConsoleList::selectedEntry() const {
    const QList<QListWidgetItem*> items = selectedItems();
    // Single selection means at most one item, which first() returns.
    return items.isEmpty() ? nullptr : items.first();
}

QString ConsoleList::selectedText() const {
    const QListWidgetItem* item = selectedEntry();
    return item ? item->text() : QString();
}

bool ConsoleList::selectText(const QString& text) {
    for (int row = 0; row < count(); ++row) {
        if (item(row)->text() == text) {
            // The first match wins when texts repeat; ClearAndSelect makes it the current and only
            // selected entry.
            setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            return true;
        }
    }
    return false;
}

void ConsoleList::beginFill() {
    // Repainting and sorting are off while the list is cleared and refilled, so neither happens
    // once per item.
    setUpdatesEnabled(false);
    setSortingEnabled(false);
    clear();
}

void ConsoleList::endFill() {
    // The batch went in in the list's own order, so sorting is on again
    // without anything left to move.
    setSortingEnabled(sorted_);
    setUpdatesEnabled(true);
}

void ConsoleList::fill(QStringList texts) {
    beginFill();
    if (sorted_)
        std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseSensitive) < 0;
        });
    addItems(texts);
    endFill();
}

void ConsoleList::fill(std::vector<std::pair<QString, qint32>> entries) {
    beginFill();
    if (sorted_)
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return a.first.compare(b.first, Qt::CaseSensitive) < 0;
        });
    for (const auto& [text, id] : entries) {
        auto* entry = new QListWidgetItem(text);
        // The id travels with the entry under Qt::UserRole.
        entry->setData(Qt::UserRole, id);
        addItem(entry);
    }
    endFill();
}

void ConsoleList::mousePressEvent(QMouseEvent* event) {
    // The base handler runs first, so listeners see the selection already updated.
    QListWidget::mousePressEvent(event);
    emit clicked();
}

void ConsoleList::keyPressEvent(QKeyEvent* event) {
    // Only a key that moves the current row emits: Down on the last row moves nothing and emits
    // nothing.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before)
        emit clicked();
}

void ConsoleList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    emit gotFocus();
}

void ConsoleList::dragEnterEvent(QDragEnterEvent* event) {
    // Both enter and move must accept; otherwise Qt shows a no-drop cursor and dropEvent never
    // arrives.
    if (drops_ == Drops::Accepted)
        acceptAsCopy(event);
    else
        event->ignore();
}

void ConsoleList::dragMoveEvent(QDragMoveEvent* event) {
    if (drops_ == Drops::Accepted)
        acceptAsCopy(event);
    else
        event->ignore();
}

void ConsoleList::dropEvent(QDropEvent* event) {
    if (drops_ != Drops::Accepted) {
        event->ignore();
        return;
    }
    acceptAsCopy(event);
    // The data itself is not read here; listeners act on the signal.
    emit dropped();
}

void ConsoleList::startDrag(Qt::DropActions /*supportedActions*/) {
    // Whatever actions are offered, the drag starts as a copy only.
    QListWidget::startDrag(Qt::CopyAction);
}

DropLabel::DropLabel(QWidget* parent) : QLabel(parent) {
    setAcceptDrops(true);
}

void DropLabel::dragEnterEvent(QDragEnterEvent* event) {
    acceptAsCopy(event);
}

void DropLabel::dragMoveEvent(QDragMoveEvent* event) {
    acceptAsCopy(event);
}

void DropLabel::dropEvent(QDropEvent* event) {
    acceptAsCopy(event);
    emit dropped();
}

QPixmap RenderSvg(const QString& resource, QSize size, const QWidget* widget) {
    // The backing pixmap is in device pixels: 32x32 at ratio 2 is 64x64, yet it draws as 32x32;
    // without a widget the ratio is 1.
    const qreal ratio = widget ? widget->devicePixelRatioF() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // The transparent fill means an invalid resource gives an empty picture, and space left by the
    // kept aspect ratio stays clear.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return pixmap;
}

} // namespace admin
