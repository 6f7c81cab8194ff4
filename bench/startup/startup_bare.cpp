// The bare Qt program the start-up benchmark compares with: one window with
// a list of N entries (the one argument), reporting when the list has been
// painted.
#include "PaintProbe.h"

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchstartup::PaintProbe probe;
    application.installEventFilter(&probe);

    const int count = QString::fromLocal8Bit(argv[1]).toInt();
    QStringList entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i)
        entries << QStringLiteral("A -System %1").arg(i, 5, 10, QLatin1Char('0'));

    QWidget window;
    auto* list = new QListWidget(&window);
    list->setObjectName(QStringLiteral("cbo_programs"));
    list->setUniformItemSizes(true);
    list->addItems(entries);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    window.resize(531, 337);
    window.show();
    return QApplication::exec();
}
