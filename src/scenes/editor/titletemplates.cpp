/*
 * Converts between stored scene titles and their templates. templateToTitle has
 * fillLetterPlaceholders replace each placeholder letter with the value placeholderValue gives it.
 * titleToTemplate gathers the same values that are not empty, sorts them longest first, and walks
 * the title from left to right. At each position it puts in the placeholder of the first value
 * that matches there, or %N where the scene number stands as a word. Otherwise it copies one
 * character.
 */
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

QString sceneDuration(const Scene &scene, const TitleFacts &facts, int style)
{
    // For a style that is none of the three, the scene's stored duration text is used.
    return durationText(scene.frameCount(), facts.fps, style).value_or(scene.durationText);
}

// The value a placeholder letter stands for; none for a letter that is no placeholder.
std::optional<QString> placeholderValue(QChar letter, const Scene &scene, const TitleFacts &facts)
{
    // Upper-casing the letter makes %n and %N alike.
    switch (letter.toUpper().unicode()) {
    case u'N':
        return QString::number(scene.number);
    case u'F':
        return extractFileBaseName(facts.path);
    case u'P':
        return extractFilePath(facts.path);
    case u'E':
        return extractFileExt(facts.path);
    case u'D':
        return scene.datecodeText;
    case u'T':
        return scene.timecodeText;
    case u'C':
        return facts.codec;
    case u'I':
        return facts.picture;
    case u'A':
        return facts.audio;
    case u'U':
        return sceneDuration(scene, facts, facts.durationStyle);
    default:
        return std::nullopt;
    }
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

// Whether the scene's number stands at `at` as a word of its own, or right after
// the word "Scene" ("Scene3").
bool numberStandsAt(const QString &title, qsizetype at, const QString &number)
{
    if (!QStringView(title).mid(at).startsWith(number))
        return false;
    const qsizetype after = at + number.size();
    // A word character right after the number means a longer number or word: "12" at the start of
    // "123" is not scene 12.
    if (after < title.size() && isWordChar(title[after]))
        return false;
    if (at == 0 || !isWordChar(title[at - 1]))
        return true;
    // A number joined to the word before it counts only when that word is sceneWord, itself at the
    // start or after a non-word character: "Scene3" matches, "XScene3" does not.
    const QString word = sceneWord();
    const qsizetype wordAt = at - word.size();
    return wordAt >= 0 && QStringView(title).mid(wordAt, word.size()).compare(word, Qt::CaseInsensitive) == 0
           && (wordAt == 0 || !isWordChar(title[wordAt - 1]));
}

}  // namespace

QString templateToTitle(const QString &text, const Scene &scene, const TitleFacts &facts)
{
    return fillLetterPlaceholders(text, [&](QChar letter) { return placeholderValue(letter, scene, facts); });
}

QString titleToTemplate(const QString &title, const Scene &scene, const TitleFacts &facts)
{
    // The values in the order of precedence where two are equal.
    std::vector<std::pair<QString, QString>> values;
    // Empty values are left out, so they never match.
    const auto add = [&values](const QString &value, const char *placeholder) {
        if (!value.isEmpty())
            values.emplace_back(value, QString::fromLatin1(placeholder));
    };
    // All three styles are tried, because the title may have been made in any of them.
    for (int style : {kDurationDecimal, kDurationColons, kDurationUnits})
        add(sceneDuration(scene, facts, style), "%U");
    add(scene.datecodeText, "%D");
    // A datecode of 0 is no datecode.
    if (scene.datecode != 0) {
        // A format that fails gives an empty text, which add leaves out.
        add(tryFormatDateTime(QStringLiteral("ddddd tt"), scene.datecode).value_or(QString()), "%D");
        add(tryFormatDateTime(QStringLiteral("dddddd tt"), scene.datecode).value_or(QString()), "%D");
    }
    add(extractFileBaseName(facts.path), "%F");
    add(extractFilePath(facts.path), "%P");
    add(extractFileExt(facts.path), "%E");
    add(scene.timecodeText, "%T");
    add(facts.codec, "%C");
    add(facts.picture, "%I");
    add(facts.audio, "%A");
    // Where one value holds another, the longer one is meant.
    std::stable_sort(values.begin(), values.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });

    const QString number = QString::number(scene.number);
    QString text;
    text.reserve(title.size());
    // The values are tried before the number, so a timecode "00:00:03" in the title of scene 3
    // becomes %T and its 3 is not taken for %N.
    for (qsizetype i = 0; i < title.size();) {
        const QStringView rest = QStringView(title).mid(i);
        const auto found = std::find_if(values.begin(), values.end(), [&rest](const auto &value) {
            return rest.startsWith(value.first, Qt::CaseInsensitive);
        });
        if (found != values.end()) {
            text += found->second;
            i += found->first.size();
        } else if (numberStandsAt(title, i, number)) {
            text += QStringLiteral("%N");
            i += number.size();
        } else {
            // A character that starts no value and no number is copied as it is.
            text += title[i];
            ++i;
        }
    }
    return text;
}
