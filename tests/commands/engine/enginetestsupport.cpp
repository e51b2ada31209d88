/*
 * A vector of rows, each a shared item pointer with a selected flag, plus a focused index, backs
 * the engine's file list; a scripted user hands out queued answers and records what it is shown;
 * the fixture connects both to one engine and turns its callbacks into event strings such as "file
 * a.avi.1". The same list serves as source and destination, so items the engine adds, replaces or
 * takes land in the rows the tests read back.
 */
#include "commands/engine/enginetestsupport.h"

#include <QFileInfo>

#include <algorithm>

// Focus starts on row 0 when there are rows and stays -1 for an empty list, which leaves a Single
// command nothing to take.
TestFileList::TestFileList(const QStringList &paths)
{
    for (const QString &path : paths)
        rows_.push_back({std::make_shared<ListItem>(path), false});
    if (!rows_.empty())
        focused_ = 0;
}

int TestFileList::selectedCount() const
{
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row &row) { return row.selected; }));
}

int TestFileList::indexOfItem(const ListItem *item) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].item.get() == item)
            return static_cast<int>(i);
    return -1;
}

void TestFileList::setEnabled(bool on)
{
    enabled = on;
    enabledHistory.push_back(on);
}

// Inserts before the first row whose path is greater, so an equal path goes after the existing
// one; adding b into a, c returns 1.
int TestFileList::addItem(const ListItemRef &item)
{
    // Sorted by path, as the list sorts by name.
    const auto place = std::find_if(rows_.begin(), rows_.end(),
                                    [&](const Row &row) { return row.item->path > item->path; });
    const int index = static_cast<int>(place - rows_.begin());
    rows_.insert(place, {item, false});
    // Keeps focus on the same item: with rows a, c and c focused at 1, adding b at index 1 moves
    // focus to 2, while focus at 0 stays.
    if (focused_ >= index)
        ++focused_;
    return index;
}

void TestFileList::removeItem(int index)
{
    rows_.erase(rows_.begin() + index);
    // Removing the focused row leaves no focus; rows after it move up one, and focus follows them.
    if (focused_ == index)
        focused_ = -1;
    else if (focused_ > index)
        --focused_;
}

void TestFileList::replaceItem(int index, const ListItemRef &item)
{
    // The selected flag is kept, so the row's selection survives the new item.
    rows_[index].item = item;
}

ListItemRef TestFileList::takeItem(int index)
{
    // Copies the pointer before removing the row, so the caller still holds the item once the row
    // is gone.
    ListItemRef item = rows_[index].item;
    removeItem(index);
    return item;
}

void TestFileList::select(std::initializer_list<int> rows)
{
    // Only sets flags and never clears them, so earlier selections add up.
    for (int row : rows)
        rows_[row].selected = true;
}

QStringList TestFileList::paths() const
{
    QStringList paths;
    for (const Row &row : rows_)
        paths << row.item->path;
    return paths;
}

std::vector<int> TestFileList::selectedRows() const
{
    std::vector<int> selected;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].selected)
            selected.push_back(static_cast<int>(i));
    return selected;
}

Answer ScriptedUser::ask(const QString &question, bool several)
{
    // Every question is recorded with its several flag before an answer is taken; an empty script
    // answers Yes.
    questions << question;
    severalFlags.push_back(several);
    if (answers.empty())
        return kAnswerYes;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

EngineFixture::EngineFixture(const QStringList &paths) : list(paths)
{
    engine.setSourceFileListbox(&list);
    engine.setDestFileListbox(&list);
    engine.setUserInterface(&user);
    // "-" stands for the missing file of a FileScope::None command.
    const auto name = [](ListItem *f) { return f ? QFileInfo(f->path).fileName() : QStringLiteral("-"); };
    engine.onStartCommand = [this] { events << QStringLiteral("start"); };
    engine.onEndCommand = [this] { events << QStringLiteral("end"); };
    engine.onStartFile = [this, name](ListItem *f, const QStringList &, int pass) {
        events << QStringLiteral("file %1.%2").arg(name(f)).arg(pass);
    };
    engine.onEndFile = [this, name](ListItem *f, const QStringList &, int pass) {
        events << QStringLiteral("done %1.%2").arg(name(f)).arg(pass);
    };
    engine.onMessageCommand = [this](const QString &msg) { events << QStringLiteral("msg ") + msg; };
    engine.onSkipFile = [this](ListItem *, const QString &msg) { events << QStringLiteral("skip ") + msg; };
    // Errors and information go both to the event record, for order checks, and to the user, for
    // content checks.
    engine.onErrorCommand = [this](const QString &msg, ErrorType) {
        events << QStringLiteral("error ") + msg;
        user.showError(msg);
    };
    engine.onInformationCommand = [this](const QString &msg) {
        events << QStringLiteral("info ") + msg;
        user.showInformation(msg);
    };
    engine.onStartProgress = [this](int max) { user.startProgress(max); };
    engine.onSetProgress = [this](int pos) { user.setProgress(pos); };
    engine.onEndProgress = [this] { user.endProgress(); };
}

CommandEngine::RunResult EngineFixture::run(Command &cmd, const QStringList *params)
{
    // The wait runs even after a refusal; the refused tests rely on it returning when nothing is
    // running.
    const CommandEngine::RunResult result = engine.runCommand(cmd, params);
    engine.waitForIdle(-1);
    return result;
}
