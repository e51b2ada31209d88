/*
 * Hands paths and addresses to the desktop. Addresses, and files with no failure listener, go
 * through QDesktopServices on the application's thread. Files whose failures should be heard are
 * first checked with xdg-mime, then started through xdg-open as a watched program. Showing a file
 * first asks a FileManager1 service on D-Bus and falls back to opening its folder. Failure reports
 * reach their listener through onAppThread, so listeners run on the application's thread whatever
 * thread called in.
 */
#include "shell/shellopen.h"

#include "shell/desktopentry.h"
#include "shell/mimeassociations.h"
#include "shell/watchedprogram.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace {

constexpr int kFileManagerTimeoutMs = 5000;

// QDesktopServices belongs to the GUI thread; calls from a worker are queued there, and
// so is the report of a failure.
void onAppThread(const std::function<void()> &work)
{
    QCoreApplication *app = QCoreApplication::instance();
    // With no application object nothing runs, so neither the open nor its failure report happens.
    if (!app)
        return;
    // On the application's thread the work runs at once; from any other thread it is queued to the
    // application object and runs after this returns, when its event loop next turns.
    if (QThread::currentThread() == app->thread())
        work();
    else
        QMetaObject::invokeMethod(app, work, Qt::QueuedConnection);
}

// QT_TRANSLATE_NOOP only marks the text for extraction; noOpenerText looks it up with translate()
// at use, so the current language applies.
const char *const kNoOpener = QT_TRANSLATE_NOOP("ShellOpen",
                                                 "%1 could not be opened: the desktop has no program to open files "
                                                 "with (xdg-open, from xdg-utils, is missing).");

QString noOpenerText(const QString &what)
{
    return QCoreApplication::translate("ShellOpen", kNoOpener).arg(what);
}

void openUrl(const QUrl &url, const OpenFailure &onFailure = {})
{
    onAppThread([url, onFailure] {
        // A false return from openUrl is the only failure seen here, and it is reported with the
        // no-opener sentence.
        if (!QDesktopServices::openUrl(url) && onFailure)
            onFailure(noOpenerText(url.toDisplayString(QUrl::PreferLocalFile)));
    });
}

void fail(const OpenFailure &onFailure, const QString &reason)
{
    if (onFailure)
        onAppThread([onFailure, reason] { onFailure(reason); });
}

QUrl localUrl(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

// Hands the file to xdg-open, which starts the desktop's program for its type and ends
// as that program ends where no desktop environment takes over: a program that fails
// at once is told with its reason.
void openWithDesktopProgram(const QString &path, const OpenFailure &onFailure)
{
    const QString name = QFileInfo(path).fileName();
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without xdg-open nothing is started, and the reason is the same no-opener sentence that
    // openUrl gives.
    if (opener.isEmpty()) {
        fail(onFailure, noOpenerText(path));
        return;
    }
    const EarlyFailure early = [onFailure, name](const QString &how) {
        fail(onFailure, QCoreApplication::translate(
                            "ShellOpen", "%1 could not be opened: the desktop's program for it stopped at once (%2).")
                            .arg(name, how));
    };
    // There are two ways to fail. startWatchedProgram returns a reason when it cannot start
    // xdg-open. Later, its watching thread calls early when xdg-open ends at once with a failure.
    // Both reach onFailure through fail.
    if (const std::optional<QString> failure =
            startWatchedProgram(opener, {QFileInfo(path).absoluteFilePath()}, early))
        fail(onFailure, *failure);
}

}  // namespace

