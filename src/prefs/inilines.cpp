/*
 * Reads and edits INI text held as a list of lines, changing only the line of the entry written,
 * or adding a header and an entry. findEntry tracks the last section header seen and matches the
 * text before the first '=' exactly against the name. Reading returns the rest of that line.
 * Writing replaces the line; otherwise it inserts the entry before the section's next header, or
 * appends the header and entry when the section is missing.
 */
#include "prefs/inilines.h"

namespace {

constexpr QChar kAssign = u'=';

// The index of the line holding `name` in the section, or -1.
qsizetype findEntry(const QStringList &lines, const QString &sectionHeader, const QString &name)
{
    QString currentHeader;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (isIniSectionHeader(line)) {
            currentHeader = line.trimmed();
            continue;
        }
        const qsizetype assign = line.indexOf(kAssign);
        // The name is compared untrimmed and case-sensitively, so "a =1" does not match "a";
        // headers are stored trimmed, so sectionHeader must be passed trimmed to match.
        if (assign >= 0 && currentHeader == sectionHeader && QStringView(line).left(assign) == name)
            return i;
    }
    return -1;
}

}  // namespace

bool isIniSectionHeader(const QString &line)
{
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

std::optional<QString> iniReadValue(const QStringList &lines, const QString &sectionHeader, const QString &name)
{
    const qsizetype entry = findEntry(lines, sectionHeader, name);
    if (entry < 0)
        return std::nullopt;
    const QString &line = lines.at(entry);
    return line.mid(line.indexOf(kAssign) + 1);
}

void iniWriteValue(QStringList &lines, const QString &sectionHeader, const QString &name, const QString &value)
{
    // A value is one line: a break in it would start entries or sections of its own.
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString newLine = name + kAssign + oneLine;
    const qsizetype entry = findEntry(lines, sectionHeader, name);
    if (entry >= 0) {
        lines[entry] = newLine;
        return;
    }
    qsizetype header = -1;
    for (qsizetype i = 0; i < lines.size() && header < 0; ++i)
        if (lines.at(i).trimmed() == sectionHeader)
            header = i;
    if (header < 0) {
        lines.append(sectionHeader);
        lines.append(newLine);
        return;
    }
    qsizetype next = header + 1;
    while (next < lines.size() && !isIniSectionHeader(lines.at(next)))
        ++next;
    // The entry goes just before the next header, after any blank lines that end the section.
    lines.insert(next, newLine);
}
