// A Shell for tests: opens nothing, records every target it was given.
#pragma once

#include "platform/Shell.h"

#include <QStringList>

namespace qmtest {

class RecordingShell : public platform::Shell {
public:
    void open(const QString& target) override { opened.append(target); }

    QStringList opened;
};

} // namespace qmtest
