/*
 * Builds a media graph out of caller-owned filters and runs it on one streaming thread. The
 * controlling thread adds filters and links pins while no thread exists; the graph may insert
 * converter filters made by registered factories. Run or Pause starts the streaming thread. That
 * thread starts the filters downstream first, then has each source produce in rounds until every
 * stream ends. Stop and seek reach the thread only as queued commands, which set `interrupt_` so
 * that blocked waits return. Shared state lives under `mutex_` and `changed_`, and completion and
 * pause are posted back to the graph's thread as signals.
 */
#include "media/graph/filtergraph.h"

#include <QMetaObject>

#include <algorithm>
#include <chrono>

namespace {

// Render goes at most this many converters deep.
constexpr int kMaxRenderDepth = 3;

// Linear search; used for small lists such as the ended sources and the stream order.
template <typename T>
bool contains(const std::vector<T> &items, const T &item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

// A filter's position: its last sample's time; duration and seeking are the graph's.
class FilterGraph::FilterPosition final : public MediaSeeking {
public:
    // Holds references only, so it must not outlive the graph or the filter; removeFilter erases
    // it before the filter leaves.
    FilterPosition(FilterGraph &graph, const Filter &filter) : graph_(graph), filter_(filter) {}

    // Only media time is accepted, since `lastSampleTime` is the only position a filter reports.
    bool setTimeFormat(TimeFormat format) override { return format == TimeFormat::MediaTime; }
    TimeFormat getTimeFormat() const override { return TimeFormat::MediaTime; }
    std::optional<int64_t> getDuration() const override { return graph_.durationIn(TimeFormat::MediaTime); }
    // Empty when the filter does not report a position; a waiter on this treats that as not yet
    // reached.
    std::optional<int64_t> getCurrentPosition() const override { return filter_.lastSampleTime(); }
    bool setPositions(std::optional<int64_t> current, std::optional<int64_t> stop) override
    {
        return graph_.setPositionsIn(current, stop, TimeFormat::MediaTime);
    }

private:
    FilterGraph &graph_;
    const Filter &filter_;
};

FilterGraph::FilterGraph(QObject *parent) : QObject(parent)
{
    // Registers GraphCompletion with Qt's type system so that `Completed` can also travel through
    // queued connections.
    qRegisterMetaType<GraphCompletion>();
}

FilterGraph::~FilterGraph()
{
    // The thread is joined first, so removing filters below never races with streaming.
    stop();
    removeAllFilters();
}

// ---- Building ----

bool FilterGraph::isStreamingThread() const
{
    // The joinable check keeps a stale id from a finished run from matching.
    return thread_.joinable() && std::this_thread::get_id() == streamingThreadId_;
}

bool FilterGraph::canEdit() const
{
    // Editing is allowed only while no streaming thread exists, which covers both Paused and
    // Running.
    return !thread_.joinable();
}

// Returns the name as given when it is free; otherwise it counts up until one is free. For
// example, with "Decoder" and "Decoder 0001" taken, the result is "Decoder 0002".
QString FilterGraph::uniqueName(const QString &name) const
{
    if (!findFilter(name))
        return name;
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1 %2").arg(name).arg(n, 4, 10, QLatin1Char('0'));
        if (!findFilter(candidate))
            return candidate;
    }
}

bool FilterGraph::addFilter(Filter &filter, const QString &name)
{
    // A filter already in this graph or any other graph is refused, so a filter is never listed
    // twice.
    if (filter.graph_ || !canEdit())
        return false;
    filter.graphName_ = uniqueName(name.isEmpty() ? filter.friendlyName() : name);
    filter.graph_ = this;
    filters_.push_back(&filter);
    return true;
}

bool FilterGraph::removeFilter(Filter &filter)
{
    if (filter.graph_ != this || !canEdit())
        return false;
    // A disconnection may make a filter drop pins, so look for a connected pin anew each time.
    for (;;) {
        // Pins are read again on each pass, because `breakConnect` may remove or add pins and so
        // invalidate an earlier list.
        const std::vector<Pin *> pins = filter.pins();
        const auto connected = std::find_if(pins.begin(), pins.end(), [](const Pin *pin) { return pin->isConnected(); });
        if (connected == pins.end())
            break;
        disconnectPin(**connected);
    }
    positions_.erase(&filter);
    std::erase(filters_, &filter);
    filter.graph_ = nullptr;
    filter.graphName_.clear();
    // Erasing the owning pointer destroys a converter the graph inserted itself; filters added by
    // the caller are not affected.
    std::erase_if(insertedFilters_, [&filter](const std::unique_ptr<Filter> &owned) { return owned.get() == &filter; });
    return true;
}

void FilterGraph::removeAllFilters()
{
    stop();
    // Removing from the back keeps the erase in removeFilter cheap and the loop index-free.
    while (!filters_.empty())
        removeFilter(*filters_.back());
}

Filter *FilterGraph::findFilter(const QString &name) const
{
    for (Filter *filter : filters_)
        if (filter->graphName() == name)
            return filter;
    return nullptr;
}

std::vector<Filter *> FilterGraph::filters() const
{
    return filters_;
}

// Only the pointers and the types are set here; the filters learn of the link through
// `completeConnect`, which the caller invokes next.
void FilterGraph::link(OutputPin &output, InputPin &input, const MediaType &type)
{
    output.peer_ = &input;
    input.peer_ = &output;
    output.connectionType_ = type;
    input.connectionType_ = type;
}

void FilterGraph::unlink(OutputPin &output, InputPin &input)
{
    output.peer_ = nullptr;
    input.peer_ = nullptr;
    output.connectionType_ = MediaType();
    input.connectionType_ = MediaType();
}

bool FilterGraph::connectPins(OutputPin &output, InputPin &input, const std::optional<MediaType> &partial)
{
    Filter &from = output.owner();
    Filter &to = input.owner();
    if (!canEdit() || from.graph_ != this || to.graph_ != this || &from == &to || output.isConnected()
        || input.isConnected())
        return false;
    // The output's proposals are tried best first. The first type that matches the partial type,
    // is accepted by the input, and is confirmed by both filters wins.
    for (const MediaType &type : from.outputTypes(output)) {
        if (partial && !type.matches(*partial))
            continue;
        if (!to.acceptInputType(input, type))
            continue;
        link(output, input, type);
        // The output filter confirms first; if it refuses, the input filter's `completeConnect` is
        // not called, but both still get `breakConnect` below.
        if (from.completeConnect(output) && to.completeConnect(input))
            return true;
        // Unlinking before `breakConnect` keeps the rule from filter.h that `peer()` is already
        // null in that hook.
        unlink(output, input);
        from.breakConnect(output);
        to.breakConnect(input);
    }
    return false;
}

bool FilterGraph::disconnectPin(Pin &pin)
{
    if (!canEdit() || pin.owner().graph_ != this || !pin.isConnected())
        return false;
    // Whichever end was passed in, the two ends are resolved into output and input so that both
    // owners are told in stream order.
    OutputPin &output = static_cast<OutputPin &>(pin.direction() == PinDirection::Output ? pin : *pin.peer());
    InputPin &input = static_cast<InputPin &>(pin.direction() == PinDirection::Input ? pin : *pin.peer());
    Filter &from = output.owner();
    Filter &to = input.owner();
    unlink(output, input);
    from.breakConnect(output);
    to.breakConnect(input);
    return true;
}

void FilterGraph::addConverterFactory(ConverterFactory factory)
{
    factories_.push_back(std::move(factory));
}

bool FilterGraph::tryConverter(OutputPin &output, const MediaType &type, const std::function<bool(Filter &)> &finish)
{
    // Each factory is asked in registration order. A factory that returns nullptr for this type is
    // skipped.
    for (const ConverterFactory &factory : factories_) {
        std::unique_ptr<Filter> made = factory(type);
        if (!made)
            continue;
        Filter &converter = *made;
        if (!addFilter(converter))
            continue;
        // The graph now owns the converter, so the removeFilter below both detaches it and
        // destroys it.
        insertedFilters_.push_back(std::move(made));
        for (InputPin *input : converter.inputPins()) {
            // The output is bound to the exact type it proposed. Only the first input that
            // connects gets to run `finish`; if `finish` fails, the converter is dropped rather
            // than another input tried.
            if (connectPins(output, *input, type)) {
                if (finish(converter))
                    return true;
                break;
            }
        }
        removeFilter(converter);
    }
    return false;
}

bool FilterGraph::connectIntelligent(OutputPin &output, InputPin &input, const std::optional<MediaType> &partial)
{
    if (connectPins(output, input, partial))
        return true;
    // These checks repeat the reasons connectPins can fail that no converter could change, so no
    // converters are made for pins that are busy, outside the graph, or while streaming.
    if (!canEdit() || output.owner().graph_ != this || input.owner().graph_ != this || output.isConnected()
        || input.isConnected())
        return false;
    for (const MediaType &type : output.owner().outputTypes(output)) {
        if (partial && !type.matches(*partial))
            continue;
        // The converter's input is already connected to `output`; success needs one of its outputs
        // to connect directly to the target input.
        const bool connected = tryConverter(output, type, [this, &input](Filter &converter) {
            for (OutputPin *out : converter.outputPins())
                if (connectPins(*out, input))
                    return true;
            return false;
        });
        if (connected)
            return true;
    }
    return false;
}

bool FilterGraph::render(OutputPin &output)
{
    return renderFrom(output, 0);
}

bool FilterGraph::renderFrom(OutputPin &output, int depth)
{
    // The depth limit ends chains of converters feeding converters. Depth 0, 1 and 2 may insert a
    // filter; a call at depth 3 fails and unwinds the filter that asked for it.
    if (!canEdit() || output.owner().graph_ != this || output.isConnected() || depth >= kMaxRenderDepth)
        return false;
    for (const MediaType &type : output.owner().outputTypes(output)) {
        const bool rendered = tryConverter(output, type, [this, depth](Filter &next) {
            const std::vector<OutputPin *> outputs = next.outputPins();
            // A converter with no outputs ends the stream, which means success. Otherwise only its
            // first output is rendered further.
            return outputs.empty() || renderFrom(*outputs.front(), depth + 1);
        });
        if (rendered)
            return true;
    }
    return false;
}

bool FilterGraph::setSyncSource(ReferenceClock *clock)
{
    if (!canEdit())
        return false;
    // The clock is not owned; the caller keeps it alive while the graph uses it.
    clock_ = clock;
    return true;
}

std::vector<SourceFilter *> FilterGraph::sources() const
{
    std::vector<SourceFilter *> sources;
    for (Filter *filter : filters_)
        if (auto *source = dynamic_cast<SourceFilter *>(filter))
            sources.push_back(source);
    return sources;
}

// Filters in stream order: every filter after the filters that feed it. Filters that
// nothing connects come in the order they were added.
std::vector<Filter *> FilterGraph::upstreamFirst() const
{
    // The counts hold the number of connected inputs not yet satisfied; a filter enters the order
    // when its count drops to zero.
    std::map<const Filter *, int> feeding;
    for (Filter *filter : filters_) {
        int count = 0;
        for (const InputPin *input : filter->inputPins())
            count += input->isConnected() ? 1 : 0;
        feeding[filter] = count;
    }
    std::vector<Filter *> order;
    for (Filter *filter : filters_)
        if (feeding[filter] == 0)
            order.push_back(filter);
    // `order` grows while it is walked, so each newly freed filter is also visited for its own
    // outputs.
    for (size_t i = 0; i < order.size(); ++i) {
        for (const OutputPin *output : order[i]->outputPins()) {
            if (!output->isConnected())
                continue;
            Filter &next = output->peer()->owner();
            if (--feeding[&next] == 0)
                order.push_back(&next);
        }
    }
    // Filters whose count never reached zero, such as those in a cycle, are appended in the order
    // they were added.
    for (Filter *filter : filters_)
        if (!contains(order, filter))
            order.push_back(filter);
    return order;
}

// ---- State ----

bool FilterGraph::startThread(GraphState state)
{
    {
        std::lock_guard lock(mutex_);
        state_ = state;
        // Everything left over from an earlier run is cleared under the lock before the thread
        // exists, so the new thread sees a fresh state.
        cued_ = false;
        sessionActive_ = false;
        completion_.reset();
        streamError_.reset();
        commands_.clear();
        interrupt_.store(false, std::memory_order_release);
        pausedStreamTime_ = 0;
        // The clock time at which stream time zero is due. Without a clock it stays 0 and
        // presentation does not wait.
        runStartRef_ = clock_ ? clock_->currentDateTime() : 0;
        // Raising the session number makes completion and pause notifications still queued from an
        // earlier run drop themselves.
        session_.fetch_add(1);
    }
    thread_ = std::thread(&FilterGraph::streamingLoop, this);
    // The id is stored after the thread is created; isStreamingThread also checks joinable, so a
    // stale id does not count.
    streamingThreadId_ = thread_.get_id();
    return true;
}

bool FilterGraph::run()
{
    if (isStreamingThread())
        return false;
    if (!thread_.joinable())
        return startThread(GraphState::Running);
    std::lock_guard lock(mutex_);
    if (state_ == GraphState::Paused) {
        // Moves the clock base so stream time carries on from where it paused. For example, with
        // runStartRef_ 1000 and a pause at clock 4000, pausedStreamTime_ is 3000; resuming at
        // clock 9000 sets runStartRef_ to 6000, and stream time reads 3000 again.
        if (clock_)
            runStartRef_ = clock_->currentDateTime() - pausedStreamTime_;
        state_ = GraphState::Running;
        changed_.notify_all();
    }
    return true;
}

bool FilterGraph::pause()
{
    if (isStreamingThread())
        return false;
    if (!thread_.joinable())
        return startThread(GraphState::Paused);
    std::lock_guard lock(mutex_);
    if (state_ == GraphState::Running) {
        if (clock_)
            pausedStreamTime_ = clock_->currentDateTime() - runStartRef_;
        state_ = GraphState::Paused;
        // Cleared so that waitForState waits for a renderer to hold a new still.
        cued_ = false;
        // A run that has ended holds nothing: it counts as paused at once.
        if (!sessionActive_)
            markCuedLocked();
        changed_.notify_all();
    }
    return true;
}

void FilterGraph::stop()
{
    if (isStreamingThread() || !thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        // Stop goes through the queue like a seek, so it is handled between samples. The interrupt
        // flag wakes any renderer or source blocked in the graph's waits.
        commands_.push_back(Command{Command::Kind::Stop});
        interrupt_.store(true, std::memory_order_release);
        changed_.notify_all();
    }
    thread_.join();
    thread_ = std::thread();
    std::lock_guard lock(mutex_);
    // The state becomes Stopped only after the join, so getState never reports Stopped while
    // filters may still run.
    state_ = GraphState::Stopped;
}

GraphState FilterGraph::getState() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

bool FilterGraph::waitForState(int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    // Running and Stopped count as reached at once; Paused counts only once cued.
    const auto reached = [this] { return state_ != GraphState::Paused || cued_; };
    if (timeoutMs < 0) {
        changed_.wait(lock, reached);
        return true;
    }
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), reached);
}

