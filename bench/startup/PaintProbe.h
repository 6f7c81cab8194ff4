// For the start-up benchmark's child programs: waits for the first paint of
// the list named cbo_programs with entries in it, then says "painted" on
// standard output and ends the event loop.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QTimer>
#include <cstdio>

namespace benchstartup {

class PaintProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!reported_ && event->type() == QEvent::Paint) {
            auto* list = qobject_cast<QListWidget*>(watched->parent());
            if (list != nullptr && watched == list->viewport() &&
                list->objectName() == QStringLiteral("cbo_programs") && list->count() > 0) {
                reported_ = true;
                // After this paint and its flush to the screen.
                QTimer::singleShot(0, [] {
                    std::fputs("painted\n", stdout);
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                });
            }
        }
        return false;
    }

private:
    bool reported_ = false;
};

} // namespace benchstartup
