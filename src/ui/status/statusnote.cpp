#include "ui/status/statusnote.h"

#include "shell/shellopen.h"
#include "ui/contrast.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QSizePolicy>
#include <QUrl>

StatusNote::StatusNote(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setContentsMargins(6, 1, 6, 1);
    // A long note must not widen the window: it shrinks and its tooltip has it all.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setObjectName(QStringLiteral("statusNote"));
    connect(this, &QLabel::linkActivated, this, [this] { openFolder(); });
    hide();
}

void StatusNote::showWritten(const QString &path)
{
    const QFileInfo file(path);
    folder_ = file.absolutePath();
    failure_ = false;
    //: The folder follows, as a link that opens it.
    lead_ = QCoreApplication::translate("StatusNote", "Wrote %1 in ").arg(file.fileName());
    shownLink_ = QDir::toNativeSeparators(folder_);
    setToolTip(QCoreApplication::translate("StatusNote", "Wrote %1\nClick the folder to open it.")
                   .arg(QDir::toNativeSeparators(path)));
    colour();
    fit();
    show();
}

void StatusNote::showFailure(const QString &reason)
{
    folder_.clear();
    failure_ = true;
    lead_ = reason;
    shownLink_.clear();
    setToolTip(reason);
    colour();
    fit();
    show();
}

QString StatusNote::shownText() const
{
    return shown_;
}

void StatusNote::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void StatusNote::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fit();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        colour();
}

// A failure is written in the link colour, which stands out from the text as a warning
// must; links and failures alike are made readable on the bar whatever the theme.
void StatusNote::colour()
{
    const QPalette desktop = QApplication::palette(this);
    QPalette colours = palette();
    const QColor link = readableOn(desktop.color(QPalette::Link), colours.color(QPalette::Window));
    const QColor text = failure_ ? link : desktop.color(QPalette::WindowText);
    if (colours.color(QPalette::Link) == link && colours.color(QPalette::WindowText) == text)
        return;
    colours.setColor(QPalette::Link, link);
    colours.setColor(QPalette::WindowText, text);
    setPalette(colours);
    fit();
}

void StatusNote::fit()
{
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width();
    QString lead = lead_;
    QString link = shownLink_;
    if (room > 0 && metrics.horizontalAdvance(lead + link) > room) {
        const int leadWidth = metrics.horizontalAdvance(lead);
        // The folder gives way first, from its middle, while a few of its letters still show.
        if (!link.isEmpty() && room - leadWidth > metrics.horizontalAdvance(QStringLiteral("/…/…"))) {
            link = metrics.elidedText(link, Qt::ElideMiddle, room - leadWidth);
        } else {
            lead = metrics.elidedText(lead + link, Qt::ElideRight, room);
            link.clear();
        }
    }
    shown_ = lead + link;
    QString html = lead.toHtmlEscaped();
    if (!link.isEmpty())
        html += QStringLiteral("<a href=\"%1\">%2</a>")
                    .arg(QUrl::fromLocalFile(folder_).toString().toHtmlEscaped(), link.toHtmlEscaped());
    setText(withLinkColour(html, palette().color(QPalette::Link)));
}

void StatusNote::openFolder()
{
    if (folder_.isEmpty())
        return;
    const QPointer<StatusNote> note(this);
    openDocument(folder_, [note](const QString &reason) {
        if (note)
            note->showFailure(reason);
    });
}
