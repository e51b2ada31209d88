/*
 * Wraps an AtomicFile. Each line is appended as UTF-8 followed by CR LF, and the first failure is
 * kept in error_. close commits only when no failure occurred, so a failed or discarded writer
 * leaves the old file as it was.
 */
#include "scenes/scenefilewriter.h"

#include "base/fileio/atomicfile.h"

SceneFileWriter::SceneFileWriter(const QString &path) : path_(path)
{
    file_ = AtomicFile::create(path, &error_);
}

SceneFileWriter::~SceneFileWriter()
{
    SceneFileWriter::close();
}

void SceneFileWriter::writeLine(const QString &line)
{
    // After a failure or a close, lines are dropped, so the reported error stays the first one.
    if (!ok() || closed_)
        return;
    const QByteArray bytes = line.toUtf8() + "\r\n";
    if (!file_->append(std::span(reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()))))
        error_ = file_->error();
}

void SceneFileWriter::discard()
{
    // The temporary file goes with its writer, uncommitted.
    closed_ = true;
    file_.reset();
}

std::optional<QString> SceneFileWriter::close()
{
    if (!closed_) {
        closed_ = true;
        if (ok() && !file_->commit())
            error_ = file_->error();
        file_.reset();
    }
    return ok() ? std::nullopt : std::optional<QString>(error_);
}
