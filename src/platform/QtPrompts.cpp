// QtPrompts: each call runs one modal Qt dialog and maps its result back.
#include "platform/QtPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

namespace platform {

namespace {

// Maps the facade's icons to Qt's, Exclamation becoming Qt's Warning; None, and any value the
// switch does not list, fall through to NoIcon.
QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The buttons, left to right as shown, the first being the default (Enter).
QMessageBox::StandardButtons qtButtons(Buttons buttons, QMessageBox::StandardButton* first) {
    // Also reports through first which button Enter presses; Ok is the fallback for an unlisted
    // value.
    switch (buttons) {
    case Buttons::OkCancel:
        *first = QMessageBox::Ok;
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        *first = QMessageBox::Yes;
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::Ok:
        break;
    }
    *first = QMessageBox::Ok;
    return QMessageBox::Ok;
}

// The answer for a box closed without a button of its own (or destroyed).
Answer declined(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel:
        return Answer::Cancel;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::Ok:
        break;
    }
    // A box with only Ok has one possible answer, so closing it counts as Ok.
    return Answer::Ok;
}

} // namespace

QString QtPrompts::displayText(const QString& text) {
    QString shown = text;
    // Pairs go first: "a\r\nb" becomes "a\nb", whereas replacing the lone "\r" first would give
    // "a\n\nb", two breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

QWidget* QtPrompts::owner() const {
    // With no parent and no active window this is null, and the box shows as a window of its own.
    return parent_ != nullptr ? parent_ : QApplication::activeWindow();
}

Answer QtPrompts::message(const QString& text, Buttons buttons, Icon icon, const QString& caption) {
    QMessageBox::StandardButton first = QMessageBox::Ok;
    const QMessageBox::StandardButtons shown = qtButtons(buttons, &first);
    // exec() runs an event loop in which the box or its owner may be destroyed; the QPointer turns
    // null then instead of dangling.
    QPointer<QMessageBox> box =
        new QMessageBox(qtIcon(icon), caption, displayText(text), shown, owner());
    // Messages carry outside text (error descriptions, names, paths): shown
    // as typed, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(first);
    box->exec();
    if (box.isNull())
        return declined(buttons);
    // When no button was clicked, standardButton gives NoButton, which reaches the default case
    // and the declined answer.
    const QMessageBox::StandardButton clicked = box->standardButton(box->clickedButton());
    // The box is not freed on close, so it is deleted here once its answer is read.
    delete box;
    switch (clicked) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return declined(buttons);
    }
}

QString QtPrompts::input(const QString& prompt, const QString& caption,
                         const QString& defaultText) {
    QPointer<QInputDialog> dialog = new QInputDialog(owner());
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(caption);
    dialog->setLabelText(displayText(prompt));
    // QInputDialog has no text-format setter, so its labels are set to plain text directly, as
    // message does.
    for (QLabel* label : dialog->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dialog->setTextValue(defaultText);
    const int result = dialog->exec();
    if (dialog.isNull())
        return {};
    // A cancel and an accepted empty entry both give the empty text.
    const QString text = result == QDialog::Accepted ? dialog->textValue() : QString();
    delete dialog;
    return text;
}

QString QtPrompts::openFile(QWidget* parent) {
    // An explicit parent wins over the owner this object would choose.
    return QFileDialog::getOpenFileName(parent != nullptr ? parent : owner());
}

} // namespace platform
