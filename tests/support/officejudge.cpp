/*
 * Drives the outside judges of office output: LibreOffice converting headless, officecheck.py
 * under python3, and Poppler's pdftotext and pdfimages, along with a small reader for
 * LibreOffice's CSV. OfficeJudge::convert makes one soffice call per batch with the judge's own
 * profile. It collects the made files by matching base names in that batch's folder, and
 * convertEach keeps the first file of each source. Failures are recorded as non-fatal
 * expectations, so the helpers still return what they found.
 */
#include "support/officejudge.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace testsupport {

namespace {

// LibreOffice starts slowly, the more so on a loaded machine.
constexpr int kConversionTimeoutMs = 300000;

QString checkerPath()
{
    // MORVIK_TESTS_DIR is a compile-time macro joined to the literal, so the script is found in
    // the source tree wherever the tests run from.
    return QStringLiteral(MORVIK_TESTS_DIR "/support/officecheck.py");
}

}  // namespace

bool haveLibreOffice()
{
    return haveTool(QStringLiteral("soffice"));
}

QList<QStringList> OfficeJudge::convert(const QStringList &files, const QString &filter)
{
    // Each batch in a folder of its own: the made files are those found there.
    const QString out = output_.filePath(QString::number(++batch_));
    // batch_ starts at 0, so the first batch goes to folder 1; mkpath also makes any missing
    // parent.
    QDir().mkpath(out);
    // The profile folder is passed as a file URL built by QUrl, with the output folder after the
    // filter and the sources last.
    const QStringList args = QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile_.path()).toString(),
                                         QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                         QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), out} +
                             files;
    const ProcessResult run = testsupport::run(QStringLiteral("soffice"), args, kConversionTimeoutMs);
    const QString said = QString::fromUtf8(run.out + run.err);
    EXPECT_EQ(run.exitCode, 0) << "soffice " << qPrintable(args.join(u' ')) << "\n" << qPrintable(said);
    // An exit code of 0 alone is not taken as success while the printed output mentions Error.
    EXPECT_FALSE(said.contains(QStringLiteral("Error"))) << qPrintable(said);
    QList<QStringList> made;
    for (const QString &file : files) {
        const QString base = QFileInfo(file).completeBaseName();
        QStringList outputs;
        for (const QFileInfo &info : QDir(out).entryInfoList(QDir::Files, QDir::Name))
            if (info.completeBaseName() == base || info.fileName().startsWith(base + u'-'))
                outputs << info.filePath();
        EXPECT_FALSE(outputs.isEmpty()) << "LibreOffice made nothing of " << qPrintable(file) << " with " << qPrintable(filter)
                                        << "\n" << qPrintable(said);
        // A source that made nothing still adds an empty list, so made keeps one entry per source,
        // in the order of files.
        made << outputs;
    }
    return made;
}

QStringList OfficeJudge::convertEach(const QStringList &files, const QString &filter)
{
    QStringList first;
    for (const QStringList &outputs : convert(files, filter))
        first << outputs.value(0);
    return first;
}

QJsonDocument officeCheck(const QString &command, const QString &path, QString *problems)
{
    const ProcessResult run = testsupport::run(QStringLiteral("python3"), {checkerPath(), command, path});
    if (run.exitCode != 0) {
        const QString said = QString::fromUtf8(run.out + run.err);
        // When problems is given, a failing script is handed back as text instead of failing the
        // test, which is how ooxmlProblems reports it.
        if (problems)
            *problems = said;
        else
            ADD_FAILURE() << "officecheck.py " << qPrintable(command) << " " << qPrintable(path) << ":\n" << qPrintable(said);
        // An empty document on failure; on success the JSON comes from standard output alone, and
        // output that does not parse also gives an empty document.
        return {};
    }
    return QJsonDocument::fromJson(run.out);
}

QString ooxmlProblems(const QString &path)
{
    QString problems;
    // The JSON answer is dropped; only the printed problems matter, and they stay empty when the
    // script exits with 0.
    officeCheck(QStringLiteral("ooxml"), path, &problems);
    return problems;
}

QString pdfText(const QString &pdf, bool layout)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    // The output name - makes pdftotext write the text to standard output.
    args << pdf << QStringLiteral("-");
    const ProcessResult run = testsupport::run(QStringLiteral("pdftotext"), args);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    return QString::fromUtf8(run.out);
}

int pdfPictureCount(const QString &pdf)
{
    const ProcessResult run = testsupport::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // Two heading lines, then one line per picture.
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    // Six non-empty lines give 4 pictures; fewer than three lines, as when pdfimages fails, give 0
    // rather than a negative count.
    return std::max<int>(0, static_cast<int>(lines.size()) - 2);
}

QList<QStringList> readCsv(const QString &path)
{
    const QString text = QString::fromUtf8(readWholeFile(path));
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // quoted tracks whether the scan is inside a quoted field, where commas and newlines are kept
    // as text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, two quotes in a row give one quote character, so "a""b" reads as a"b,
            // while a single quote ends the quoting.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    // A last line without a newline is still added, while a file ending in a newline adds no empty
    // row.
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

}  // namespace testsupport