std::optional<GraphCompletion> FilterGraph::waitForCompletion(int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    const auto completed = [this] { return completion_.has_value(); };
    if (timeoutMs < 0)
        changed_.wait(lock, completed);
    else
        changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), completed);
    // After a timeout this returns the completion if one exists, so a run that ended during the
    // wait is still reported.
    return completion_;
}

std::optional<GraphCompletion> FilterGraph::waitForCompletionOrPosition(const MediaSeeking &position, int64_t target,
                                                                        int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    // Publishes the target, so positionReached wakes this waiter only when a reported time reaches
    // it. The store happens under the mutex, before the first check.
    positionWanted_.store(target);
    const auto done = [&] {
        // A filter that reports no position counts as below any target.
        return completion_.has_value() || position.getCurrentPosition().value_or(INT64_MIN) >= target;
    };
    if (timeoutMs < 0)
        changed_.wait(lock, done);
    else
        changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
    // Reset, so later reports skip the notify.
    positionWanted_.store(kNoPositionWanted);
    return completion_;
}

void FilterGraph::positionReached(MediaTime time)
{
    // Orders the reporter's store of its position before this read: either the waiter
    // sees the position, or this sees the target it waits for.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // Times below the target skip the lock and the notify, which keeps per-sample reporting cheap.
    if (time < positionWanted_.load())
        return;
    { const std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

// ---- Positions ----

bool FilterGraph::setTimeFormat(TimeFormat format)
{
    const std::vector<SourceFilter *> sources = this->sources();
    // Every source must support the format; with no sources, no format can be set.
    if (sources.empty() || !std::all_of(sources.begin(), sources.end(), [format](const SourceFilter *source) {
            return source->supportsTimeFormat(format);
        }))
        return false;
    timeFormat_ = format;
    return true;
}

TimeFormat FilterGraph::getTimeFormat() const
{
    return timeFormat_;
}

std::optional<int64_t> FilterGraph::durationIn(TimeFormat format) const
{
    const std::vector<SourceFilter *> sources = this->sources();
    if (sources.empty())
        return std::nullopt;
    // Only the first source is asked, in the graph's filter order.
    return sources.front()->getDuration(format);
}

std::optional<int64_t> FilterGraph::getDuration() const
{
    return durationIn(timeFormat_);
}

std::optional<int64_t> FilterGraph::getCurrentPosition() const
{
    const std::vector<SourceFilter *> sources = this->sources();
    if (sources.empty())
        return std::nullopt;
    return sources.front()->getCurrentPosition(timeFormat_);
}

bool FilterGraph::setPositions(std::optional<int64_t> current, std::optional<int64_t> stop)
{
    return setPositionsIn(current, stop, timeFormat_);
}

bool FilterGraph::setPositionsIn(std::optional<int64_t> current, std::optional<int64_t> stop, TimeFormat format)
{
    if (isStreamingThread())
        return false;
    // While no thread runs, the sources are seeked at once on this thread.
    if (!thread_.joinable())
        return seekSources(current, stop, format);
    // The streaming thread seeks between two samples, after flushing what is in flight.
    auto done = std::make_shared<std::promise<bool>>();
    std::future<bool> result = done->get_future();
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(Command{Command::Kind::Seek, current, stop, format, done});
        interrupt_.store(true, std::memory_order_release);
        changed_.notify_all();
    }
    // Blocks until the streaming thread has performed the seek. The promise is also fulfilled with
    // false when the thread exits with the command still queued.
    return result.get();
}

bool FilterGraph::seekSources(std::optional<int64_t> current, std::optional<int64_t> stop, TimeFormat format)
{
    const std::vector<SourceFilter *> sources = this->sources();
    bool ok = !sources.empty();
    // The call comes before `&& ok`, so every source is seeked even after one fails.
    for (SourceFilter *source : sources)
        ok = source->setPositions(current, stop, format) && ok;
    return ok;
}

MediaSeeking *FilterGraph::positionOf(Filter &filter)
{
    if (filter.graph_ != this)
        return nullptr;
    // Created on first request; later calls return the same object until the filter is removed.
    std::unique_ptr<FilterPosition> &position = positions_[&filter];
    if (!position)
        position = std::make_unique<FilterPosition>(*this, filter);
    return position.get();
}

// ---- For filters and pins, on the streaming thread ----

StreamResult FilterGraph::presentWhenDue(std::optional<MediaTime> due, const std::function<StreamResult()> &render)
{
    std::unique_lock lock(mutex_);
    bool rendered = false;
    for (;;) {
        // Checked on every pass, including after each wake-up, so a stop or seek ends the wait.
        if (interrupt_.load(std::memory_order_acquire))
            return StreamResult::interrupted();
        if (state_ == GraphState::Paused) {
            if (!rendered) {
                // The sample a paused graph holds is shown at once, as a still.
                lock.unlock();
                StreamResult result = render();
                lock.lock();
                rendered = true;
                if (!result.isOk())
                    return result;
                continue;
            }
            // Once the still is shown, the graph counts as cued and sleeps until the state changes
            // or an interrupt arrives.
            markCuedLocked();
            changed_.wait(lock);
            continue;
        }
        if (clock_ && due) {
            // The sample is due at the clock base plus its distance from the segment start. For
            // example, with runStartRef_ 1000, due 5000, segmentStart_ 2000 and a clock reading of
            // 2500, the wait is 1500 units.
            const MediaTime wait = runStartRef_ + (*due - segmentStart_) - clock_->currentDateTime();
            if (wait > 0) {
                // Dividing by ten gives microseconds (1500 becomes 151), and adding one keeps a
                // remainder under ten units from spinning. The loop checks the time again after
                // each wake.
                changed_.wait_for(lock, std::chrono::microseconds(wait / 10 + 1));
                continue;
            }
        }
        break;
    }
    // A still shown while paused is not rendered a second time when the graph runs.
    if (rendered)
        return StreamResult::ok();
    lock.unlock();
    return render();
}

void FilterGraph::waitForInterrupt() const
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return interrupt_.load(std::memory_order_acquire); });
}

