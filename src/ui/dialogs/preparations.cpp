/*
 * Creates each parameter dialog once, as a child of the main window, and installs on its action an
 * onPrepare function. That function asks the dialog and stores the answer as the single entry of
 * the shared parameter list. Each dialog is held through a QPointer, so if it has been deleted,
 * the preparation answers none and the action stays unprepared. Start values are read from the
 * active file each time a preparation runs, not when it is installed.
 */
#include "ui/dialogs/preparations.h"

#include "actions/appcontroller.h"
#include "base/localtime.h"
#include "ui/dialogs/codecdialog.h"
#include "ui/dialogs/timedifferencedialog.h"
#include "ui/dialogs/dialogvalues.h"
#include "ui/dialogs/frameratedialog.h"
#include "ui/dialogs/intervaldialog.h"
#include "ui/dialogs/datecodedialog.h"
#include "ui/filelist/filelistmodel.h"

#include <QPointer>

namespace {

// A preparation that asks: Prepared stays false unless the dialog gives a value.
template <class AskFn>
void prepare(ActionParams &params, AskFn ask)
{
    // prepared is cleared before asking, so a cancel never leaves an earlier answer marked as
    // prepared.
    params.prepared = false;
    if (const std::optional<QString> value = ask()) {
        params.paramList = QStringList{*value};
        params.prepared = true;
    }
}

void setPreparation(AppController &app, ActionId action, std::function<void()> prepare)
{
    app.actions().action(action).onPrepare = std::move(prepare);
}

}  // namespace

void installDialogPreparations(AppController &app, QWidget *window, PreparationHooks hooks)
{
    ActionParams &params = app.params();
    // This is a lambda, so each call reads whichever file is active at that moment.
    const auto activeVideo = [&app] { return dialogStartValuesOf(app.activeFile()); };

    QPointer<CodecDialog> codec = new CodecDialog(window);
    // params is captured by reference, so the controller must outlive these actions.
    setPreparation(app, ActionId::ChangeCodec, [&params, codec, activeVideo] {
        prepare(params, [&] {
            return codec ? codec->ask(activeVideo().codec) : std::nullopt;
        });
    });

    QPointer<FrameRateDialog> frameRateDialog = new FrameRateDialog(window);
    setPreparation(app, ActionId::FixFrameRate, [&params, frameRateDialog, activeVideo] {
        prepare(params, [&] {
            return frameRateDialog ? frameRateDialog->ask(activeVideo().fps) : std::nullopt;
        });
    });

    QPointer<IntervalDialog> interval = new IntervalDialog(window);
    // The accepted interval is saved in the preferences, so the next ask starts from it.
    setPreparation(app, ActionId::ScenesByInterval, [&app, &params, interval] {
        prepare(params, [&]() -> std::optional<QString> {
            const std::optional<int> seconds = interval ? interval->ask(app.preferences.interval) : std::nullopt;
            if (!seconds)
                return std::nullopt;
            app.preferences.interval = *seconds;
            return QString::number(*seconds);
        });
    });

    QPointer<TimeDifferenceDialog> timeDifference = new TimeDifferenceDialog(window);
    // The preview hook is handed to the dialog before it is ever asked.
    timeDifference->onPreview = hooks.previewTimeDifference;
    const auto askDifference = [&app, &params, timeDifference, activeVideo] {
        prepare(params, [&]() -> std::optional<QString> {
            if (!timeDifference)
                return std::nullopt;
            const DialogStartValues video = activeVideo();
            const std::optional<double> days =
                timeDifference->ask(video.datecode, video.displayTimeDifference, app.preferences.timeDifferenceAdvanced);
            return days ? std::optional<QString>(parameterText(*days)) : std::nullopt;
        });
    };
    // Both time-difference actions share this preparation and one dialog, so they also share its
    // last entries and its advanced setting.
    setPreparation(app, ActionId::FixTimeDifference, askDifference);
    setPreparation(app, ActionId::AddTimeDifference, askDifference);

    QPointer<DatecodeDialog> overwrite = new DatecodeDialog(window);
    setPreparation(app, ActionId::OverwriteDatecode, [&params, overwrite] {
        prepare(params, [&]() -> std::optional<QString> {
            // Each ask starts from the present time. The chosen DateTime is passed to
            // parameterText as a number with the user's decimal separator.
            const std::optional<DateTime> start = overwrite ? overwrite->ask(currentDateTime()) : std::nullopt;
            return start ? std::optional<QString>(parameterText(*start)) : std::nullopt;
        });
    });

    QPointer<TapeClockDialog> tapeClock = new TapeClockDialog(window);
    // shownFrame may be empty, in which case the dialog is given none for the frame.
    setPreparation(app, ActionId::SetTapeClock, [&params, tapeClock, activeVideo, shownFrame = hooks.shownFrame] {
        prepare(params, [&]() -> std::optional<QString> {
            if (!tapeClock)
                return std::nullopt;
            const std::optional<TapeClock> clock =
                tapeClock->ask(activeVideo().datecode, shownFrame ? shownFrame() : std::nullopt);
            // The accepted clock becomes the command's parameter through tapeClockText.
            return clock ? std::optional<QString>(tapeClockText(*clock)) : std::nullopt;
        });
    });
}
