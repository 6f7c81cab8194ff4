// The console tests' shared helpers.
#include "ConsoleHarness.h"

#include "storage/db/Recordset.h"

#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

namespace qmtest {

// The state comes from the installation's makeState, so `inst` must be built first; it is, because
// it is declared before `state` in the struct. Only the two source kinds are overridden
// afterwards, and `ctx` is built last from the finished state.
ConsoleHarness::ConsoleHarness(const QString& userKind, const QString& systemsKind)
    : state(inst.makeState()) {
    state.UserSourceKind = userKind;
    state.SystemsSourceKind = systemsKind;
}

// Seeds two users and four systems, one of them personal ('P', owned by JSMITH), plus three
// assignment rows; tests that count the rights table rely on that 3.
ConsoleHarness::Seeded ConsoleHarness::seed() {
    inst.addUser(QStringLiteral("JSMITH"), QStringLiteral("Smith"), QStringLiteral("John"));
    inst.addUser(QStringLiteral("ADOE"), QStringLiteral("Doe"), QStringLiteral("Ann"));
    Seeded s{};
    s.payroll = inst.addSystem(QStringLiteral("Payroll"), QStringLiteral("C:\\Pay\\pay.exe"));
    s.mail = inst.addSystem(QStringLiteral("Mail"), QStringLiteral("https://mail.example.org"));
    s.wiki = inst.addSystem(QStringLiteral("Wiki"), QStringLiteral("https://wiki.example.org"));
    s.notes = inst.addSystem(QStringLiteral("My Notes"), QStringLiteral("/home/js/notes.txt"),
                             QStringLiteral("P"), QStringLiteral("JSMITH"));
    // The assignments are added in this order, so their rowids run in this order too, and queries
    // ordered by rowid list them the same way.
    inst.assign(s.payroll, QStringLiteral("JSMITH"));
    inst.assign(s.notes, QStringLiteral("JSMITH"));
    inst.assign(s.mail, QStringLiteral("ADOE"));
    return s;
}

// The console is shown and the event queue drained before returning, so whatever showing triggers
// has already run when the test starts pressing.
std::unique_ptr<admin::frmLists> ConsoleHarness::openConsole() {
    auto console = std::make_unique<admin::frmLists>(ctx);
    console->show();
    QApplication::processEvents();
    return console;
}

// Opens a fresh connection on each call, so it reads what the console stored through its own
// connection.
QStringList ConsoleHarness::rows(const QString& sql, const db::Params& params) {
    db::Connection connection;
    connection.open(inst.connString());
    return qmtest::rowsAsText(connection, sql, params);
}

QListWidget* list(QWidget* window, const char* name) {
    return control<QListWidget>(window, name);
}

QStringList texts(const QListWidget* list) {
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

// Returns the first selected entry's text, or a null QString when nothing is selected.
QString selectedText(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

namespace {

// The press and release go to the viewport, not the list, in viewport-local coordinates; the
// global point is derived only to fill the event.
void mouseAt(QListWidget* list, QPoint at) {
    QWidget* viewport = list->viewport();
    const QPointF global = viewport->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

} // namespace

void pressEntry(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    // An ASSERT here returns from this helper only; the calling test goes on after the failure is
    // recorded.
    ASSERT_FALSE(found.isEmpty()) << "no entry " << text.toStdString();
    // Scrolls first so the item's visual rectangle lies inside the viewport; the press lands at
    // that rectangle's centre.
    list->scrollToItem(found.first());
    mouseAt(list, list->visualItemRect(found.first()).center());
}

void pressEmptyPart(QListWidget* list) {
    // Aims 5 px from the left and 3 px above the viewport's bottom. With a viewport 200 high and
    // the last entry ending at 150, 153 < 200 passes and the click lands at y = 197, below every
    // entry.
    QPoint at(5, list->viewport()->height() - 3);
    if (list->count() > 0) {
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        ASSERT_LT(last.bottom() + 3, list->viewport()->height()) << "the list has no empty part";
    }
    mouseAt(list, at);
}

bool dropOn(QWidget* target, const QMimeData& data) {
    const QPoint at = target->rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A refused drag enter ends the sequence: no move or drop is sent, and false is returned.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // Any action other than a move is accepted, so the dragged entry stays in its source list.
    EXPECT_NE(drop.dropAction(), Qt::MoveAction) << "a drop must never move the entry away";
    // What the drop does runs once the drag has ended.
    QApplication::processEvents();
    return drop.isAccepted();
}

std::unique_ptr<QMimeData> listDragData(QListWidget* source) {
    QModelIndexList indexes = source->selectionModel()->selectedIndexes();
    // The model returns no data when no index is selected, so an empty QMimeData stands in and
    // `dropOn` always gets something to deliver.
    std::unique_ptr<QMimeData> data(source->model()->mimeData(indexes));
    if (!data)
        data = std::make_unique<QMimeData>();
    return data;
}

std::unique_ptr<QMimeData> fileDragData() {
    auto data = std::make_unique<QMimeData>();
    // Carries only a URL list and none of a list widget's item format.
    data->setUrls({QUrl::fromLocalFile(QStringLiteral("/home/someone/notes.txt"))});
    return data;
}

void onNextModal(const std::function<void(QDialog*)>& script) {
    // The zero-delay timer runs inside the modal dialog's own event loop, once exec has started
    // and the dialog is active.
    QTimer::singleShot(0, [script] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no modal dialog is open";
            return;
        }
        script(dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the script left " << dialog->objectName().toStdString() << " open";
            // Rejecting the dialog ends its event loop, so the calling test does not block.
            dialog->reject();
        }
    });
}

} // namespace qmtest
