// The shells' completion as a user meets it: bash sources what `morvik --completion bash`
// writes and completes a partial word as the Tab key would; zsh loads its function.
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::ourProgram;

// What bash offers for the words typed, the last one partial, run in `folder`.
QStringList bashCompletes(const QString &script, const QStringList &words, const QString &folder)
{
    QStringList quoted;
    for (const QString &word : words)
        quoted << u'\'' + word + u'\'';
    const QString command = QStringLiteral("cd '%1' && source '%2' && COMP_WORDS=(morvik %3) && "
                                           "COMP_CWORD=%4 && _morvik && printf '%s\\n' \"${COMPREPLY[@]}\"")
                                .arg(folder, script, quoted.join(u' '))
                                .arg(words.size());
    const auto completed = testsupport::run(QStringLiteral("bash"), {"--norc", "-c", command});
    EXPECT_EQ(completed.exitCode, 0) << completed.err.constData();
    return QString::fromUtf8(completed.out).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST(ShellCompletion, BashCompletesOptionsSwitchesAndTheFilesTheWindowOpens)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("morvik.bash"));
    const auto written = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--completion", "bash"});
    ASSERT_EQ(written.exitCode, 0) << written.err.constData();
    ASSERT_TRUE(testsupport::writeWholeFile(script, written.out));
    const QString folder = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Holidays")));
    for (const char *name : {"Holiday.avi", "HOLIDAY2.AVI", "Holiday notes.odt", "Holiday.dv"})
        ASSERT_TRUE(testsupport::writeWholeFile(folder + u'/' + QString::fromLatin1(name), "x"));

    struct Case {
        QStringList words;
        QStringList offered;
    };
    const Case kCases[] = {
        {{"--in"}, {"--info"}},
        {{"--batch", "--y"}, {"--yes"}},
        // The preferences of one run: the options, then a setting's name with its "=".
        {{"--batch", "--se"}, {"--set"}},
        {{"--batch", "--pr"}, {"--prefs"}},
        {{"--batch", "--set", "share.q"}, {"share.quality="}},
        {{"--batch", "--set", "rename."}, {"rename.template=", "rename.date_format=", "rename.datecode_format=",
                                           "rename.timecode_format="}},
        // A switch keeps the prefix typed; one that takes a value comes with its "=".
        {{"/sh"}, {"/sh", "/share", "/share=mkv", "/share=mp4"}},
        {{"/rec"}, {"/rec", "/rec=mkv", "/rec=mp4"}},
        {{"--batch", "--set", "split."}, {"split.name_template=", "split.date_format=", "split.by_scn="}},
        {{"--batch", "+l"}, {"+l=", "+lb"}},
        {{"/td"}, {"/td="}},
        // Videos, lists and folders, not the other files; an extension in capitals too.
        {{"Hol"}, {"Holiday.avi", "Holiday.dv", "Holidays"}},
        {{"--batch", "HOL"}, {"HOLIDAY2.AVI"}},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(qPrintable(c.words.join(u' ')));
        QStringList offered = bashCompletes(script, c.words, folder);
        offered.sort();
        QStringList expected = c.offered;
        expected.sort();
        EXPECT_EQ(offered, expected) << qPrintable(offered.join(u' '));
    }
}

TEST(ShellCompletion, ZshLoadsItsFunction)
{
    if (!testsupport::haveTool(QStringLiteral("zsh")))
        GTEST_SKIP() << "zsh is not installed: its completion is not tried";
    const auto written = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--completion", "zsh"});
    ASSERT_EQ(written.exitCode, 0) << written.err.constData();
    QTemporaryDir dir;
    ASSERT_TRUE(testsupport::writeWholeFile(dir.filePath(QStringLiteral("_morvik")), written.out));
    const auto loaded = testsupport::run(QStringLiteral("zsh"), {"-fc", "fpath=(" + dir.path() + " $fpath); autoload -Uz compinit "
                                                                 "&& compinit -u && autoload -Uz _morvik && whence -w _morvik"});
    EXPECT_EQ(loaded.exitCode, 0) << loaded.err.constData();
    EXPECT_TRUE(loaded.out.contains("_morvik: function")) << loaded.out.constData();
}
