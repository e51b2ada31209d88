/*
 * Knows which switches take a value, the form shown for it and how to check it. A fixed table ties
 * action ids to a form text, a kind of value and whether the value may be left out, and actions
 * are matched to its rows by address. switchWithValue writes a switch as the help and completion
 * show it, valueProblem checks a value against its kind, and argumentProblem checks a whole
 * command-line argument using both.
 */
#include "actions/switchvalues.h"

#include "base/parameternumber.h"
#include "commands/work/cataloguework.h"
#include "commands/work/rewrapwork.h"
#include "commands/work/tapeclock.h"
#include "formats/avi/frameratechoice.h"
#include "media/share/shareoptions.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

enum class ValueKind { kPath, kDays, kSeconds, kFrameRate, kCodec, kContainer, kRewrapTarget, kTapeClock, kCatalogueFormat };

struct SwitchValue {
    ActionId id;
    const char *form;
    ValueKind kind;
    bool optional;  // the action has a meaning without one
};

// Actions without a row here take no checked value: any value passes and the switch is shown bare.
constexpr std::array kSwitchValues = {
    SwitchValue{ActionId::OpenFiles, "FILE", ValueKind::kPath, false},
    SwitchValue{ActionId::OpenFolder, "FOLDER", ValueKind::kPath, false},
    SwitchValue{ActionId::OpenPlaylist, "PLAYLIST", ValueKind::kPath, false},
    SwitchValue{ActionId::SaveList, "FILE", ValueKind::kPath, false},
    SwitchValue{ActionId::RunScript, "SCRIPT", ValueKind::kPath, false},
    SwitchValue{ActionId::FixTimeDifference, "DAYS", ValueKind::kDays, false},
    SwitchValue{ActionId::AddTimeDifference, "DAYS", ValueKind::kDays, false},
    SwitchValue{ActionId::ScenesByInterval, "SECONDS", ValueKind::kSeconds, false},
    SwitchValue{ActionId::FixFrameRate, "FPS", ValueKind::kFrameRate, false},
    SwitchValue{ActionId::ChangeCodec, "FOURCC", ValueKind::kCodec, false},
    SwitchValue{ActionId::ExportForSharing, "mp4|mkv", ValueKind::kContainer, true},
    SwitchValue{ActionId::Rewrap, "avi|dv", ValueKind::kRewrapTarget, true},
    SwitchValue{ActionId::SetTapeClock, "SHIFT", ValueKind::kTapeClock, false},
    SwitchValue{ActionId::SplitInRecordings, "mp4|mkv", ValueKind::kContainer, true},
    SwitchValue{ActionId::ExportCatalogue, "csv|ods|xlsx|odt|docx", ValueKind::kCatalogueFormat, true},
};

const SwitchValue *switchValueOf(const ActionList &actions, const Action &action)
{
    for (const SwitchValue &value : kSwitchValues)
        if (&actions.action(value.id) == &action)
            return &value;
    return nullptr;
}

// The sentence that says what form the value takes; none when it has it.
std::optional<QString> wrongForm(ValueKind kind, const QString &value)
{
    switch (kind) {
    case ValueKind::kPath:
        return std::nullopt;
    case ValueKind::kDays:
        if (parameterNumber(value))
            return std::nullopt;
        return QCoreApplication::translate(
            "SwitchValues", "DAYS is a number of days, negative to go back, such as 1, -0.5 or 0.0416667 for an hour");
    case ValueKind::kSeconds: {
        bool ok = false;
        // toLongLong reads only whole numbers, so "60" passes while "0", "-5" and "1.5" do not.
        if (value.trimmed().toLongLong(&ok) > 0 && ok)
            return std::nullopt;
        return QCoreApplication::translate("SwitchValues", "SECONDS is a whole number of seconds above 0, such as 60");
    }
    case ValueKind::kFrameRate: {
        // Text that frameRateFromText reads is used first; otherwise parameterNumber's number must
        // still be above 0.
        const std::optional<double> rate = frameRateFromText(value) ? frameRateFromText(value) : parameterNumber(value);
        if (rate && *rate > 0)
            return std::nullopt;
        return QCoreApplication::translate("SwitchValues", "FPS is a frame rate above 0, such as 25 or 29.97");
    }
    case ValueKind::kCodec:
        // At most four characters, each printable ASCII other than the space.
        if (value.size() <= 4 && std::ranges::all_of(value, [](QChar c) { return c.unicode() > u' ' && c.unicode() < 127; }))
            return std::nullopt;
        return QCoreApplication::translate("SwitchValues",
                                           "FOURCC is a codec's code of up to four letters, such as dvsd");
    case ValueKind::kContainer:
        if (shareContainerFromText(value.trimmed()))
            return std::nullopt;
        return QCoreApplication::translate("SwitchValues", "the container is mp4 or mkv");
    case ValueKind::kRewrapTarget:
        // dv is whatever rewrapsAsRawDv accepts; avi is compared trimmed and in any case.
        if (rewrapsAsRawDv(value) || value.trimmed().compare(QStringLiteral("avi"), Qt::CaseInsensitive) == 0)
            return std::nullopt;
        return QCoreApplication::translate("SwitchValues", "the container is avi or dv");
    case ValueKind::kTapeClock:
        if (parseTapeClock(value))
            return std::nullopt;
        return tapeClockForm();
    case ValueKind::kCatalogueFormat:
        if (catalogueFormatFromText(value))
            return std::nullopt;
        return QCoreApplication::translate("SwitchValues", "the catalogue is csv, ods, xlsx, odt or docx");
    }
    // Reached only when kind holds a value outside the enumerators.
    return std::nullopt;
}

}  // namespace

