/*
 * Gives five file actions an onPrepare function that opens a Qt file dialog parented to the main
 * window. The shared prepare helper clears params.prepared, and only an answer fills paramList and
 * sets prepared again. The lambdas capture the controller by reference and the window by pointer,
 * so both must outlive the actions. Start folders come from the preferences and fall back to the
 * home folder. Only "Open a folder" writes its choice back.
 */
#include "ui/dialogs/filechoosers.h"

#include "actions/appcontroller.h"
#include "base/paths.h"
#include "formats/container/videofilenames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

#include <functional>
#include <optional>

namespace {

const QString kPlaylistSuffix = QStringLiteral("txt");

QString playlistFilter()
{
    return QCoreApplication::translate("FileChoosers", "PlayList (*.txt)");
}

QString folderOrHome(const QString &folder)
{
    // An empty or no-longer-existing folder falls back to the home folder, so the dialog does not
    // open on a missing path.
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

// A dialog's caption is its action's, without the ellipsis that promised it (a
// translation may write it as one character).
QString dialogCaption(const Action &action)
{
    QString caption = action.caption;
    // For example, "Open..." becomes "Open", and a caption ending in the single ellipsis character
    // loses that one character.
    if (caption.endsWith(QStringLiteral("...")))
        caption.chop(3);
    else if (caption.endsWith(u'\u2026'))
        caption.chop(1);
    return caption;
}

}  // namespace

void installFileChoosers(AppController &app, QWidget &window)
{
    QWidget *const parent = &window;
    // Each call replaces the action's onPrepare with a function that runs ask and copies its
    // answer into the shared parameters.
    const auto prepare = [&app](ActionId id, std::function<std::optional<QStringList>()> ask) {
        app.actions().action(id).onPrepare = [&app, ask = std::move(ask)] {
            ActionParams &params = app.params();
            // prepared is cleared first, so a cancelled dialog leaves the action unprepared even
            // after an earlier success.
            params.prepared = false;
            if (const std::optional<QStringList> values = ask()) {
                params.paramList = *values;
                params.prepared = true;
            }
        };
    };
    const auto caption = [&app](ActionId id) { return dialogCaption(app.actions().action(id)); };
    // This helper takes a pointer to a Preferences member, so one helper serves both folder
    // preferences.
    const auto folder = [&app](QString Preferences::*field) { return folderOrHome(app.preferences.*field); };

    prepare(ActionId::OpenFiles, [=]() -> std::optional<QStringList> {
        // Every video pattern goes into one filter entry, separated by spaces.
        const QString filter = QCoreApplication::translate("FileChoosers", "DV videos (%1)")
                                   .arg(videoFileNamePatterns().join(QLatin1Char(' ')));
        const QStringList files = QFileDialog::getOpenFileNames(parent, caption(ActionId::OpenFiles),
                                                                folder(&Preferences::folderToOpenFiles), filter);
        // Cancelling yields an empty list, which becomes none.
        return files.isEmpty() ? std::nullopt : std::optional(files);
    });
    prepare(ActionId::OpenFolder, [=, &app]() -> std::optional<QStringList> {
        const QString chosen = QFileDialog::getExistingDirectory(
            parent, QCoreApplication::translate("FileChoosers", "Select the folder containing the images to open"),
            folder(&Preferences::folderToOpenFiles));
        if (chosen.isEmpty())
            return std::nullopt;
        // The folder is stored with a trailing delimiter. The next "Open..." or "Open a folder..."
        // then starts there.
        app.preferences.folderToOpenFiles = includeTrailingPathDelimiter(chosen);
        return QStringList{chosen};
    });
    prepare(ActionId::OpenPlaylist, [=]() -> std::optional<QStringList> {
        const QString file = QFileDialog::getOpenFileName(parent, caption(ActionId::OpenPlaylist),
                                                          folder(&Preferences::folderForPlaylists), playlistFilter());
        return file.isEmpty() ? std::nullopt : std::optional(QStringList{file});
    });
    prepare(ActionId::SaveList, [=]() -> std::optional<QStringList> {
        // A dialog object is used instead of the static call so that a default suffix can be set:
        // a name typed without an extension gets .txt.
        QFileDialog dialog(parent, caption(ActionId::SaveList), folder(&Preferences::folderForPlaylists),
                           playlistFilter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(kPlaylistSuffix);
        // An accepted dialog with no selection is treated like a cancel. Only the first selected
        // file is passed on.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return QStringList{dialog.selectedFiles().first()};
    });
    prepare(ActionId::RunScript, [=]() -> std::optional<QStringList> {
        // Scripts always start in the home folder, and no preference is read or written.
        const QString file =
            QFileDialog::getOpenFileName(parent, caption(ActionId::RunScript), QDir::homePath(),
                                         QCoreApplication::translate("FileChoosers", "Scripts (*.txt)"));
        return file.isEmpty() ? std::nullopt : std::optional(QStringList{file});
    });
}
