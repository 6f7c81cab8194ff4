// ProgramList: the user's picks, the drag out and the drop in.
#include "launcher/ProgramList.h"

#include <QDrag>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace launcher {

ProgramList::ProgramList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("cbo_programs"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows arrive sorted from the query and all have one height: the view
    // lays out tens of thousands of them without measuring each.
    setUniformItemSizes(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    QPalette white = palette();
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
}

QString ProgramList::selectedText() const {
    const int row = selectedRow();
    return row < 0 ? QString() : item(row)->text();
}

int ProgramList::selectedRow() const {
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.first());
}

void ProgramList::mousePressEvent(QMouseEvent* event) {
    secondClickOfDouble_ = false;
    QListWidget::mousePressEvent(event);
}

void ProgramList::mouseDoubleClickEvent(QMouseEvent* event) {
    // The release that ends a double click is not a second pick.
    secondClickOfDouble_ = true;
    QListWidget::mouseDoubleClickEvent(event);
}

void ProgramList::mouseReleaseEvent(QMouseEvent* event) {
    const bool leftButton = event->button() == Qt::LeftButton;
    const QPoint at = event->position().toPoint();
    const QModelIndex pressedOn = indexAt(at);
    const bool wasDouble = secondClickOfDouble_;
    secondClickOfDouble_ = false;
    // Whether the press began on this entry: a drag that ends elsewhere is no click.
    const bool pressHere = pressedOn.isValid() && currentIndex() == pressedOn;
    QListWidget::mouseReleaseEvent(event);
    if (leftButton && !wasDouble && pressHere && rect().contains(at) &&
        selectionModel()->isSelected(pressedOn))
        emit entryChosen(pressedOn.row());
}

void ProgramList::keyPressEvent(QKeyEvent* event) {
    const int before = selectedRow();
    QListWidget::keyPressEvent(event);
    const int after = selectedRow();
    if (after >= 0 && after != before)
        emit entryChosen(after);
}

void ProgramList::focusInEvent(QFocusEvent* event) {
    // The view would make the first entry current on focus, so that the first
    // arrow key skipped it; as in a plain list box, Down picks the first entry.
    const bool hadCurrent = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (!hadCurrent && selectedItems().isEmpty() && currentIndex().isValid())
        selectionModel()->clearCurrentIndex();
}

void ProgramList::dragEnterEvent(QDragEnterEvent* event) {
    // Any data may be dropped; only its files are used.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ProgramList::dragMoveEvent(QDragMoveEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ProgramList::dropEvent(QDropEvent* event) {
    QStringList files;
    if (const QMimeData* mime = event->mimeData(); mime != nullptr && mime->hasUrls()) {
        for (const QUrl& url : mime->urls()) {
            if (url.isLocalFile())
                files.append(url.toLocalFile());
        }
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit dropped(files);
}

void ProgramList::startDrag(Qt::DropActions) {
    // The selected entry leaves as its text, copied: the list keeps it.
    const int row = selectedRow();
    if (row < 0)
        return;
    auto* mime = new QMimeData;
    mime->setText(item(row)->text());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

} // namespace launcher
