/*
 * Turns stored integer codes back into the inlay enums, with a default for any code out of range,
 * and builds the two line templates of an inlay kind. Datecode and timecode get fixed templates.
 * Personal text is passed through expandPersonal once per line, which turns a bare "%D" into that
 * line's date code and fills the file codes from an InlayFileTexts when one is given.
 */
#include "media/inlay/inlaysettings.h"

#include <QRegularExpression>

namespace {

template <typename Enum>
Enum enumFromCode(int code, Enum last, Enum fallback)
{
    // A negative code and a code past last both give fallback: inlayWhenFromCode(7) gives
    // kEachNewScene.
    return code >= 0 && code <= static_cast<int>(last) ? static_cast<Enum>(code) : fallback;
}

struct FileCode {
    char code;
    QString InlayFileTexts::*text;
};
// Each code letter paired with the InlayFileTexts member it reads, through a pointer to member.
constexpr FileCode kFileCodes[] = {
    {'F', &InlayFileTexts::name},  {'E', &InlayFileTexts::extension}, {'P', &InlayFileTexts::folder},
    {'C', &InlayFileTexts::codec}, {'I', &InlayFileTexts::image},     {'A', &InlayFileTexts::audio},
    {'U', &InlayFileTexts::duration},
};

// One pass, so a file text that itself holds a code is not expanded again.
QString expandPersonal(const QString &typed, int line, const InlayFileTexts *file)
{
    static const QRegularExpression kCode(QStringLiteral("%(D(?![12])|[FEPCIAU])"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype done = 0;
    for (auto it = kCode.globalMatch(typed); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Upper-casing lets "%f" and "%F" find the same entry.
        const char code = m.captured(1).at(0).toUpper().toLatin1();
        // Starts as the matched text, so a file code without a file stays as typed.
        QString replacement = m.captured(0);
        if (code == 'D') {
            replacement = QStringLiteral("%D") + QString::number(line);
        } else if (file) {
            for (const FileCode &c : kFileCodes)
                if (c.code == code)
                    replacement = file->*c.text;
        }
        // Copies the plain text between the end of the previous match, kept in done, and this one.
        out += typed.mid(done, m.capturedStart() - done);
        out += replacement;
        done = m.capturedEnd();
    }
    out += typed.mid(done);
    return out;
}

}  // namespace

InlayWhen inlayWhenFromCode(int code)
{
    return enumFromCode(code, InlayWhen::kEachNewDay, InlayWhen::kEachNewScene);
}

InlayKind inlayKindFromCode(int code)
{
    return enumFromCode(code, InlayKind::kPersonalText, InlayKind::kDatecode);
}

InlayAlignment inlayAlignmentFromCode(int code)
{
    return enumFromCode(code, InlayAlignment::kSubtitle, InlayAlignment::kRight);
}

InlayTemplates inlayTemplates(InlayKind kind, const QString &personal1, const QString &personal2,
                                   const InlayFileTexts *file)
{
    switch (kind) {
    case InlayKind::kDatecode:
        return {QStringLiteral("%D1"), QStringLiteral("%D2")};
    case InlayKind::kTimecode:
        return {QString(), QStringLiteral("%T")};
    case InlayKind::kPersonalText:
        break;
    }
    return {expandPersonal(personal1, 1, file), expandPersonal(personal2, 2, file)};
}
