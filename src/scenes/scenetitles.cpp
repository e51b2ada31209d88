#include "scenes/scenetitles.h"

namespace {

// The line that starts at from, and where the next one starts (past its break).
QString takeLine(const QString &text, qsizetype &from)
{
    qsizetype end = from;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    QString line = text.mid(from, end - from);
    if (end < text.size()) {
        const bool pair = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
        end += pair ? 2 : 1;
    }
    from = end;
    return line;
}

}  // namespace

SceneTitles splitTitles(const QString &text)
{
    SceneTitles titles;
    qsizetype from = 0;
    titles.title = takeLine(text, from);
    titles.subtitle = takeLine(text, from);
    return titles;
}

QString joinTitles(const QString &title, const QString &subtitle)
{
    return title + QStringLiteral("\r\n") + subtitle;
}
