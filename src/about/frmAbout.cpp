/*
 * Builds the about dialog. The constructor creates each label, separator strip and button as a
 * child of the dialog, styles it and places it at a fixed position. It then wires OK to accept and
 * System Info to StartSysInfo. StartSysInfo hands the registry and the replaceable program starter
 * to StartSystemInformation, and shows one message whenever no start is reported. The dialog
 * filters its disclaimer label's events, so a left-button release there opens the configured web
 * site through ctx's shell. ctx and registry are held by reference, so both must outlive the
 * dialog.
 */
#include "about/frmAbout.h"

#include "platform/FormLayout.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "storage/RunState.h"
#include "storage/Version.h"
#include "storage/startup/AppContext.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace about {

namespace {

using platform::place;

// The style hint lets Qt fall back to some serif face when the named one is not installed; the
// size may be fractional, as in 14.25.
QFont timesNewRoman(double points) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    return font;
}

// QLabel draws its text in the palette's WindowText role, so setting that role recolours the text.
void setForeColour(QWidget* control, const QColor& colour) {
    platform::setColour(control, QPalette::WindowText, colour);
}

// One line of the etched separator: a filled strip of colour.
QFrame* separatorLine(QWidget* parent, const QString& name, const QColor& colour) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::NoFrame);
    // Without auto-fill the Window colour set next is never painted and the strip stays invisible.
    line->setAutoFillBackground(true);
    platform::setColour(line, QPalette::Window, colour);
    return line;
}

} // namespace

// Each control is created with the dialog as parent, so Qt deletes it with the dialog.
frmAbout::frmAbout(startup::AppContext& ctx, platform::Registry& registry, QWidget* parent)
    : QDialog(parent), ctx_(ctx), registry_(registry), Image1_(new QLabel(this)),
      lblTitle_(new QLabel(this)), lblVersion_(new QLabel(this)),
      Line1_0_(separatorLine(this, QStringLiteral("Line1_0"), QColor(0x80, 0x80, 0x80))),
      Line1_1_(separatorLine(this, QStringLiteral("Line1_1"), QColor(0xFF, 0xFF, 0xFF))),
      lblDisclaimer_(new QLabel(this)), cmdOK_(new QPushButton(this)),
      cmdSysInfo_(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmAbout"));
    // Customising the hints and listing only title, system menu and close leaves out the minimise
    // and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The size is given in twips and converted by platform::twips::toPixels; with the grip off as
    // well, the box cannot be resized.
    setFixedSize(platform::twips::toPixels(QSizeF(5910, 3990)));
    setSizeGripEnabled(false);
    const QIcon icon(QStringLiteral(":/art/quillmere.svg"));
    setWindowIcon(icon);
    setWindowTitle(QStringLiteral("About - Velnor Quillmere"));
    // The box's own font, which its buttons and the link use: MS Sans Serif
    // 8.25 point, or the sans-serif face that stands in for it.
    QFont boxFont(QStringLiteral("MS Sans Serif"));
    boxFont.setStyleHint(QFont::SansSerif);
    boxFont.setPointSizeF(8.25);
    setFont(boxFont);

    Image1_->setObjectName(QStringLiteral("Image1"));
    place(Image1_, 120, 120, 480, 480);
    // The pixmap is taken at the label's size, so place must run first or the label's default size
    // would be used.
    Image1_->setPixmap(icon.pixmap(Image1_->size()));

    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setText(QStringLiteral("Velnor Quillmere"));
    QFont titleFont = timesNewRoman(14.25);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    lblTitle_->setFont(titleFont);
    setForeColour(lblTitle_, Qt::black);
    place(lblTitle_, 1050, 240, 3885, 480);

    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setText(storage::ProgramVersionText());
    lblVersion_->setFont(timesNewRoman(8.25));
    setForeColour(lblVersion_, QColor(0x00, 0x00, 0xFF));
    place(lblVersion_, 1050, 600, 3885, 225);

    // The etched separator across the box: grey over a white line of width 2.
    place(Line1_0_, 105, 2445, 5700, 15);
    // Starts 15 below the grey strip, which is 15 high, so the two strips touch.
    place(Line1_1_, 105, 2460, 5700, 30);

    lblDisclaimer_->setObjectName(QStringLiteral("lblDisclaimer"));
    // The site is upper-cased only for display; the click opens the value as stored.
    lblDisclaimer_->setText(QStringLiteral("Velnor, Inc.  ") +
                            ctx_.state.Config.MakerWebSite.toUpper());
    lblDisclaimer_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Starts from the label's font, inherited from the dialog's boxFont, so only the underline
    // changes.
    QFont linkFont = lblDisclaimer_->font();
    linkFont.setUnderline(true);
    lblDisclaimer_->setFont(linkFont);
    lblDisclaimer_->setCursor(Qt::WhatsThisCursor);
    lblDisclaimer_->setToolTip(QStringLiteral("Click to Vistit Velnor's Main Page"));
    // The dialog receives this label's events first, in eventFilter.
    lblDisclaimer_->installEventFilter(this);
    place(lblDisclaimer_, 240, 2640, 3855, 255);

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setText(QStringLiteral("OK"));
    // As default button, OK is pressed by Enter anywhere in the dialog.
    cmdOK_->setDefault(true);
    place(cmdOK_, 4245, 2625, 1260, 345);

    cmdSysInfo_->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo_->setText(QStringLiteral("&System Info..."));
    cmdSysInfo_->setToolTip(QStringLiteral("Displays System Information."));
    place(cmdSysInfo_, 4260, 3075, 1245, 345);

    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo_, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

void frmAbout::StartSysInfo() {
    bool started = false;
    // Exceptions are caught so a failing start still ends in the message below rather than leaving
    // the slot.
    try {
        started = StartSystemInformation(registry_, start_);
    } catch (...) {
        // Whatever went wrong, the box says the same thing.
    }
    // A false return and a thrown exception give the same message.
    if (!started)
        ctx_.prompts.message(QStringLiteral("System Information Is Unavailable At This Time"),
                             platform::Buttons::Ok, platform::Icon::None, platform::programTitle());
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblDisclaimer_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The maker's main page; the box stays open.
        ctx_.shell.open(ctx_.state.Config.MakerWebSite);
        // Returning true consumes the release, so the label itself never sees it.
        return true;
    }
    // Every other event, and every event of any other watched object, takes QDialog's default
    // path.
    return QDialog::eventFilter(watched, event);
}

} // namespace about
