// The result of every streaming call between filters (receive, end of stream,
// start and stop of streaming, a source's production step). A plain value.
#pragma once

#include <QString>

#include <utility>

enum class StreamStatus {
    Ok,
    // No more data: from a source's Produce, the source has ended; from Receive, the
    // receiver wants no more samples, and a source that gets it back may end early.
    End,
    // A stop or a seek is pending: stop delivering and return at once. Not an error.
    Interrupted,
    Error,
};

// How a run ended, as each filter hears it when the run stops.
enum class RunEnd {
    Complete,  // the end of every stream went through the graph
    // Stopped before its end (an abort): a writer keeps what it wrote, never over a
    // file that was there, under a name that says it is incomplete where needed.
    Stopped,
    // A filter failed (a source could not read what its file promised): a writer keeps
    // nothing, so that no output shorter than its source is left to be taken for whole.
    Failed,
};

class StreamResult {
public:
    static StreamResult ok() { return StreamResult(StreamStatus::Ok, {}); }
    static StreamResult end() { return StreamResult(StreamStatus::End, {}); }
    static StreamResult interrupted() { return StreamResult(StreamStatus::Interrupted, {}); }
    // The message is what the user is shown as the reason the run ended.
    static StreamResult error(QString message) { return StreamResult(StreamStatus::Error, std::move(message)); }

    StreamStatus status() const { return status_; }
    const QString &message() const { return message_; }
    bool isOk() const { return status_ == StreamStatus::Ok; }
    bool isError() const { return status_ == StreamStatus::Error; }

private:
    StreamResult(StreamStatus status, QString message) : status_(status), message_(std::move(message)) {}

    StreamStatus status_;
    QString message_;
};
