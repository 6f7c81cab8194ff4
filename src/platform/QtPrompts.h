// The real Prompts: Qt's message box, input dialog and file-open dialog.
#pragma once

#include "platform/Prompts.h"

namespace platform {

class QtPrompts : public Prompts {
public:
    // Boxes are owned by parent, or by the active window when there is none.
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}

    Answer message(const QString& text, Buttons buttons, Icon icon,
                   const QString& caption) override;
    QString input(const QString& prompt, const QString& caption,
                  const QString& defaultText = {}) override;
    QString openFile(QWidget* parent) override;

    // Text as shown: the program joins lines with "\r"; every carriage return,
    // alone or before a line feed, shows as one line break.
    static QString displayText(const QString& text);

private:
    QWidget* owner() const;

    QWidget* parent_;
};

} // namespace platform
