#include "ui/dialogs/preparations.h"

#include "actions/appcontroller.h"
#include "base/localtime.h"
#include "ui/dialogs/codecform.h"
#include "ui/dialogs/decalageform.h"
#include "ui/dialogs/dialogvalues.h"
#include "ui/dialogs/frequenceform.h"
#include "ui/dialogs/intervalleform.h"
#include "ui/dialogs/introduireform.h"
#include "ui/filelist/filelistmodel.h"

#include <QPointer>

namespace {

// A preparation that asks: Prepared stays false unless the dialog gives a value.
template <class Ask>
void Prepare(TActionParams &params, Ask ask)
{
    params.Prepared = false;
    if (const std::optional<QString> value = ask()) {
        params.ParamList = QStringList{*value};
        params.Prepared = true;
    }
}

void SetPreparation(TAppController &app, TActionId action, std::function<void()> prepare)
{
    app.Actions().Action(action).OnPrepare = std::move(prepare);
}

}  // namespace

void InstallDialogPreparations(TAppController &app, QWidget *window, TPreparationHooks hooks)
{
    TActionParams &params = app.Params();
    const auto activeVideo = [&app] { return DialogStartValuesOf(app.ActiveFile()); };

    QPointer<TCodecForm> codec = new TCodecForm(window);
    SetPreparation(app, TActionId::ccModifierCodec, [&params, codec, activeVideo] {
        Prepare(params, [&] {
            return codec ? codec->Ask(activeVideo().codec) : std::nullopt;
        });
    });

    QPointer<TFrequenceForm> frequence = new TFrequenceForm(window);
    SetPreparation(app, TActionId::ccFrequenceVideo, [&params, frequence, activeVideo] {
        Prepare(params, [&] {
            return frequence ? frequence->Ask(activeVideo().fps) : std::nullopt;
        });
    });

    QPointer<TIntervalleForm> intervalle = new TIntervalleForm(window);
    SetPreparation(app, TActionId::ccCreerScnByIntervalle, [&app, &params, intervalle] {
        Prepare(params, [&]() -> std::optional<QString> {
            const std::optional<int> seconds = intervalle ? intervalle->Ask(app.Preferences.intervalle) : std::nullopt;
            if (!seconds)
                return std::nullopt;
            app.Preferences.intervalle = *seconds;
            return QString::number(*seconds);
        });
    });

    QPointer<TDecalageForm> decalage = new TDecalageForm(window);
    decalage->OnPreview = hooks.previewTimeDifference;
    const auto askDifference = [&app, &params, decalage, activeVideo] {
        Prepare(params, [&]() -> std::optional<QString> {
            if (!decalage)
                return std::nullopt;
            const TDialogStartValues video = activeVideo();
            const std::optional<double> days =
                decalage->Ask(video.datecode, video.displayTimeDifference, app.Preferences.decalageAvance);
            return days ? std::optional<QString>(ParameterText(*days)) : std::nullopt;
        });
    };
    SetPreparation(app, TActionId::ccDecalerHoraire, askDifference);
    SetPreparation(app, TActionId::ccDecalageHoraire, askDifference);

    QPointer<TIntroduireForm> introduire = new TIntroduireForm(window);
    SetPreparation(app, TActionId::ccIntroduireDatecode, [&params, introduire] {
        Prepare(params, [&]() -> std::optional<QString> {
            const std::optional<TDateTime> start = introduire ? introduire->Ask(Now()) : std::nullopt;
            return start ? std::optional<QString>(ParameterText(*start)) : std::nullopt;
        });
    });
}
