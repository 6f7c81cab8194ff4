// Child window factories for the administration window that make plain
// named widgets and count what they made.
#pragma once

#include "admin/ChildFactories.h"

#include <QPointer>
#include <QWidget>

namespace qmtest {

struct MadeChildren {
    int console = 0;
    int userDataSource = 0;
    int systemsDataSource = 0;
    QPointer<QWidget> last;

    admin::ChildFactories factories() {
        return {maker(QStringLiteral("frmLists"), console),
                maker(QStringLiteral("frmUserConnection"), userDataSource),
                maker(QStringLiteral("frmSystemsConnection"), systemsDataSource)};
    }

private:
    std::function<QWidget*()> maker(const QString& name, int& count) {
        return [this, name, &count] {
            ++count;
            auto* widget = new QWidget;
            widget->setObjectName(name);
            widget->setWindowTitle(name + QStringLiteral(" window"));
            last = widget;
            return widget;
        };
    }
};

} // namespace qmtest
