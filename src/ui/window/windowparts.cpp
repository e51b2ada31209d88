#include "ui/window/windowparts.h"

#include "ui/dialogs/preparations.h"
#include "ui/dialogs/saveprefsform.h"
#include "ui/panels/aproposframe.h"
#include "ui/panels/optionsframe.h"
#include "ui/panels/raccourcisform.h"
#include "ui/panels/riffform.h"
#include "ui/player/qtsounddevice.h"
#include "ui/window/mainwindow.h"

TWindowParts DefaultWindowParts()
{
    TWindowParts parts;
    parts.optionsPanel = [](TUIForm &window, QWidget *parent) -> QWidget * {
        auto *options = new TOptionsFrame(window.App(), window.Places(), parent);
        options->OnCollectPreferences = [&window] { window.CollectPreferences(); };
        QObject::connect(options, &TOptionsFrame::DisplayFormatChanged, &window, [&window] { window.ShowFilesAgain(); });
        return options;
    };
    parts.aboutPanel = [](TUIForm &window, QWidget *parent) -> QWidget * {
        return new TAproposFrame(window.App().Actions(), parent);
    };
    parts.shortcutTable = [](TUIForm &window) -> QWidget * {
        return new TRaccourcisForm(window.App().Actions(), window.App().Preferences.sortOfShortcuts);
    };
    parts.riffReport = [](TUIForm &window, const QString &path) {
        auto *form = window.findChild<TRiffForm *>(QString(), Qt::FindDirectChildrenOnly);
        if (!form)
            form = new TRiffForm(&window);
        form->ShowRiffReport(path);
    };
    parts.askStorageMode = [](TUIForm &window) {
        TSavePrefsForm question(&window);
        const std::optional<TStorageMode> chosen = question.Ask();
        if (!chosen)
            return false;
        // As if chosen in the settings, whose options follow the store.
        if (auto *options = qobject_cast<TOptionsFrame *>(window.OptionsPanel()))
            options->ChooseStorageMode(*chosen);
        else
            window.SetStorageMode(*chosen);
        return true;
    };
    parts.bindPreparations = [](TUIForm &window) { InstallDialogPreparations(window.App(), &window); };
    parts.soundDevice = [] { return std::make_unique<TQtSoundDevice>(); };
    return parts;
}