QString switchWithValue(const ActionList &actions, const Action &action)
{
    if (action.switchText().isEmpty())
        return QString();
    const QString name = QStringLiteral("/") + action.switchText();
    const SwitchValue *value = switchValueOf(actions, action);
    if (!value)
        return name;
    const QString form = QString::fromLatin1(value->form);
    // An optional value is bracketed: an ExportForSharing action with switch x reads
    // "/x[=mp4|mkv]", an OpenFiles one "/x=FILE".
    return value->optional ? name + QStringLiteral("[=") + form + u']' : name + u'=' + form;
}

std::optional<QString> valueProblem(const ActionList &actions, const Action &action, const QString &value)
{
    const SwitchValue *form = switchValueOf(actions, action);
    // An empty value is never a problem here, and neither is any value of an action without a row.
    if (!form || value.isEmpty())
        return std::nullopt;
    if (const std::optional<QString> why = wrongForm(form->kind, value))
        return QCoreApplication::translate("SwitchValues", "\"%1\" is not of the form %2: %3.")
            .arg(value, switchWithValue(actions, action), *why);
    return std::nullopt;
}

std::optional<QString> argumentProblem(const ActionList &actions, const QString &argument, bool valueRequired)
{
    // Only arguments with a switch prefix are checked; anything else is a bare value for the
    // default action.
    if (argument.isEmpty() || (argument[0] != u'/' && argument[0] != u'+' && argument[0] != u'-'))
        return std::nullopt;
    const qsizetype equals = argument.indexOf(u'=');
    // The name runs from after the prefix to the "=" or the end, lower-cased as findAction does:
    // "/X=5" gives "x".
    const QString name = argument.mid(1, equals > 0 ? equals - 1 : -1).toLower();
    const bool hasValue = equals > 0;
    const QString value = hasValue ? argument.mid(equals + 1) : QString();
    // An empty name runs the default action, as a bare value does.
    if (name.isEmpty() || name == QStringLiteral("quit"))
        return std::nullopt;
    const Action *action = actions.findBySwitchOrToken(name);
    if (!action) {
        // A path begins with "/" too.
        if (argument[0] == u'/' && argument.indexOf(u'/', 1) > 0)
            return std::nullopt;
        // An argument beginning with "--" that matched nothing is told as an unknown option rather
        // than an unknown action.
        if (argument.startsWith(QStringLiteral("--")))
            return QCoreApplication::translate("SwitchValues", "%1 is no option of morvik (see morvik --help).")
                .arg(argument);
        return QCoreApplication::translate("SwitchValues", "%1 names no action (see morvik --help).").arg(argument);
    }
    const SwitchValue *form = switchValueOf(actions, *action);
    if (!form)
        return std::nullopt;
    const QString shown = switchWithValue(actions, *action);
    // A missing or empty value is refused only when the caller requires one and the row does not
    // mark it optional.
    if (!hasValue || value.isEmpty()) {
        if (valueRequired && !form->optional)
            return QCoreApplication::translate("SwitchValues", "%1 needs a value: %2.").arg(argument, shown);
        return std::nullopt;
    }
    if (const std::optional<QString> why = valueProblem(actions, *action, value))
        return argument + QStringLiteral(": ") + *why;
    return std::nullopt;
}
