#include "shell/userfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Qt names the XDG folder even when it was never created; a default folder that does not
// exist would only turn into an error later.
QString existingFolderOr(QStandardPaths::StandardLocation location, const QString &fallback)
{
    const QString folder = QStandardPaths::writableLocation(location);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

}  // namespace

QString getDocumentsFolder()
{
    return existingFolderOr(QStandardPaths::DocumentsLocation, QDir::homePath());
}

QString getVideoFolder()
{
    return existingFolderOr(QStandardPaths::MoviesLocation, getDocumentsFolder());
}
