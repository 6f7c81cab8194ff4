// frmSplash: the window, its load handler, the hand-over and the key press.
#include "storage/startup/frmSplash.h"

#include "platform/InstanceLock.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"
#include "storage/ParameterStore.h"
#include "storage/RunState.h"
#include "storage/Schema.h"
#include "storage/Version.h"
#include "storage/startup/AppContext.h"
#include "storage/startup/AppWindows.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

namespace startup {

namespace {

using platform::twips::rectToPixels;

// Verdana at a point size, falling back to the desktop's sans-serif face.
QFont verdana(int pointSize, bool bold) {
    QFont font(QStringLiteral("Verdana"), pointSize, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The picture at exactly size (stretched, as the splash picture is), sharp on
// high-density screens.
QPixmap renderSvg(const QString& resource, QSize size, qreal pixelRatio) {
    QPixmap pixmap(size * pixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

QLabel* addLabel(QWidget* parent, const char* name, QRect place, const QFont& font,
                 Qt::Alignment alignment, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

frmSplash::frmSplash(AppContext& ctx, platform::InstanceLock& lock, const QString& programFolder,
                     QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint), ctx_(ctx), lock_(lock),
      programFolder_(programFolder), Timer1_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmSplash"));
    // A fixed dialog border without caption or control box; white inside.
    setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    setFixedSize(platform::twips::toPixels(QSizeF(7380, 4245)));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // A tool window stays out of the task bar, but Qt would not count it
    // among the windows whose closing ends the program: a key that closes
    // the splash before the hand-over must end the process.
    setAttribute(Qt::WA_QuitOnClose, true);
    // Key preview: the window itself takes every key.
    setFocusPolicy(Qt::StrongFocus);

    const qreal ratio = devicePixelRatioF();
    const QPoint inside = contentsRect().topLeft();

    Image1_ = new QLabel(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setGeometry(rectToPixels(600, 120, 6000, 3495).translated(inside));
    Image1_->setPixmap(renderSvg(QStringLiteral(":/art/splash.svg"), Image1_->size(), ratio));

    // The icon lies over the picture's corner.
    Image2_ = new QLabel(this);
    Image2_->setObjectName(QStringLiteral("Image2"));
    Image2_->setGeometry(rectToPixels(360, 240, 480, 480).translated(inside));
    Image2_->setPixmap(renderSvg(QStringLiteral(":/art/quillmere.svg"), Image2_->size(), ratio));

    const Qt::Alignment right = Qt::AlignRight;
    const Qt::Alignment left = Qt::AlignLeft;
    Label1_ = addLabel(this, "Label1", rectToPixels(1440, 3600, 975, 255).translated(inside),
                       verdana(9, true), right, QStringLiteral("Version"));
    lblVersion_ =
        addLabel(this, "lblVersion", rectToPixels(2520, 3600, 3615, 255).translated(inside),
                 verdana(9, false), left);
    Label3_ = addLabel(this, "Label3", rectToPixels(1440, 3960, 975, 255).translated(inside),
                       verdana(9, true), right, QStringLiteral("Product"));
    lblProductName_ =
        addLabel(this, "lblProductName", rectToPixels(2520, 3960, 3615, 255).translated(inside),
                 verdana(9, false), left);

    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(HandOverIntervalMs);
    connect(Timer1_, &QTimer::timeout, this, &frmSplash::handOver);
}

bool frmSplash::load() {
    // First, also when the program is about to refuse to run.
    ctx_.state.NativeConnString =
        storage::BuildNativeConnString(programFolder_, ctx_.state.Config.SharedSecret);

    if (!lock_.tryLock()) {
        Timer1_->stop();
        ctx_.prompts.message(QStringLiteral("The Quillmere is already Running"),
                             platform::Buttons::Ok, platform::Icon::None, platform::programTitle());
        close();
        return false;
    }

    ctx_.state.ActiveConnString = ctx_.state.NativeConnString;
    // Reports its own failures; start-up goes on in every case.
    storage::LoadParameters(ctx_.state, ctx_.prompts);
    lblVersion_->setText(storage::ProgramVersionText());
    lblProductName_->setText(QStringLiteral("Velnor Quillmere"));

    // The hand-over timer runs from the end of the load, so that a message
    // of the parameter load is answered before the launcher comes.
    Timer1_->start();
    return true;
}

void frmSplash::handOver() {
    // The tick happens once: the launcher's load may run modal windows, whose
    // event loops must not tick the hand-over again.
    Timer1_->stop();
    try {
        ctx_.windows.showLauncher();
    } catch (...) {
        // Errors while showing the launcher are ignored; the splash still closes.
    }
    close();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    // Any key that yields a character (Enter, Escape and Backspace among them)
    // closes the window; the key itself is not looked at.
    const int key = event->key();
    if (!event->text().isEmpty() || key == Qt::Key_Return || key == Qt::Key_Enter ||
        key == Qt::Key_Escape || key == Qt::Key_Backspace) {
        event->accept();
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

void frmSplash::closeEvent(QCloseEvent* event) {
    // A closed splash never hands over.
    Timer1_->stop();
    event->accept();
}

void frmSplash::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // Centred on the screen it shows on.
    QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace startup
