// Every question and message the program puts to a person goes through this
// facade: message boxes, input boxes and the file-open dialog. The Qt
// implementation shows real dialogs; tests script the answers.
#pragma once

#include <QString>

class QWidget;

namespace platform {

enum class Buttons { Ok, OkCancel, YesNo };
enum class Icon { None, Information, Critical, Question, Exclamation };
enum class Answer { Ok, Cancel, Yes, No };

class Prompts {
public:
    virtual ~Prompts() = default;

    // A message box; caption is the box's title bar text.
    virtual Answer message(const QString& text, Buttons buttons, Icon icon,
                           const QString& caption) = 0;
    // An input box; returns the typed text, or the empty text when cancelled.
    virtual QString input(const QString& prompt, const QString& caption,
                          const QString& defaultText = {}) = 0;
    // The file-open dialog; returns the chosen path, or the empty text.
    virtual QString openFile(QWidget* parent) = 0;
};

// The program's title, the caption of every box that has none of its own.
inline QString programTitle() {
    return QStringLiteral("Quillmere");
}

} // namespace platform
