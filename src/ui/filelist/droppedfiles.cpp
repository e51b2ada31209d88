/*
 * Turns drop or clipboard data into local file paths, reading a URI list first and otherwise the
 * GNOME copied-files text.
 */
#include "ui/filelist/droppedfiles.h"

#include <QMimeData>
#include <QUrl>

namespace {

const QString kGnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");

QStringList localFiles(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls)
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

}  // namespace

QStringList offeredFiles(const QMimeData *mime)
{
    if (!mime)
        return {};
    if (mime->hasUrls())
        return localFiles(mime->urls());
    if (mime->hasFormat(kGnomeCopiedFiles)) {
        // "copy" or "cut" on the first line, then one URL a line.
        QList<QUrl> urls;
        const QList<QByteArray> lines = mime->data(kGnomeCopiedFiles).split('\n');
        // Index 0 is that first line. Blank lines are skipped, and localFiles drops any URL that
        // is not a local file.
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (!lines[i].trimmed().isEmpty())
                urls << QUrl::fromEncoded(lines[i].trimmed());
        return localFiles(urls);
    }
    return {};
}
