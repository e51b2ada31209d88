/*
 * Builds three texts from one usage string: the translated usage, the full help, and a roff manual
 * page. The full help is the usage, a table of run settings, and a table of every action's keys,
 * switch and script token. QT_TRANSLATE_NOOP marks the string for the translation tools while the
 * code keeps the English, and the synopsis and manual page read that English directly. Both action
 * tables come from an ActionList built on the spot over a default ActionParams, not the running
 * program's.
 */
#include "actions/commandlinehelp.h"

#include "actions/actionlist.h"
#include "actions/shortcuttable.h"
#include "actions/switchvalues.h"
#include "base/product.h"
#include "prefs/runsettings.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// The usage lines, then what the command line does; --help shows it translated, the
// manual page as written.
const char kUsage[] = QT_TRANSLATE_NOOP(
    "CommandLineHelp",
    "usage: morvik [ARG...]\n"
    "       morvik --info [--json] [--prefs FILE] [--set NAME=VALUE]... FILE.avi...\n"
    "       morvik --frames [--json | --csv] FILE.avi...\n"
    "       morvik --riff FILE.avi...\n"
    "       morvik --health [--json] FILE.avi...\n"
    "       morvik --recordings [--json | --csv] FILE.avi | FOLDER...\n"
    "       morvik --thumbnail -s SIZE FILE OUTPUT.png\n"
    "       morvik --completion bash|zsh\n"
    "       morvik --manual-page\n"
    "       morvik --batch [--yes | --no] [--prefs FILE] [--set NAME=VALUE]... ARG...\n"
    "       morvik --help\n"
    "       morvik --version\n"
    "\n"
    "--verbose, anywhere among the arguments, shows FFmpeg's own messages as it writes them;\n"
    "without it they are counted and summed up once per file (\"312 damaged blocks were\n"
    "concealed in NAME.\").\n"
    "\n"
    "Without --info, --frames, --riff or --batch the window opens and runs ARG once it is shown.\n"
    "ARG is what the window's command line takes: a bare file, folder or playlist to open,\n"
    "or a switch with its prefix: /switch (run, or switch over), +switch (on), -switch (off),\n"
    "with a value after \"=\" (/l=/videos opens that folder); the Switches column shows the\n"
    "value each switch takes. In a --batch run questions are answered No to all unless\n"
    "--yes is given.\n"
    "Preferences for one --batch or --info run, never saved: --prefs FILE reads a preferences\n"
    "file (the [\\Software\\Quenlor\\Morvik] section of stored keys, as the window reads its own)\n"
    "in place of yours; --set NAME=VALUE, repeatable, gives one setting over them (see Settings\n"
    "below); --info takes the date pattern of the list from them (display.datecode_format).\n"
    "Selection: a command works on the selected files and leaves selected the files it worked on;\n"
    "a file it skipped or could not take is no longer selected. On the command line and in a\n"
    "script /a (selectall) selects every file of the list; in the window Ctrl+A switches\n"
    "between all the files and the focused one.\n"
    "--json writes one object a line, named and measured alike in every report, as the JSON\n"
    "Schemas installed in share/morvik/schemas/ (info, frames, recordings, health) describe.\n"
    "--health sums up what a tape gave: damaged frames, sound errors, missing packs, timecode\n"
    "and date breaks, and dates a camera's clock cannot have been right about.\n"
    "--recordings lists every recording (where the datecode scan cuts) of the DV files given\n"
    "and of those in the folders given and below: frames, dates, timecodes and format.\n"
    "--thumbnail writes the first picture of FILE, at its shape and within SIZE x SIZE pixels,\n"
    "as a PNG file, for file managers (the thumbnailer installed with the program).\n"
    "--completion prints the shell's completion of these options, the switches and file names.\n"
    "--manual-page prints this help as the manual page morvik(1), in roff.\n"
    "Exit status: 0 everything asked was done, 1 an error was reported, a file could not be\n"
    "read or a command skipped a file it was given (a question answered No, a file it does not\n"
    "apply to), or no display for the window; 2 unusable command line (the message names the\n"
    "argument), 130 interrupted.\n");

// The usage's synopsis: its lines up to the first blank one.
QStringList synopsisLines()
{
    // Stops at the blank line after the synopsis. Trimming drops the continuation lines' indent,
    // and the first line loses its "usage: " prefix, so every synopsis line begins with the
    // command.
    QStringList lines;
    for (const QString &line : QString::fromLatin1(kUsage).split(u'\n')) {
        if (line.isEmpty())
            break;
        lines << line.trimmed().remove(QStringLiteral("usage: "));
    }
    return lines;
}

// The text as roff shows it as written: backslashes and hyphens escaped, a line that
// would begin with a control character guarded.
QString roffText(QString text)
{
    // Backslashes go first: done after the hyphens, the backslash of each inserted \- would itself
    // become \e. A line opening with '.' or '\'' would be read as a request, so the zero-width \&
    // goes before it.
    text.replace(u'\\', QStringLiteral("\\e")).replace(u'-', QStringLiteral("\\-"));
    if (text.startsWith(u'.') || text.startsWith(u'\''))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

}  // namespace

QString commandLineUsage()
{
    // Translated here, under the context the macro marked it with.
    return QCoreApplication::translate("CommandLineHelp", kUsage);
}

