// A file list and a user with scripted answers for the command engine tests.
// Both are used on the test's main thread, which owns the engine.
#pragma once

#include "commands/engine/commandengine.h"
#include "commands/engine/commandfilelist.h"
#include "commands/engine/userinterface.h"
#include "files/item/listitem.h"

#include <QStringList>

#include <deque>
#include <memory>
#include <vector>

class TestFileList final : public CommandFileList {
public:
    explicit TestFileList(const QStringList &paths);

    int count() const override { return static_cast<int>(rows_.size()); }
    int focusedIndex() const override { return focused_; }
    int selectedCount() const override;
    bool isSelected(int index) const override { return rows_[index].selected; }
    void setSelected(int index, bool selected) override { rows_[index].selected = selected; }
    QString entryString(int index) const override { return rows_[index].item->path; }
    ListItemRef entryItem(int index) const override { return rows_[index].item; }
    int indexOfItem(const ListItem *item) const override;
    void setEnabled(bool enabled) override;
    void refreshActiveFile() override { ++activeRefreshes; }
    void refreshCounts() override { ++countRefreshes; }
    bool hasActiveFile() const override { return focused_ >= 0; }
    void setFocusedIndex(int index) override { focused_ = index; }
    int addItem(const ListItemRef &item) override;
    void removeItem(int index) override;
    void replaceItem(int index, const ListItemRef &item) override;
    ListItemRef takeItem(int index) override;

    void select(std::initializer_list<int> rows);
    QStringList paths() const;
    std::vector<int> selectedRows() const;

    bool enabled = true;
    std::vector<bool> enabledHistory;
    int activeRefreshes = 0;
    int countRefreshes = 0;

private:
    struct Row {
        ListItemRef item;
        bool selected = false;
    };
    std::vector<Row> rows_;
    int focused_ = -1;
};

// Answers the questions from a script and records everything it is told.
class ScriptedUser final : public UserInterface {
public:
    Answer ask(const QString &question, bool several) override;
    void showError(const QString &message) override { errors.push_back(message); }
    void showInformation(const QString &message) override { informations.push_back(message); }
    void showStatus(const QString &message, StatusRole) override { statuses.push_back(message); }
    void startProgress(int maximum) override { progressMax = maximum; }
    void setProgress(int position) override { progress.push_back(position); }
    void endProgress() override { ++progressEnds; }
    void showWritten(const QString &path) override { written.push_back(path); }

    std::deque<Answer> answers;  // Yes once they run out
    QStringList questions;
    std::vector<bool> severalFlags;
    QStringList errors;
    QStringList informations;
    QStringList statuses;
    QStringList written;
    int progressMax = -1;
    std::vector<int> progress;
    int progressEnds = 0;
};

// An engine over the list and the user, recording its events in order.
struct EngineFixture {
    explicit EngineFixture(const QStringList &paths);

    // Runs the command and waits for its end, serving the worker meanwhile.
    CommandEngine::RunResult run(Command &cmd, const QStringList *params = nullptr);

    TestFileList list;
    ScriptedUser user;
    CommandEngine engine;
    QStringList events;
};
