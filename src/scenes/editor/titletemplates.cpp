#include "scenes/editor/titletemplates.h"

#include "base/datetimeformat.h"
#include "base/paths.h"
#include "base/textformat.h"
#include "scenes/durationtext.h"
#include "scenes/scenelist.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

QString SceneDuration(const TSceneClass &scene, const TTitleFacts &facts, int style)
{
    return DurationText(scene.FrameCount(), facts.fps, style).value_or(scene.DurationText);
}

// The value a placeholder letter stands for; none for a letter that is no placeholder.
std::optional<QString> PlaceholderValue(QChar letter, const TSceneClass &scene, const TTitleFacts &facts)
{
    switch (letter.toUpper().unicode()) {
    case u'N':
        return QString::number(scene.Number);
    case u'F':
        return ExtractFileBaseName(facts.path);
    case u'P':
        return ExtractFilePath(facts.path);
    case u'E':
        return ExtractFileExt(facts.path);
    case u'D':
        return scene.DatecodeText;
    case u'T':
        return scene.TimecodeText;
    case u'C':
        return facts.codec;
    case u'I':
        return facts.picture;
    case u'A':
        return facts.audio;
    case u'U':
        return SceneDuration(scene, facts, facts.durationStyle);
    default:
        return std::nullopt;
    }
}

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

// Whether the scene's number stands at `at` as a word of its own, or right after
// the word "Scene" ("Scene3").
bool NumberStandsAt(const QString &title, qsizetype at, const QString &number)
{
    if (!QStringView(title).mid(at).startsWith(number))
        return false;
    const qsizetype after = at + number.size();
    if (after < title.size() && IsWordChar(title[after]))
        return false;
    if (at == 0 || !IsWordChar(title[at - 1]))
        return true;
    const QString word = SceneWord();
    const qsizetype wordAt = at - word.size();
    return wordAt >= 0 && QStringView(title).mid(wordAt, word.size()).compare(word, Qt::CaseInsensitive) == 0
           && (wordAt == 0 || !IsWordChar(title[wordAt - 1]));
}

}  // namespace

QString TemplateToTitle(const QString &text, const TSceneClass &scene, const TTitleFacts &facts)
{
    return FillLetterPlaceholders(text, [&](QChar letter) { return PlaceholderValue(letter, scene, facts); });
}

QString TitleToTemplate(const QString &title, const TSceneClass &scene, const TTitleFacts &facts)
{
    // The values in the order of precedence where two are equal.
    std::vector<std::pair<QString, QString>> values;
    const auto add = [&values](const QString &value, const char *placeholder) {
        if (!value.isEmpty())
            values.emplace_back(value, QString::fromLatin1(placeholder));
    };
    for (int style : {kDurationDecimal, kDurationColons, kDurationUnits})
        add(SceneDuration(scene, facts, style), "%U");
    add(scene.DatecodeText, "%D");
    // A datecode of 0 is no datecode.
    if (scene.Datecode != 0) {
        add(TryFormatDateTime(QStringLiteral("ddddd tt"), scene.Datecode).value_or(QString()), "%D");
        add(TryFormatDateTime(QStringLiteral("dddddd tt"), scene.Datecode).value_or(QString()), "%D");
    }
    add(ExtractFileBaseName(facts.path), "%F");
    add(ExtractFilePath(facts.path), "%P");
    add(ExtractFileExt(facts.path), "%E");
    add(scene.TimecodeText, "%T");
    add(facts.codec, "%C");
    add(facts.picture, "%I");
    add(facts.audio, "%A");
    // Where one value holds another, the longer one is meant.
    std::stable_sort(values.begin(), values.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });

    const QString number = QString::number(scene.Number);
    QString text;
    text.reserve(title.size());
    for (qsizetype i = 0; i < title.size();) {
        const QStringView rest = QStringView(title).mid(i);
        const auto found = std::find_if(values.begin(), values.end(), [&rest](const auto &value) {
            return rest.startsWith(value.first, Qt::CaseInsensitive);
        });
        if (found != values.end()) {
            text += found->second;
            i += found->first.size();
        } else if (NumberStandsAt(title, i, number)) {
            text += QStringLiteral("%N");
            i += number.size();
        } else {
            text += title[i];
            ++i;
        }
    }
    return text;
}