QString commandLineHelp()
{
    QString out = commandLineUsage() + u'\n' +
                  QCoreApplication::translate(
                      "CommandLineHelp", "Settings (--set NAME=VALUE; the stored key it stands for in a --prefs file):") +
                  u'\n';
    // Negative field widths in arg left-justify. Each setting's name fills 24 columns and its form
    // 36, followed by the quoted stored key, with the meaning on an indented second line.
    for (const RunSetting &setting : runSettings())
        out += QStringLiteral("  %1 %2 \"%3\"\n      %4\n").arg(setting.name, -24).arg(runSettingForm(setting), -36)
                   .arg(setting.key, runSettingMeaning(setting));
    out += u'\n' + QCoreApplication::translate("CommandLineHelp", "Actions:") + u'\n';
    // This ActionList is built only to be read for its rows and switches.
    ActionParams params;
    const ActionList actions(params);
    const std::vector<ShortcutRow> rows = buildShortcutRows(actions, 0);
    // The captions' and the switches' columns as wide as their longest text (a
    // translated caption may be longer), so that the columns stay apart.
    int captionWidth = std::max(44, static_cast<int>(shortcutHeader(0).size()));
    // The keys column stays 18 wide whatever its texts. Only the captions (at least 44 or the
    // header's width) and the switches (at least 18) widen to their longest entry.
    int switchWidth = 18;
    for (const ShortcutRow &row : rows) {
        captionWidth = std::max(captionWidth, static_cast<int>(row.caption.size()));
        switchWidth = std::max(switchWidth, static_cast<int>(switchWithValue(actions, *row.action).size()));
    }
    // The header takes the same widths as the rows, so each title sits over its column.
    out += QStringLiteral("%1 %2 %3 %4\n").arg(shortcutHeader(0), -captionWidth).arg(shortcutHeader(1), -18)
               .arg(shortcutHeader(2), -switchWidth).arg(shortcutHeader(3));
    for (const ShortcutRow &row : rows)
        out += QStringLiteral("%1 %2 %3 %4\n").arg(row.caption, -captionWidth).arg(row.keys, -18)
                   .arg(switchWithValue(actions, *row.action), -switchWidth).arg(row.token);
    return out;
}

QByteArray manualPage()
{
    QStringList page;
    // The .TH line gives the page's name, section 1, an empty date, and the product name and
    // version as its source.
    page << QStringLiteral(".TH MORVIK 1 \"\" \"%1 %2\" \"User Commands\"").arg(kProductName, kProductVersion)
         << QStringLiteral(".SH NAME")
         << QStringLiteral("morvik \\- lists, plays and converts DV home videos by the recording date of every frame")
         << QStringLiteral(".SH SYNOPSIS") << QStringLiteral(".nf");
    // The synopsis sits between .nf and .fi, so fill is off and each usage form keeps its own
    // line.
    const QStringList synopsis = synopsisLines();
    for (const QString &line : synopsis)
        page << roffText(line);
    page << QStringLiteral(".fi") << QStringLiteral(".SH DESCRIPTION");
    // The paragraphs under the synopsis; a line that opens a new topic (an option, or a
    // sentence's first word after one that ended) starts a paragraph of its own.
    const QStringList lines = QString::fromLatin1(kUsage).split(u'\n').mid(synopsis.size());
    // The description starts right after the synopsis, at the blank line that ends it. That line
    // clears previous, so the first text line opens a .PP.
    QString previous;
    for (const QString &line : lines) {
        if (line.isEmpty()) {
            previous.clear();
            continue;
        }
        // Empty lines were skipped above, so front() always has a character.
        const bool opensTopic = line.startsWith(QStringLiteral("--")) || line.front().isUpper();
        // A paragraph starts only when a line opens a topic and the previous one ended a sentence.
        // "Schemas installed…" follows a line ending in "JSON" and stays in its paragraph, while
        // "Exit status:" after a line ending in "." starts one.
        if (previous.isEmpty() || (opensTopic && (previous.endsWith(u'.') || previous.endsWith(u')'))))
            page << QStringLiteral(".PP");
        page << roffText(line);
        previous = line;
    }
    page << QStringLiteral(".SH SETTINGS")
         << roffText(QStringLiteral("What --set NAME=VALUE gives a --batch or --info run, and the stored key it stands "
                                    "for in a --prefs file."));
    // Each setting is a tagged paragraph: its name in bold, "=", its value form in italic, then
    // its meaning and quoted stored key.
    for (const RunSetting &setting : runSettings())
        page << QStringLiteral(".TP") << QStringLiteral("\\fB%1\\fR=\\fI%2\\fR").arg(roffText(setting.name), roffText(runSettingForm(setting)))
             << roffText(setting.meaning + QStringLiteral(" (\"") + setting.key + QStringLiteral("\")."));
    page << QStringLiteral(".SH ACTIONS")
         << roffText(QStringLiteral("Every action of the window, with its keys, its switch on the command line and its "
                                    "token in scripts."));
    ActionParams params;
    const ActionList actions(params);
    // Each action lists only the ways it has (keys, switch, script token), joined by "; ". An
    // action with none is marked as the window's only.
    for (const ShortcutRow &row : buildShortcutRows(actions, 0)) {
        QStringList ways;
        if (!row.keys.isEmpty())
            ways << QStringLiteral("keys ") + roffText(row.keys);
        if (const QString switchText = switchWithValue(actions, *row.action); !switchText.isEmpty())
            ways << QStringLiteral("switch \\fB") + roffText(switchText) + QStringLiteral("\\fR");
        if (!row.token.isEmpty())
            ways << QStringLiteral("script \\fB") + roffText(row.token) + QStringLiteral("\\fR");
        page << QStringLiteral(".TP") << QStringLiteral("\\fB") + roffText(row.caption) + QStringLiteral("\\fR") << (ways.isEmpty() ? QStringLiteral("(the window only)") : ways.join(QStringLiteral("; ")));
    }
    page << QStringLiteral(".SH AUTHOR") << roffText(kCompanyName + QStringLiteral(", ") + kProductHomePage);
    // Joined with a final newline and returned as UTF-8 bytes.
    return (page.join(u'\n') + u'\n').toUtf8();
}
