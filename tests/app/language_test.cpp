// The program in the desktop's language: what it says to a person (--help, the faults of a
// command line, the messages of a run) is translated; what it writes for programs and keeps
// in files (the reports, scene files, the catalogue, the manual page) is the same in every
// language; the subtitles' dates name their month in it, as the inlay does.
#include "support/testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::ourProgram;

namespace {

testsupport::ProcessResult morvikIn(const QString &language, const QStringList &args, bool withDisplay = true)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), language);
    if (!withDisplay)
        for (const char *display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(display));
    return testsupport::runIn(environment, ourProgram(QStringLiteral("morvik")), args, 60000);
}

}  // namespace

TEST(Language, HelpAndTheFaultsOfACommandLineAreInTheDesktopsLanguage)
{
    const struct {
        const char *language;
        const char *helpStart;
        const char *unknownOption;
        const char *noDisplay;
    } cases[] = {
        {"en", "usage: morvik", "--frobnicate is no option of morvik", "the window needs a display"},
        {"fr", "utilisation : morvik", "--frobnicate n'est pas une option de morvik", "la fenêtre a besoin d'un affichage"},
        {"de", "Aufruf: morvik", "--frobnicate ist keine Option von morvik", "Das Fenster benötigt eine Anzeige"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        const QString language = QLatin1String(c.language);
        const auto help = morvikIn(language, {"--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith(c.helpStart)) << help.out.left(200).constData();
        const auto unknown = morvikIn(language, {"--frobnicate"}, false);
        EXPECT_EQ(unknown.exitCode, 2);
        EXPECT_TRUE(unknown.err.contains(c.unknownOption)) << unknown.err.constData();
        const auto noDisplay = morvikIn(language, {}, false);
        EXPECT_EQ(noDisplay.exitCode, 1);
        EXPECT_TRUE(noDisplay.err.contains(c.noDisplay)) << noDisplay.err.constData();
    }
}

TEST(Language, WhatIsWrittenForProgramsAndKeptInFilesIsTheSameInEveryLanguage)
{
    QTemporaryDir dir;
    const QString recorded = testsupport::makeDvVideo(dir.filePath(QStringLiteral("tape.avi")),
                                                      {"--recording", "2021-06-05 14:30:00,00:10:00:00,20",
                                                       "--recording", "2021-06-06 09:00:00,00:12:00:00,20"});
    ASSERT_FALSE(recorded.isEmpty());
    // Each language's run on a copy of its own, in a folder of the same name's length.
    QMap<QString, QMap<QString, QByteArray>> written;
    for (const char *language : {"en", "fr", "de"}) {
        SCOPED_TRACE(language);
        const QString lang = QLatin1String(language);
        const QString folder = dir.filePath(lang);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString video = folder + QStringLiteral("/tape.avi");
        ASSERT_TRUE(QFile::copy(recorded, video));
        QFile copy(video);
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.setFileTime(QDateTime(QDate(2021, 6, 7), QTime(12, 0)), QFileDevice::FileModificationTime));
        copy.close();
        QMap<QString, QByteArray> &outputs = written[lang];
        for (const QStringList &report : {QStringList{"--info", "--json"}, QStringList{"--info"},
                                          QStringList{"--frames", "--csv"}, QStringList{"--frames"},
                                          QStringList{"--recordings", "--json"}, QStringList{"--recordings"},
                                          QStringList{"--health", "--json"}, QStringList{"--health"},
                                          QStringList{"--riff"}}) {
            const auto run = morvikIn(lang, report + QStringList{video});
            EXPECT_EQ(run.exitCode, 0) << report.join(u' ').toStdString() << run.err.constData();
            // Less the moment of the RIFF report, which no two runs share.
            outputs[report.join(u' ')] = QString::fromUtf8(run.out)
                                             .remove(QRegularExpression(QStringLiteral("analysed on [^\\n]*")))
                                             .toUtf8();
        }
        outputs[QStringLiteral("--manual-page")] = morvikIn(lang, {"--manual-page"}).out;
        const auto batch = morvikIn(lang, {"--batch", "/o=" + video, "/cd", "/sr", "/cat"});
        EXPECT_EQ(batch.exitCode, 0) << batch.err.constData();
        for (const QString &name : QDir(folder).entryList(QDir::Files)) {
            if (name != QLatin1String("tape.avi"))
                outputs[name] = testsupport::readWholeFile(folder + u'/' + name);
        }
    }
    ASSERT_GE(written[QStringLiteral("en")].size(), 13) << "a scene file, subtitles and a catalogue besides the reports";
    // The dates shown to a person (the subtitles, the lists' texts) name their month in the
    // language, as the inlay does; the rest is the same.
    const QMap<QString, const char *> june = {{QStringLiteral("en"), " Jun 2021"}, {QStringLiteral("fr"), " juin 2021"},
                                              {QStringLiteral("de"), " Juni 2021"}};
    for (auto language = june.cbegin(); language != june.cend(); ++language) {
        QMap<QString, QByteArray> &outputs = written[language.key()];
        EXPECT_TRUE(outputs[QStringLiteral("tape.srt")].contains(language.value())) << language.key().toStdString();
        for (QByteArray &output : outputs)
            output.replace(language.value(), " June 2021");
    }
    for (const char *language : {"fr", "de"}) {
        SCOPED_TRACE(language);
        const QMap<QString, QByteArray> &outputs = written[QLatin1String(language)];
        EXPECT_EQ(outputs.keys(), written[QStringLiteral("en")].keys());
        for (auto english = written[QStringLiteral("en")].cbegin(); english != written[QStringLiteral("en")].cend(); ++english) {
            QByteArray theirs = outputs.value(english.key());
            // The reports and the scene file name the video, whose folder is the language's.
            const QString folder = QStringLiteral("/%1/").arg(QLatin1String(language));
            theirs.replace(folder.toUtf8(), "/en/");
            theirs.replace(QByteArray(reinterpret_cast<const char *>(folder.utf16()), folder.size() * 2),
                           QByteArray(reinterpret_cast<const char *>(u"/en/"), 8));
            EXPECT_TRUE(theirs == english.value()) << english.key().toStdString() << " differs:\n"
                                                   << theirs.left(600).constData() << "\nin English:\n"
                                                   << english.value().left(600).constData();
        }
    }
}
