/*
 * Writes the byte stream arriving on the input into an AtomicFile, created under the destination
 * name on the first seek or write. startStreaming resets the state and refuses a missing name, a
 * folder, an existing file when overwriting is off, or the file a file source of the graph names.
 * receive turns each sample's start time into a seek and writes its bytes. stopStreaming commits,
 * keeps or discards the file by how the run ended. error_ sticks once set: open refuses, and later
 * writes and the stop report it.
 */
#include "media/stock/filewriter.h"

#include "base/fileio/atomicfile.h"
#include "media/graph/filtergraph.h"
#include "media/stock/filesource.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

FileWriter::FileWriter() : Filter(QStringLiteral("File writer")), input_(addInputPin(QStringLiteral("in"))) {}

FileWriter::~FileWriter() = default;

bool FileWriter::acceptInputType(const InputPin &, const MediaType &type) const
{
    return type.majorType == MajorType::Stream;
}

std::vector<MediaType> FileWriter::outputTypes(const OutputPin &) const
{
    return {};
}

StreamResult FileWriter::startStreaming()
{
    // Cleared before any check, so a refused start carries no file or error over from the previous
    // run.
    file_.reset();
    position_ = 0;
    error_.clear();
    // An unconnected writer has nothing to write, so it starts without checking the name.
    if (!input_.isConnected())
        return StreamResult::ok();
    if (fileName_.isEmpty())
        return StreamResult::error(QCoreApplication::translate("FileWriter", "The file writer has no file name."));
    const QFileInfo target(fileName_);
    if (target.isDir())
        return StreamResult::error(QCoreApplication::translate("FileWriter", "\"%1\" is a folder.").arg(fileName_));
    if (!overwrite_ && target.exists())
        return StreamResult::error(QCoreApplication::translate("FileWriter", "The file \"%1\" already exists.").arg(fileName_));
    // Replacing the file being read would lose it, the more so when the run is stopped.
    const QString canonical = target.canonicalFilePath();
    // canonicalFilePath is empty for a destination that does not exist yet, so the comparison is
    // skipped then; a source with no file gives an empty path and cannot match.
    for (const Filter *filter : filterGraph()->filters()) {
        const auto *source = dynamic_cast<const FileSourceFilter *>(filter);
        if (source && !canonical.isEmpty() && QFileInfo(source->fileName()).canonicalFilePath() == canonical)
            return StreamResult::error(QCoreApplication::translate("FileWriter",
                                                                   "\"%1\" is the file being read; it cannot be its own destination.").arg(fileName_));
    }
    return StreamResult::ok();
}

std::optional<QString> FileWriter::targetPathFedBy(const OutputPin &output)
{
    // None also when the peer's owner is some other kind of filter.
    const auto *writer = output.isConnected() ? dynamic_cast<const FileWriter *>(&output.peer()->owner()) : nullptr;
    return writer ? std::optional(writer->fileName_) : std::nullopt;
}

bool FileWriter::open()
{
    // The file is created once per run, on the first seek or write.
    if (file_)
        return true;
    // A recorded failure is not retried, so the first error stays the one reported.
    if (!error_.isEmpty())
        return false;
    file_ = AtomicFile::create(fileName_, &error_);
    return file_ != nullptr;
}

bool FileWriter::seek(uint64_t position)
{
    if (!open())
        return false;
    // Only moves position_; the next write fills any gap up to it.
    position_ = position;
    return true;
}

bool FileWriter::write(ByteSpan bytes)
{
    if (!open())
        return false;
    const uint64_t end = file_->position();
    // Example: with end 1000, a position of 1000 + kMaxGap + 1 is refused, while a gap of exactly
    // kMaxGap is filled with zeros.
    if (position_ > end && position_ - end > kMaxGap) {
        error_ = QCoreApplication::translate("FileWriter",
                                             "A write to \"%1\" would leave a gap of %2 bytes.").arg(fileName_).arg(position_ - end);
        return false;
    }
    bool ok = position_ <= end || file_->appendZeros(position_ - end);
    // What overlaps bytes already there is patched, the rest appended.
    const uint64_t overlap = std::min<uint64_t>(bytes.size(), std::max<uint64_t>(end, position_) - position_);
    if (ok && overlap > 0)
        ok = file_->patch(position_, bytes.first(overlap));
    if (ok && overlap < bytes.size())
        ok = file_->append(bytes.subspan(overlap));
    if (!ok) {
        error_ = file_->error();
        return false;
    }
    // Advances past the bytes, so a following sample without times lands right after this one.
    position_ += bytes.size();
    return true;
}

StreamResult FileWriter::receive(InputPin &, MediaSample &sample)
{
    // Checked before the cast to uint64_t, where a negative start would become a huge offset.
    if (sample.time() && sample.time()->start < 0)
        return StreamResult::error(QCoreApplication::translate("FileWriter", "A sample names a negative file offset."));
    // A sample with times seeks to its start first; one without writes at the current position_.
    if ((sample.time() && !seek(static_cast<uint64_t>(sample.time()->start))) || !write(sample.data()))
        return StreamResult::error(error_);
    return StreamResult::ok();
}

StreamResult FileWriter::stopStreaming(RunEnd end)
{
    // No file was opened: either nothing arrived, or open failed and left error_.
    if (!file_)
        return error_.isEmpty() ? StreamResult::ok() : StreamResult::error(error_);
    // Moved out, so file_ is empty after the stop whatever the outcome.
    std::unique_ptr<AtomicFile> file = std::move(file_);
    // A failed run leaves nothing: what it wrote would be taken for the whole output.
    if (end == RunEnd::Failed) {
        file->discard();
        return error_.isEmpty() ? StreamResult::ok() : StreamResult::error(error_);
    }
    const bool stoppedEarly = end == RunEnd::Stopped;
    // What a stopped run wrote is kept, but never in place of a file that was there.
    QString kept;
    // Committing is tried only when no error was recorded; for a stopped run, an empty result from
    // commitIncomplete is taken as failure.
    if (!error_.isEmpty() || file->failed()
        || (stoppedEarly ? (kept = file->commitIncomplete()).isEmpty() : !file->commit())) {
        const QString error = !error_.isEmpty() ? error_ : file->error();
        file->discard();
        return StreamResult::error(error);
    }
    // A stopped run kept under a name other than the destination is reported as an error naming
    // both paths.
    if (stoppedEarly && kept != fileName_)
        return StreamResult::error(keptIncompleteMessage(kept, fileName_));
    return StreamResult::ok();
}
