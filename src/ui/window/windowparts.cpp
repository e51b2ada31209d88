/*
 * Builds the default WindowParts, each member a lambda that makes or drives a widget of src/ui for
 * the main window. Side panels are made as children of the given parent. The RIFF report window is
 * reused as a direct child of the window. The storage question passes its choice through the
 * settings panel when one exists. The preparations get a hook that reads the frame the player
 * shows.
 */
#include "ui/window/windowparts.h"

#include "ui/dialogs/preparations.h"
#include "ui/dialogs/savepreferencesdialog.h"
#include "ui/panels/aboutpanel.h"
#include "ui/panels/settingspanel.h"
#include "ui/panels/shortcuttable.h"
#include "ui/panels/riffreportwindow.h"
#include "ui/player/qtsounddevice.h"
#include "ui/player/windowplayer.h"
#include "ui/window/mainwindow.h"

WindowParts defaultWindowParts()
{
    WindowParts parts;
    parts.optionsPanel = [](MainWindow &window, QWidget *parent) -> QWidget * {
        auto *options = new SettingsPanel(window.app(), window.places(), parent);
        // The panel is a child inside the window, so the captured reference to the window outlives
        // it.
        options->onCollectPreferences = [&window] { window.collectPreferences(); };
        QObject::connect(options, &SettingsPanel::DisplayFormatChanged, &window, [&window] { window.showFilesAgain(); });
        return options;
    };
    parts.aboutPanel = [](MainWindow &window, QWidget *parent) -> QWidget * {
        return new AboutPanel(window.app().actions(), parent);
    };
    parts.shortcutTable = [](MainWindow &window) -> QWidget * {
        return new ShortcutTable(window.app().actions(), window.app().preferences.sortOfShortcuts);
    };
    parts.riffReport = [](MainWindow &window, const QString &path) {
        // Only direct children are searched, so one report window is made at the first report and
        // reused for every later one.
        auto *form = window.findChild<RiffReportWindow *>(QString(), Qt::FindDirectChildrenOnly);
        if (!form)
            form = new RiffReportWindow(&window);
        form->showRiffReport(path);
    };
    parts.askStorageMode = [](MainWindow &window) {
        SavePreferencesDialog question(&window);
        const std::optional<StorageMode> chosen = question.ask();
        if (!chosen)
            return false;
        // As if chosen in the settings, whose options follow the store.
        if (auto *options = qobject_cast<SettingsPanel *>(window.optionsPanel()))
            options->chooseStorageMode(*chosen);
        else
            window.setStorageMode(*chosen);
        return true;
    };
    parts.bindPreparations = [](MainWindow &window) {
        PreparationHooks hooks;
        hooks.shownFrame = [&window]() -> std::optional<TapeClockDialog::ShownFrame> {
            Player &player = window.player().player();
            const PlayedVideo *shown = player.currentFile();
            const ListItemRef &active = window.app().activeFile();
            // No frame is given when the player is not built, shows nothing, or shows a file other
            // than the active one, compared by path.
            if (!player.built() || !shown || !active || shown->path != active->path)
                return std::nullopt;
            const FrameInfo frame = player.sceneDetector().published();
            // The datecode is passed only when the detector marks it valid; otherwise only the
            // position goes.
            return TapeClockDialog::ShownFrame{player.position(),
                                               frame.datecodeValid ? std::optional<DateTime>(frame.datecode) : std::nullopt};
        };
        installDialogPreparations(window.app(), &window, std::move(hooks));
    };
    parts.soundDevice = [] { return std::make_unique<QtSoundDevice>(); };
    return parts;
}