// The type as xdg-open reads it and the program xdg-mime names for that type, which
// xdg-open then starts.
std::optional<QString> defaultProgramProblem(const QString &path, const QString &programName)
{
    const QString name = QFileInfo(path).fileName();
    const std::optional<QString> type = queryFileType(path);
    // The type is checked first because, without it, no default program can be looked up.
    if (!type || type->isEmpty())
        return QCoreApplication::translate("ShellOpen",
                                           "%1 could not be opened: the desktop could not tell its type "
                                           "(xdg-mime, from xdg-utils, is missing or failed).")
            .arg(name);
    const std::optional<QString> program = queryDefaultApplication(*type);
    if (!program || program->isEmpty())
        return QCoreApplication::translate("ShellOpen",
                                           "%1 could not be opened: no program of the desktop is set to open files of "
                                           "the type %2. Choose one with \"Open with\" in the file manager.")
            .arg(name, *type);
    // The default is compared without letter case against programName's own desktop ids, so an
    // entry that would send the file back to that program counts as a problem.
    if (!programName.isEmpty() && programEntryIds(programName).contains(*program, Qt::CaseInsensitive))
        return QCoreApplication::translate("ShellOpen",
                                           "%1 was not opened: %2 is itself the default program for files of the type "
                                           "%3. Choose another player with \"Open with\" in the file manager.")
            .arg(name, programName, *type);
    return std::nullopt;
}

bool showInFileManager(const QDBusConnection &bus, const QString &path)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    const QStringList uris{QString::fromUtf8(localUrl(path).toEncoded())};
    call << uris << QString();  // no startup notification id
    // Waits up to five seconds; an error reply or a timeout counts as not shown.
    return bus.call(call, QDBus::Block, kFileManagerTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void showInExplorer(const QString &path)
{
    // The fallback opens the folder itself, so the file is not selected there.
    if (!showInFileManager(QDBusConnection::sessionBus(), path))
        openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void openDocument(const QString &pathOrAddress, const OpenFailure &onFailure)
{
    if (pathOrAddress.isEmpty())
        return;
    // An existing file wins over a reading as an address ("clip:1.avi" is a file name here).
    const QUrl address(pathOrAddress, QUrl::StrictMode);
    // A path starting with '/' is always a file. Otherwise it is an address only when no such file
    // exists, it parses strictly and it has a scheme; a missing "notes.txt" has no scheme and
    // falls through to the file cases below.
    const bool isAddress = !pathOrAddress.startsWith(u'/') && !QFileInfo::exists(pathOrAddress) && address.isValid()
                        && !address.scheme().isEmpty();
    if (isAddress) {
        openUrl(address, onFailure);
        return;
    }
    // Only calls with a listener use the xdg-mime checks and the watched start. Folders, missing
    // paths and calls without a listener go to QDesktopServices below.
    if (onFailure && QFileInfo(pathOrAddress).isFile()) {
        if (const std::optional<QString> problem = defaultProgramProblem(pathOrAddress, QString()))
            fail(onFailure, *problem);
        else
            openWithDesktopProgram(pathOrAddress, onFailure);
        return;
    }
    openUrl(localUrl(pathOrAddress), onFailure);
}

std::optional<QString> startProgram(const QString &program, const QStringList &arguments, const OpenFailure &onFailure)
{
    if (program.isEmpty())
        return QCoreApplication::translate("ShellOpen", "No program is chosen.");
    // A name containing '/' is used as given, relative or absolute. A bare name is searched in
    // PATH, and an empty search result falls into the does-not-exist case.
    const QString found = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    const QFileInfo file(found);
    if (found.isEmpty() || !file.exists())
        return QCoreApplication::translate("ShellOpen", "The program %1 does not exist.").arg(program);
    if (file.isDir() || !file.isExecutable())
        return QCoreApplication::translate("ShellOpen", "%1 is not a program that can be started (it is not executable).")
            .arg(program);
    // Without a listener early stays empty, so the watcher reports nothing.
    EarlyFailure early;
    if (onFailure)
        early = [onFailure, program](const QString &how) {
            fail(onFailure,
                 QCoreApplication::translate("ShellOpen", "The program %1 stopped at once (%2).").arg(program, how));
        };
    return startWatchedProgram(found, arguments, early);
}
