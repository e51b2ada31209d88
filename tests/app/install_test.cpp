// What a desktop gets when the program is installed: the program, a desktop entry
// that file managers offer for DV and AVI files, the icon, the thumbnailer, the shells'
// completion and the entry software centres list, in their places.
#include "support/reportschema.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The four tests here each build their own install or package, so they can run in any order and
// none depends on another's files.
TEST(Install, PutsTheProgramItsDesktopEntryAndItsIconInTheirFreedesktopPlaces)
{
    REQUIRE_TOOL("desktop-file-validate");
    // QTemporaryDir deletes the prefix and everything in it when the test ends, so every run
    // installs into an empty tree.
    QTemporaryDir prefix;
    // Only the program component is installed under the chosen prefix, so every path checked below
    // is relative to prefix.path().
    const auto installed = testsupport::run(QStringLiteral("cmake"), {"--install", QStringLiteral(MORVIK_BUILD_DIR),
                                                                      "--prefix", prefix.path(), "--component", "program"});
    // Stopping here keeps a failed install from showing up as a list of missing files.
    ASSERT_EQ(installed.exitCode, 0) << installed.err.constData();
    EXPECT_TRUE(QFileInfo(prefix.filePath("bin/morvik")).isExecutable());
    EXPECT_TRUE(QFile::exists(prefix.filePath("share/icons/hicolor/scalable/apps/morvik.svg")));
    const QString entry = prefix.filePath("share/applications/morvik.desktop");
    ASSERT_TRUE(QFile::exists(entry));

    const auto validated = testsupport::run(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(validated.exitCode, 0) << validated.out.constData() << validated.err.constData();
    // A zero status still lets desktop-file-validate's hints through; an empty standard output
    // means it printed none.
    EXPECT_TRUE(validated.out.isEmpty()) << "no hint either: " << validated.out.constData();

    QMap<QString, QString> keys;
    // Each line is cut at its first '='. Lines with no '=', or with '=' in the first column, such
    // as a "[Desktop Entry]" header or a blank line, are skipped. A repeated key keeps its last
    // value, and "Exec=morvik %F" becomes key "Exec" with value "morvik %F".
    for (const QByteArray &line : testsupport::readWholeFile(entry).split('\n'))
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            keys.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    EXPECT_EQ(keys.value("Exec"), QStringLiteral("morvik %F"));
    EXPECT_EQ(keys.value("Icon"), QStringLiteral("morvik"));
    // SkipEmptyParts drops the empty piece after the trailing ';', so "AudioVideo;Video;" gives
    // exactly two categories.
    const QStringList categories = keys.value("Categories").split(u';', Qt::SkipEmptyParts);
    EXPECT_TRUE(categories.contains("AudioVideo") && categories.contains("Video"));
    const QString mime = keys.value("MimeType");
    // Each type is found by substring search, so the list's order and any extra types don't
    // matter.
    for (const char *type : {"video/x-msvideo", "video/avi", "video/msvideo", "video/x-dv", "video/quicktime", "video/x-matroska"})
        EXPECT_TRUE(mime.contains(QString::fromLatin1(type))) << type;
}

// Software centres list the program from its AppStream entry, which names the desktop
// entry it launches and the file types it opens.
TEST(Install, GivesSoftwareCentersAnEntryTheirValidatorAccepts)
{
    // A missing validator skips the test instead of failing it.
    if (!testsupport::haveTool(QStringLiteral("appstreamcli")))
        GTEST_SKIP() << "appstreamcli (Debian's appstream package) is not installed: the entry is not validated";
    QTemporaryDir prefix;
    const auto installed = testsupport::run(QStringLiteral("cmake"), {"--install", QStringLiteral(MORVIK_BUILD_DIR),
                                                                      "--prefix", prefix.path(), "--component", "program"});
    ASSERT_EQ(installed.exitCode, 0) << installed.err.constData();
    // These three files are only checked for existence, not for content.
    for (const char *path : {"share/thumbnailers/morvik.thumbnailer", "share/bash-completion/completions/morvik",
                             "share/zsh/vendor-completions/_morvik"})
        EXPECT_TRUE(QFile::exists(prefix.filePath(QString::fromLatin1(path)))) << path;
    const QString entry = prefix.filePath("share/metainfo/com.quenlor.morvik.metainfo.xml");
    ASSERT_TRUE(QFile::exists(entry));
    // --no-net keeps the validator from fetching anything, and --pedantic makes it report its
    // finest-grained issues as well.
    const auto validated = testsupport::run(QStringLiteral("appstreamcli"), {"validate", "--pedantic", "--no-net", entry});
    EXPECT_EQ(validated.exitCode, 0) << validated.out.constData() << validated.err.constData();
    // Warnings are caught from the printed "W: " and "E: " prefixes, not from the exit status
    // alone.
    EXPECT_FALSE(validated.out.contains("W: ") || validated.out.contains("E: ")) << validated.out.constData();
    const QByteArray text = testsupport::readWholeFile(entry);
    // A plain byte search, so the quoting and spacing must match the installed XML exactly.
    EXPECT_TRUE(text.contains("<launchable type=\"desktop-id\">morvik.desktop</launchable>"));
    EXPECT_TRUE(text.contains("<mediatype>video/x-dv</mediatype>"));
}

// The Debian package passes Debian's checker without an error or a warning: its
// machine-readable copyright, its changelog and the manual page written from --help's
// tables are there, and the manual page reads as the help does.
TEST(Install, ThePackagePassesThePackageChecker)
{
    if (!testsupport::haveTool(QStringLiteral("lintian")))
        GTEST_SKIP() << "lintian is not installed (scripts/install-deps.sh installs it): the package is not checked";
    QTemporaryDir out;
    const auto packed = testsupport::run(QStringLiteral("cpack"), {"-G", "DEB", "-B", out.path(), "--config",
                                                                   QStringLiteral(MORVIK_BUILD_DIR "/CPackConfig.cmake")},
                                         300000);
    ASSERT_EQ(packed.exitCode, 0) << packed.out.constData() << packed.err.constData();
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("morvik_*.deb")});
    // Exactly one package must match the pattern, so lintian checks one definite file.
    ASSERT_EQ(debs.size(), 1);
    const QString deb = out.filePath(debs.first());
    // A display limit of 0 lifts lintian's cap on repeated tags, so every occurrence is listed.
    const auto checked = testsupport::run(QStringLiteral("lintian"), {"--tag-display-limit", "0", deb}, 300000);
    EXPECT_EQ(checked.exitCode, 0) << checked.out.constData() << checked.err.constData();
    EXPECT_FALSE(checked.out.contains("E: ") || checked.out.contains("W: ")) << checked.out.constData();

    // The manual page is read straight out of the package without installing it. dpkg-deb streams
    // the data tar, tar writes the single member to stdout, and zcat and man -l - render it.
    // MANWIDTH=200 keeps long usage lines from wrapping, so the phrases below are found whole. The
    // package path travels as $1, with "sh" as $0, instead of being spliced into the script text.
    const auto manual = testsupport::run(QStringLiteral("sh"), {"-c", "dpkg-deb --fsys-tarfile \"$1\" | tar -xO ./usr/share/man/man1/morvik.1.gz "
                                                                     "| zcat | MANWIDTH=200 man -l - 2>&1", "sh", deb});
    // A pipeline's status is that of its last command, man.
    ASSERT_EQ(manual.exitCode, 0) << manual.out.constData();
    const QString page = QString::fromUtf8(manual.out);
    // Every action and setting --help lists is in it.
    const QString help = QString::fromUtf8(testsupport::run(testsupport::ourProgram(QStringLiteral("morvik")), {"--help"}).out);
    for (const QString &name : {QStringLiteral("Export the catalogue"), QStringLiteral("Split in recordings"),
                                QStringLiteral("catalogue.format"), QStringLiteral("/cat[=csv|ods|xlsx|odt|docx]"),
                                QStringLiteral("morvik --recordings [--json | --csv]")}) {
        EXPECT_TRUE(help.contains(name)) << name.toStdString();
        // Each phrase is checked against --help as well, so a phrase that both outputs dropped
        // fails instead of passing.
        EXPECT_TRUE(page.contains(name)) << name.toStdString();
    }
}

