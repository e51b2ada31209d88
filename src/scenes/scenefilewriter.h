// A text file written line by line, each line ended by CR LF, in UTF-8 without a
// byte-order mark. It goes to a temporary file (base/fileio/atomicfile.h) that replaces
// the file of that path on Close, or when the writer is destroyed, also when its
// producer stopped early; a failure leaves the old file as it was, and Close says
// why. Discard drops what was written. One thread writes with it.
#pragma once

#include <QString>

#include <memory>
#include <optional>

class AtomicFile;

class SceneFileWriter {
public:
    explicit SceneFileWriter(const QString &path);
    SceneFileWriter(const SceneFileWriter &) = delete;
    SceneFileWriter &operator=(const SceneFileWriter &) = delete;
    virtual ~SceneFileWriter();

    void writeLine(const QString &line);

    // Puts the lines written in place of the file; the reason when they could not
    // be, the file then being as it was. Later calls give the same answer.
    virtual std::optional<QString> close();
    // Removes what was written, the file of that path staying as it was: for a producer
    // that failed, whose lines would be short of what it was meant to write.
    void discard();

    const QString &path() const { return path_; }
    // False once the file could not be created or a write failed.
    bool ok() const { return error_.isEmpty(); }

private:
    std::unique_ptr<AtomicFile> file_;
    QString path_;
    QString error_;
    bool closed_ = false;
};
