/*
 * A line-oriented text writer over an atomic file: lines are appended as UTF-8 ending in CRLF, and
 * the file replaces its target only on Close.
 */
#include "scenes/writefile.h"

#include "base/fileio/atomicfile.h"

TwriteFile::TwriteFile(const QString &path) : path_(path)
{
    file_ = AtomicFile::Create(path, &error_);
}

TwriteFile::~TwriteFile()
{
    TwriteFile::Close();
}

void TwriteFile::WriteLine(const QString &line)
{
    if (!ok() || closed_)
        return;
    const QByteArray bytes = line.toUtf8() + "\r\n";
    if (!file_->Append(std::span(reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()))))
        error_ = file_->Error();
}

std::optional<QString> TwriteFile::Close()
{
    if (!closed_) {
        closed_ = true;
        // No commit after an earlier error, so the old file stays; the stored error answers every
        // later call.
        if (ok() && !file_->Commit())
            error_ = file_->Error();
        file_.reset();
    }
    return ok() ? std::nullopt : std::optional<QString>(error_);
}