void FilterGraph::reportStreamError(const QString &message)
{
    std::lock_guard lock(mutex_);
    // Only the first message is kept; later failures only set the interrupt again.
    if (!streamError_)
        streamError_ = message;
    interrupt_.store(true, std::memory_order_release);
    changed_.notify_all();
}

void FilterGraph::markCuedLocked()
{
    // Signals the pause once per cue; it is reset by pause, beginSegment or a new start.
    if (cued_)
        return;
    cued_ = true;
    changed_.notify_all();
    postPaused();
}

void FilterGraph::postCompleted(const GraphCompletion &completion)
{
    const uint64_t session = session_.load();
    QMetaObject::invokeMethod(
        this,
        [this, session, completion] {
            // Drops the signal if a newer run has started since it was posted.
            if (session == session_.load())
                Q_EMIT Completed(completion);
        },
        Qt::QueuedConnection);
}

void FilterGraph::postPaused()
{
    const uint64_t session = session_.load();
    QMetaObject::invokeMethod(
        this,
        [this, session] {
            if (session == session_.load())
                Q_EMIT paused();
        },
        Qt::QueuedConnection);
}

// ---- The streaming thread ----

void FilterGraph::streamingLoop()
{
    bool active = beginSession();
    for (;;) {
        // Blocks for a command only when no run is active; during a run it just polls, so
        // producing continues.
        std::optional<Command> command = takeCommand(!active);
        if (command) {
            if (command->kind == Command::Kind::Stop) {
                // A run that already ended has called stopStreaming, so the filters are not told a
                // second time.
                if (active)
                    endSession({GraphCompletion::Result::StoppedEarly, {}});
                break;
            }
            if (active)
                flushFilters();
            // With no active run, a seek starts a new session from the new position instead of
            // flushing.
            const bool ok = seekSources(command->current, command->stop, command->format);
            if (active)
                beginSegment();
            else
                active = beginSession();
            command->done->set_value(ok);
            continue;
        }
        const StreamResult result = produceRound();
        QString error;
        // A reported failure takes priority over the round's own result.
        if (takeStreamError(error)) {
            endSession({GraphCompletion::Result::Error, error});
            active = false;
        } else if (result.status() == StreamStatus::End && !commandPending()) {
            endSession({GraphCompletion::Result::Complete, {}});
            active = false;
        }
    }
    std::lock_guard lock(mutex_);
    // Commands still queued after Stop get false, so a caller blocked in setPositionsIn returns.
    for (Command &pending : commands_)
        if (pending.done)
            pending.done->set_value(false);
    commands_.clear();
}

