/*
 * Runs reportcheck.py under the system Python to judge reports. validate reads JSON lines on
 * standard input against one schema file. samefacts is given the program, the schema folder and
 * the files. Both share problemsOf, which waits for the script and turns a failed run into text,
 * so an empty answer only comes from a run that exited normally with 0.
 */
#include "support/reportschema.h"

#include "support/testsupport.h"

#include <QProcess>

namespace testsupport {

namespace {

const QString kScript = QStringLiteral(MORVIK_TESTS_DIR "/support/reportcheck.py");

QString problemsOf(QProcess &check)
{
    // Waits up to two minutes; a check still running then is reported as a problem instead of
    // holding up the test.
    if (!check.waitForFinished(120000))
        return QStringLiteral("the check did not end");
    const QString said = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError()).trimmed();
    if (check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0)
        return said.isEmpty() ? QStringLiteral("the check failed with status %1").arg(check.exitCode()) : said;
    return {};
}

}  // namespace

QString reportSchemaDir()
{
    return QStringLiteral(MORVIK_TESTS_DIR "/../src/app/schemas");
}

QString reportSchemaProblems(const QString &report, const QByteArray &jsonLines)
{
    QProcess check;
    check.start(QString::fromLatin1(kSystemPython),
                {kScript, QStringLiteral("validate"), reportSchemaDir() + u'/' + report + QStringLiteral(".schema.json")});
    if (!check.waitForStarted())
        return QStringLiteral("%1 cannot be started: %2").arg(QString::fromLatin1(kSystemPython), check.errorString());
    check.write(jsonLines);
    // Closing standard input after the write marks the end of the JSON lines for the script.
    check.closeWriteChannel();
    return problemsOf(check);
}

QString reportFactsProblems(const QStringList &files)
{
    QProcess check;
    check.start(QString::fromLatin1(kSystemPython),
                QStringList{kScript, QStringLiteral("samefacts"), ourProgram(QStringLiteral("morvik")), reportSchemaDir()} + files);
    if (!check.waitForStarted())
        return QStringLiteral("%1 cannot be started: %2").arg(QString::fromLatin1(kSystemPython), check.errorString());
    // samefacts takes everything from its arguments, so standard input is closed at once.
    check.closeWriteChannel();
    return problemsOf(check);
}

}  // namespace testsupport