// The schema of each JSON report lies where the README says, and is itself a schema
// Debian's python3-jsonschema accepts.
TEST(Install, PutsTheReportsSchemasInTheProgramsDataFolder)
{
    QTemporaryDir prefix;
    const auto installed = testsupport::run(QStringLiteral("cmake"), {"--install", QStringLiteral(MORVIK_BUILD_DIR),
                                                                      "--prefix", prefix.path(), "--component", "program"});
    ASSERT_EQ(installed.exitCode, 0) << installed.err.constData();
    // The README is located relative to the tests directory, one level up.
    const QString readme = QString::fromUtf8(testsupport::readWholeFile(QStringLiteral(MORVIK_TESTS_DIR "/../README.md")));
    for (const char *report : {"info", "frames", "recordings", "health"}) {
        const QString schema = QStringLiteral("share/morvik/schemas/%1.schema.json").arg(QLatin1String(report));
        SCOPED_TRACE(schema.toStdString());
        // A missing schema ends the whole test here, with the trace naming which one.
        ASSERT_TRUE(QFile::exists(prefix.filePath(schema)));
        EXPECT_TRUE(readme.contains(QStringLiteral("%1.schema.json").arg(QLatin1String(report))));
        // check_schema raises an exception when the file is not a valid draft 2020-12 schema, and
        // the uncaught exception makes the interpreter exit non-zero.
        const auto checked = testsupport::run(QString::fromLatin1(testsupport::kSystemPython),
                                              {"-c", "import json, sys, jsonschema; "
                                                     "jsonschema.Draft202012Validator.check_schema(json.load(open(sys.argv[1])))",
                                               prefix.filePath(schema)});
        EXPECT_EQ(checked.exitCode, 0) << checked.err.constData();
    }
}
