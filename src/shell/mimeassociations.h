// The desktop's choice of applications for a file type: the user's mimeapps.list,
// where "Open with" entries are added, and the default application that xdg-mime
// names (the one xdg-open starts). Any thread; the file functions read and write one
// file each, the query waits at most a few seconds for xdg-mime.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

inline const QString kAviMimeType = QStringLiteral("video/x-msvideo");
// The types of the videos this program reads: AVI, raw DV, and DV in QuickTime and Matroska.
inline const QStringList kVideoMimeTypes = {kAviMimeType, QStringLiteral("video/x-dv"), QStringLiteral("video/quicktime"),
                                            QStringLiteral("video/x-matroska")};

// The desktop ids (file names of desktop entries) listed for mimeType in that group
// of a mimeapps.list text ("Default Applications", "Added Associations").
QStringList mimeappsEntries(const QByteArray &mimeapps, const QString &group, const QString &mimeType);

// The text with desktopId added at the end of (or removed from) the list of mimeType in
// the group, the group made when missing; every other line stays as it was.
QByteArray withMimeappsEntry(const QByteArray &mimeapps, const QString &group, const QString &mimeType,
                             const QString &desktopId, bool present);

// The user's mimeapps.list ($XDG_CONFIG_HOME/mimeapps.list).
QString userMimeappsPath();

// Offers desktopId in "Open with" for mimeType without making it the default: it joins
// the user's added associations, and the application that was the default until then is
// written down as the user's default, since an added association would otherwise win
// where no default is written; one of ownIds (this program's entries) never is. Removing takes it out of the added associations only.
// Both give a sentence for the user when the list cannot be read or written.
std::optional<QString> addOpenWithEntry(const QString &mimeType, const QString &desktopId, const QStringList &ownIds);
std::optional<QString> removeOpenWithEntry(const QString &mimeType, const QString &desktopId);

// The default application of mimeType as `xdg-mime query default` names it: its desktop
// id, or empty when none is set; nothing when xdg-mime is missing or fails.
std::optional<QString> queryDefaultApplication(const QString &mimeType);

// The file's type as xdg-open reads it (`xdg-mime query filetype`); nothing when
// xdg-mime is missing or fails.
std::optional<QString> queryFileType(const QString &path);
