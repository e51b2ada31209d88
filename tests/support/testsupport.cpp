/*
 * Builds paths to the samples and to the build's programs, runs child programs to the end, reads
 * and writes whole files, and lowers the file-size limit for a scope. run and runIn differ only in
 * how they prepare the QProcess before handing it to runProcess, which gathers the exit code and
 * both outputs. makeDvVideo and folderWithALongVideo call morvik-mkdv through run, add its stderr
 * as a non-fatal test failure and return an empty string, so the caller can stop.
 */
#include "support/testsupport.h"

#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace testsupport {

QString samplesDir()
{
    return QDir::cleanPath(QStringLiteral(MORVIK_SAMPLES_DIR));
}

QString samplePath(const QString &name)
{
    const QString path = samplesDir() + QLatin1Char('/') + name;
    // An absent file gives an empty string, which REQUIRE_SAMPLE turns into a skipped test.
    return QFileInfo::exists(path) ? path : QString();
}

QString ourProgram(const QString &name)
{
    return QStringLiteral(MORVIK_BIN_DIR) + QLatin1Char('/') + name;
}

QString makeDvVideo(const QString &path, const QStringList &options)
{
    const ProcessResult made = run(ourProgram(QStringLiteral("morvik-mkdv")), QStringList{QStringLiteral("--out"), path} + options);
    if (made.exitCode != 0) {
        ADD_FAILURE() << "morvik-mkdv: " << made.err.constData();
        return {};
    }
    return path;
}

QString folderWithALongVideo(const QTemporaryDir &dir)
{
    const QString videos = dir.filePath(QStringLiteral("videos"));
    if (!QDir().mkpath(videos)) {
        ADD_FAILURE() << "cannot make " << videos.toStdString();
        return {};
    }
    const ProcessResult made = run(ourProgram(QStringLiteral("morvik-mkdv")),
                                   {"--out", videos + "/long.avi", "--recording", "2021-06-05 14:30:00,00:10:00:00,3000"});
    if (made.exitCode != 0) {
        ADD_FAILURE() << "morvik-mkdv: " << made.err.constData();
        return {};
    }
    return videos;
}

namespace {

ProcessResult runProcess(QProcess &process, const QString &program, const QStringList &args, int timeoutMs)
{
    ProcessResult result;
    process.start(program, args);
    // If the program does not start within 10 s, the result keeps started false, exitCode -1 and
    // empty outputs.
    if (!process.waitForStarted(10000))
        return result;
    result.started = true;
    // Closing stdin lets a child that reads it see end-of-file instead of waiting until the
    // timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        // A child that outlives timeoutMs is killed and waited for; its exit is then a crash, so
        // exitCode below becomes -1.
        process.kill();
        process.waitForFinished();
    }
    // A crash gives -1, so a killed child never passes as having exited with 0.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

}  // namespace

ProcessResult run(const QString &program, const QStringList &args, int timeoutMs,
                  const std::function<void()> &inChild)
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    return runProcess(process, program, args, timeoutMs);
}

ProcessResult runIn(const QProcessEnvironment &environment, const QString &program, const QStringList &args,
                    int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    return runProcess(process, program, args, timeoutMs);
}

bool haveTool(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as failure, as does a file that cannot be opened.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

ScopedFileSizeLimit::ScopedFileSizeLimit(uint64_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &saved_);
    // SIGXFSZ is ignored, so a write past the limit fails with EFBIG instead of ending the test
    // process; only the soft limit is lowered.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    // The limit comes back before the handler, so the small limit and the default SIGXFSZ action,
    // which ends the process, are never in force together.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace testsupport