std::optional<FilterGraph::Command> FilterGraph::takeCommand(bool wait)
{
    std::unique_lock lock(mutex_);
    if (wait)
        changed_.wait(lock, [this] { return !commands_.empty(); });
    if (commands_.empty())
        return std::nullopt;
    Command command = std::move(commands_.front());
    commands_.pop_front();
    // The interrupt stays set while further commands are queued or a failure is pending, so the
    // next waits still return at once.
    interrupt_.store(!commands_.empty() || streamError_, std::memory_order_release);
    return command;
}

bool FilterGraph::commandPending() const
{
    std::lock_guard lock(mutex_);
    return !commands_.empty();
}

bool FilterGraph::takeStreamError(QString &message)
{
    std::lock_guard lock(mutex_);
    if (!streamError_)
        return false;
    // The error is left in place; endSession clears it under the same lock.
    message = *streamError_;
    return true;
}

bool FilterGraph::beginSession()
{
    sources_ = this->sources();
    endedSources_.clear();
    started_.clear();
    resetEndOfStream();
    const std::vector<Filter *> order = upstreamFirst();
    // Downstream first, so every filter is ready before data reaches it.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        StreamResult result = (*it)->startStreaming();
        if (result.isError()) {
            endSession({GraphCompletion::Result::Error, result.message()});
            return false;
        }
        started_.push_back(*it);
    }
    {
        std::lock_guard lock(mutex_);
        sessionActive_ = true;
    }
    beginSegment();
    return true;
}

