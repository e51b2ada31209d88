#include "shell/watchedprogram.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr size_t kKeptErrorBytes = 4096;

// Closes the descriptors it holds when it goes.
struct Descriptors {
    int pidfd = -1;
    int errors = -1;
    ~Descriptors()
    {
        if (pidfd >= 0)
            ::close(pidfd);
        if (errors >= 0)
            ::close(errors);
    }
};

QString firstLine(const std::vector<char> &bytes)
{
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (const QString &line : text.split(u'\n'))
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return {};
}

QString endingOf(int status, const std::vector<char> &errors)
{
    QString how = WIFSIGNALED(status) ? QCoreApplication::translate("WatchedProgram", "killed by the signal %1 (%2)")
                                            .arg(WTERMSIG(status))
                                            .arg(QString::fromLocal8Bit(::strsignal(WTERMSIG(status))))
                                      : QCoreApplication::translate("WatchedProgram", "exit status %1")
                                            .arg(WEXITSTATUS(status));
    // The ending, then the first line the program wrote on its error output.
    if (const QString line = firstLine(errors); !line.isEmpty())
        how = QCoreApplication::translate("WatchedProgram", "%1: %2").arg(how, line);
    return how;
}

// Passes what the program writes on its error output to this one's, keeping the
// beginning; false at its end.
bool forwardErrors(int fd, std::vector<char> &kept)
{
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0)
        return errno == EINTR || errno == EAGAIN;
    if (got == 0)
        return false;
    const size_t room = kKeptErrorBytes - std::min(kept.size(), kKeptErrorBytes);
    kept.insert(kept.end(), buffer, buffer + std::min<size_t>(room, static_cast<size_t>(got)));
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, buffer, static_cast<size_t>(got));
    return true;
}

// Until the program ends and its error output closes: both are told by poll(), the
// ending through the process's descriptor. An ending before the deadline that is a
// failure is told.
void watch(pid_t pid, std::unique_ptr<Descriptors> fds, EarlyFailure onEarlyFailure)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kEarlyFailureMilliseconds);
    std::vector<char> errors;
    bool running = true;
    bool errorsOpen = true;
    while (running || errorsOpen) {
        pollfd watched[2] = {{running ? fds->pidfd : -1, POLLIN, 0}, {errorsOpen ? fds->errors : -1, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0 && errno != EINTR)
            break;
        if (errorsOpen && (watched[1].revents & (POLLIN | POLLHUP | POLLERR)))
            errorsOpen = forwardErrors(fds->errors, errors);
        if (running && (watched[0].revents & POLLIN)) {
            running = false;
            int status = 0;
            if (::waitpid(pid, &status, 0) != pid)
                break;
            const bool failed = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
            if (failed && Clock::now() < deadline && onEarlyFailure) {
                // What it wrote before it ended is there to read now, unless a process it
                // left behind still holds the output open.
                pollfd rest{fds->errors, POLLIN, 0};
                while (errorsOpen && ::poll(&rest, 1, 0) > 0)
                    errorsOpen = forwardErrors(fds->errors, errors);
                onEarlyFailure(endingOf(status, errors));
            }
        }
    }
}

}  // namespace

std::optional<QString> startWatchedProgram(const QString &programFile, const QStringList &arguments,
                                           const EarlyFailure &onEarlyFailure)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        const QString reason = QString::fromLocal8Bit(::strerror(errno));
        return QCoreApplication::translate("WatchedProgram", "The program %1 could not be started: %2")
            .arg(programFile, reason);
    }
    auto fds = std::make_unique<Descriptors>();
    fds->errors = pipe[0];

    std::vector<QByteArray> words{QFile::encodeName(programFile)};
    for (const QString &argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session, so that an interrupt typed to this program does not reach it; the
    // signals this program blocks or ignores (a write past the size limit) are its own again.
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipe[1]);
    if (spawned != 0)
        return QCoreApplication::translate("WatchedProgram", "The program %1 could not be started: %2")
            .arg(programFile, QString::fromLocal8Bit(::strerror(spawned)));

    fds->pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fds->pidfd < 0) {
        // A kernel without process descriptors: the program runs unwatched, and a
        // thread of its own reaps it.
        std::thread([pid, fds = std::move(fds)] {
            std::vector<char> errors;
            while (forwardErrors(fds->errors, errors)) {
            }
            ::waitpid(pid, nullptr, 0);
        }).detach();
        return std::nullopt;
    }
    std::thread(watch, pid, std::move(fds), onEarlyFailure).detach();
    return std::nullopt;
}
