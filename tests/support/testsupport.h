// Helpers for tests: real samples, peer tools (ffprobe, mediainfo, exiftool, ffmpeg),
// our own programs and temporary folders.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace testsupport {

// The folder of real DV samples beside the checkout.
QString samplesDir();
// Full path of a sample, or empty when the samples folder or the file is absent.
QString samplePath(const QString &name);

// Path of one of our programs in the build's bin folder.
QString ourProgram(const QString &name);

// A DV AVI that morvik-mkdv writes at path with these options (type, system, recordings).
// The path, or empty (with the generator's message added as a test failure) when it
// could not be made.
QString makeDvVideo(const QString &path, const QStringList &options);

// Makes the folder "videos" in dir holding long.avi, one recording of 3000 frames: long enough
// that a run on it is still at work when a test interrupts it. The folder's path, or empty
// (with the generator's message added as a test failure) when it could not be made.
QString folderWithALongVideo(const QTemporaryDir &dir);

struct ProcessResult {
    bool started = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program with arguments (no shell), waiting at most timeoutMs; inChild, when
// given, runs in the child before the program starts (support/childsetup.h).
ProcessResult run(const QString &program, const QStringList &args, int timeoutMs = 120000,
                  const std::function<void()> &inChild = {});
// The same in the environment given.
ProcessResult runIn(const QProcessEnvironment &environment, const QString &program, const QStringList &args,
                    int timeoutMs = 120000);
bool haveTool(const QString &program);

QByteArray readWholeFile(const QString &path);
bool writeWholeFile(const QString &path, const QByteArray &bytes);

// Lowers the size a file of this process may reach (a stand-in for a full disk:
// writes past it fail with EFBIG, SIGXFSZ ignored) until destroyed.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(uint64_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace testsupport

// Skips the test, saying so plainly, when a real sample is not there.
#define REQUIRE_SAMPLE(var, name)                                                        \
    const QString var = testsupport::samplePath(name);                                   \
    if (var.isEmpty())                                                                   \
        GTEST_SKIP() << "real sample " << qPrintable(QString(name)) << " is absent from " \
                     << qPrintable(testsupport::samplesDir())

// The peer tools are installed by the project's script; their absence is a failure.
#define REQUIRE_TOOL(name) ASSERT_TRUE(testsupport::haveTool(name)) << name << " is not installed"