void FilterGraph::beginSegment()
{
    // The first source's position in media time becomes the segment start, so the first sample
    // after a seek is due at once.
    const std::optional<int64_t> start =
        sources_.empty() ? std::nullopt : sources_.front()->getCurrentPosition(TimeFormat::MediaTime);
    std::lock_guard lock(mutex_);
    segmentStart_ = start.value_or(0);
    pausedStreamTime_ = 0;
    if (state_ == GraphState::Running && clock_)
        runStartRef_ = clock_->currentDateTime();
    // After a seek while paused, the graph must cue the new still before it counts as paused
    // again.
    if (state_ == GraphState::Paused)
        cued_ = false;
}

void FilterGraph::endSession(GraphCompletion completion)
{
    // Translates the completion result into the RunEnd the filters see.
    const RunEnd end = completion.result == GraphCompletion::Result::Complete ? RunEnd::Complete
                       : completion.result == GraphCompletion::Result::Error  ? RunEnd::Failed
                                                                                : RunEnd::Stopped;
    // Upstream first: a filter may still write to the one after it while it stops.
    for (auto it = started_.rbegin(); it != started_.rend(); ++it) {
        StreamResult result = (*it)->stopStreaming(end);
        if (!result.isError())
            continue;
        // A failure while stopping turns a complete run into an error. For error and stopped runs,
        // the message is extended instead, joining parts with a space and skipping a part it
        // already contains.
        if (completion.result == GraphCompletion::Result::Complete)
            completion = {GraphCompletion::Result::Error, result.message()};
        // A stopped run's writer may say where it kept what it wrote; a failure it
        // only repeats is said once.
        else if (!completion.message.contains(result.message()))
            completion.message = completion.message.isEmpty() ? result.message()
                                                               : completion.message + u' ' + result.message();
    }
    started_.clear();
    std::lock_guard lock(mutex_);
    sessionActive_ = false;
    streamError_.reset();
    // Only queued commands keep the interrupt set, so a later seek is still honoured.
    interrupt_.store(!commands_.empty(), std::memory_order_release);
    completion_ = completion;
    postCompleted(completion);
    // An ended run holds nothing, so a paused graph counts as cued now.
    if (state_ == GraphState::Paused)
        markCuedLocked();
    changed_.notify_all();
}

