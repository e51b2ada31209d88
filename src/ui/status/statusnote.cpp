#include "ui/status/statusnote.h"

#include "shell/shellopen.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSizePolicy>
#include <QUrl>

StatusNote::StatusNote(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setContentsMargins(6, 1, 6, 1);
    // A long path must not widen the window: the note shrinks and its tooltip has it all.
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
    const QString shownFolder = QDir::toNativeSeparators(folder_);
    setText(QStringLiteral("Wrote %1 in <a href=\"%2\">%3</a>")
                .arg(file.fileName().toHtmlEscaped(), QUrl::fromLocalFile(folder_).toString().toHtmlEscaped(),
                     shownFolder.toHtmlEscaped()));
    setToolTip(QStringLiteral("Wrote %1\nClick the folder to open it.").arg(QDir::toNativeSeparators(path)));
    setStyleSheet(QString());
    show();
}

void StatusNote::showFailure(const QString &reason)
{
    folder_.clear();
    failure_ = true;
    setText(reason.toHtmlEscaped());
    setToolTip(reason);
    // The palette's link colour stands out from the text whatever the theme, as a warning must.
    setStyleSheet(QStringLiteral("color: palette(link);"));
    show();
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
