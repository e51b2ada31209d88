// Handing files, folders and addresses to other programs: the file manager, the
// desktop's default handlers and programs started by path. Any thread: whatever has to
// happen on the application's thread is queued to it, and nothing here waits for the
// program it starts.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Hears why a hand-over to the desktop did not happen, in a sentence for the user; called
// on the application's thread.
using OpenFailure = std::function<void(const QString &reason)>;

// Asks the file manager on the bus (org.freedesktop.FileManager1) to show the file
// selected in its folder; true when one answered without an error.
bool showInFileManager(const QDBusConnection &bus, const QString &path);

// Shows the file selected in a file-manager window; where no file manager answers on
// the session bus, opens the file's folder with the desktop's default handler.
void showInExplorer(const QString &path);

// Opens a local path, or an address with a scheme (https:, mailto: ...), with the
// desktop's default handler. With onFailure, a local file's type is first looked up as
// xdg-open looks it up, and onFailure hears when no program is set for it, when the
// desktop has no way to open things at all, or when the program it starts ends at once
// with a failure; without, errors are ignored.
void openDocument(const QString &pathOrAddress, const OpenFailure &onFailure = {});

// Why the desktop's default program for the file's type cannot take it, or nothing:
// none is set, xdg-mime cannot tell, or (programName not empty) it is one of that
// program's own entries, which would hand the file back to the program. Waits for
// xdg-mime a few seconds at most.
std::optional<QString> defaultProgramProblem(const QString &path, const QString &programName);

// Starts the program detached with these arguments, never through a shell, so a file
// name can never run as a command; the reason when it did not start. A program without
// a folder is looked for in PATH. onFailure, when set, hears a program that started and
// then ended at once with a failure, with how it ended.
std::optional<QString> startProgram(const QString &program, const QStringList &arguments,
                                    const OpenFailure &onFailure = {});