StreamResult FilterGraph::produceRound()
{
    bool more = false;
    // Each source that has not ended produces once per round, so several sources advance in step.
    for (SourceFilter *source : sources_) {
        if (contains(endedSources_, source))
            continue;
        StreamResult result = source->produce();
        if (result.isError()) {
            reportStreamError(result.message());
            return result;
        }
        // An interrupt ends the round early so the loop can take the pending command.
        if (result.status() == StreamStatus::Interrupted)
            return result;
        if (result.status() == StreamStatus::End) {
            endedSources_.push_back(source);
            for (OutputPin *output : source->outputPins()) {
                // Each output of the ended source passes the end of the stream downstream; an
                // error or interrupt there ends the round.
                StreamResult delivered = output->deliverEndOfStream();
                if (delivered.isError() || delivered.status() == StreamStatus::Interrupted)
                    return delivered;
            }
            continue;
        }
        more = true;
    }
    // End only when no source produced in this round, which means every source has ended.
    return more ? StreamResult::ok() : StreamResult::end();
}

void FilterGraph::flushFilters()
{
    for (Filter *filter : started_)
        filter->flush();
    // After a flush, the end-of-stream flags and the ended sources are reset, so streams that had
    // ended flow again from the new position.
    resetEndOfStream();
    endedSources_.clear();
}

void FilterGraph::resetEndOfStream()
{
    for (Filter *filter : filters_) {
        for (InputPin *input : filter->inputPins())
            input->endOfStream_ = false;
        for (OutputPin *output : filter->outputPins())
            output->endOfStreamSent_ = false;
    }
}
