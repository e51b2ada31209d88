// Command descriptions: what one batch command does to which files, what it asks
// and shows, and what it changes in the list afterwards. Five kinds, each adding to
// the one before: custom (events and defaults), fast (messages; remove and reload),
// destination (a destination per pass and the overwrite question), graph (the pass
// runs a media graph with progress and abort) and rename.
//
// The engine calls doExecution and fileCondition on its worker, the verification,
// confirmation, conditions and doAbort on the UI thread (inside its synchronised
// calls). A description is owned by the command table and outlives every run.
// A handler signals a failure by throwing; the kinds from fast on report it with
// their error message (or, without one, the reason alone) and go on with the next
// pass.
#pragma once

#include "commands/engine/commandtypes.h"
#include "media/conversiongraphs.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class ListItem;
class CommandEngine;
class FilterGraph;

class Command {
public:
    using ExecutionEvent = std::function<void(ListItem *file, const QStringList &params,
                                               CommandEngine &ce, int pass)>;
    using FileConditionEvent = std::function<void(ListItem *file, bool &visible, bool &enabled)>;
    // Why the file condition leaves the file out ("it holds no DV video"); empty when it does not say.
    using FileRefusalEvent = std::function<QString(ListItem *file)>;
    using AbortEvent = std::function<void(CommandEngine &ce)>;
    using CommandConditionEvent = std::function<bool(CommandEngine &ce)>;
    using CommandConfirmationEvent = std::function<bool(CommandEngine &ce)>;
    using FileVerificationEvent = std::function<bool(ListItem *file, const QStringList &params,
                                                      CommandEngine &ce, int pass)>;
    using FileConfirmationEvent = std::function<QString(ListItem *file, const QStringList &params,
                                                         CommandEngine &ce, int pass)>;

    Command() = default;
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;
    virtual ~Command() = default;

    virtual void doExecution(ListItem *file, const QStringList &params, CommandEngine &ce, int pass);
    virtual void doAbort(CommandEngine &ce);
    virtual bool fileVerification(ListItem *file, const QStringList &params, int pass,
                                  CommandEngine &ce);
    virtual Answer fileConfirmation(ListItem *file, const QStringList &params, int pass,
                                        CommandEngine &ce);
    virtual bool commandCondition(CommandEngine &ce);
    virtual bool commandConfirmation(CommandEngine &ce);
    virtual void fileCondition(ListItem *file, bool &visible, bool &enabled);
    // For a file the condition does not enable: why, when the command says.
    QString fileRefusal(ListItem *file) const;

    // Identity, as the action that starts the command shows it.
    QString name;
    QString caption;
    QString category;

    int32_t passCount = 0;  // 0 and 1 both give one pass
    // The work reads the frames of its file: one cut short is worked on as far as it
    // goes, and the engine says how far once the file is done.
    bool readsFrames = false;
    FileScope scope = FileScope::None;
    UpdateDisplay updateDisplay = UpdateDisplay::None;
    // A whole pass tells the user where its destination was written.
    bool notesDestination = false;
    AbortEvent onAbort;
    CommandConditionEvent onCommandCondition;
    FileConditionEvent onFileCondition;
    FileRefusalEvent onFileRefusal;
    CommandConfirmationEvent onCommandConFirmation;
    ExecutionEvent onExecution;
    FileVerificationEvent onFileVerification;
    FileConfirmationEvent onFileConFirmation;

protected:
    // The question with the line that several files add.
    static QString severalFilesQuestion(const QString &question, const QString &secondLine, const CommandEngine &ce);
};

class FastCommand : public Command {
public:
    void doExecution(ListItem *file, const QStringList &params, CommandEngine &ce,
                     int pass) override;

    QString startMessage;  // %s the file's name, %d the pass
    QString errorMessage;  // %s the file's full path, %d the pass
    UpdateFile updateFile = UpdateFile::None;

protected:
    void sendStartMessage(ListItem *file, CommandEngine &ce, int pass) const;
    // The error message with the reason, when there is one, on a line of its own.
    void sendErrorMessage(ListItem *file, CommandEngine &ce, int pass, const QString &reason) const;
    // Runs the steps of a pass; an error drops the rest and is reported.
    void guarded(ListItem *file, CommandEngine &ce, int pass, const std::function<void()> &steps) const;
};

class FileCommand : public FastCommand {
public:
    using DestExecutionEvent = std::function<void(ListItem *file, const QString &destination,
                                                   const QStringList &params, CommandEngine &ce, int pass)>;
    using DestinationEvent = std::function<QString(ListItem *aFile, const QStringList &aParams,
                                                    int pass)>;

    void doExecution(ListItem *file, const QStringList &params, CommandEngine &ce,
                     int pass) override;
    bool fileVerification(ListItem *file, const QStringList &params, int pass,
                          CommandEngine &ce) override;
    Answer fileConfirmation(ListItem *file, const QStringList &params, int pass,
                                CommandEngine &ce) override;

    DestExecutionEvent onDestExecution;
    DestinationEvent onDestination;
    // The destination of the pass in progress: written in the confirmation step on
    // the UI thread, read by the worker afterwards.
    QString destination;

protected:
    void applyUpdate(CommandEngine &ce, bool testEmptyDestination) const;
};

class GraphCommand : public FileCommand {
public:
    // The built graph's position interface, or why it could not be built (the pass
    // then ends with the error message and that reason, and changes nothing).
    using BuildGraphEvent = std::function<GraphBuildResult(ListItem *file, const QString &wDest,
                                                            const QStringList &params, int pass)>;

    void doExecution(ListItem *file, const QStringList &params, CommandEngine &ce,
                     int pass) override;

    BuildGraphEvent onBuildGraph;
    FilterGraph *filtergraph = nullptr;
    // The stretch the pass processes, in 100-ns media time: cleared before each build,
    // set by a build handler that processes part of the file; else the graph's
    // duration is measured for the pass.
    int64_t duration = 0;
    int64_t begin = 0;
    // The frames the source held at the command's first pass: a later pass that finds
    // fewer (the file was cut between them) fails rather than write a short output.
    std::optional<int64_t> firstPassFrames;

    // Progress is reported in units of 1024 media-time units, to fit 32 bits.
    static constexpr int64_t kProgressUnit = 1024;
    // How late an abort is seen at most while the graph runs; the progress is reported
    // at each percent the graph's position reaches.
    static constexpr int kProgressMilliseconds = 200;

protected:
    // Once the pass's graph has stopped, before the list is updated: puts in place
    // what the pass wrote besides the graph's own output, or drops it when the run
    // failed (runFailed); why it could not be put in place.
    virtual std::optional<QString> finishOutputs([[maybe_unused]] bool runFailed) { return std::nullopt; }
};

class RenameCommand : public FileCommand {
public:
    using DestFileVerificationEvent = std::function<bool(const QString &destination, ListItem *file,
                                                          const QStringList &params, CommandEngine &ce, int pass)>;

    void doExecution(ListItem *file, const QStringList &params, CommandEngine &ce,
                     int pass) override;
    bool fileVerification(ListItem *file, const QStringList &params, int pass,
                          CommandEngine &ce) override;
    Answer fileConfirmation(ListItem *file, const QStringList &params, int pass,
                                CommandEngine &ce) override;
    void fileCondition(ListItem *file, bool &visible, bool &enabled) override;

    DestFileVerificationEvent onRenameVerification;
    FileConditionEvent onRenameCondition;
};
