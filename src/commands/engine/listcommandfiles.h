// The program's file list as the command engine sees it. The list has no enabled
// state of its own: the view that shows it follows Enabled(). Same thread as the list.
#pragma once

#include "commands/engine/commandfilelist.h"
#include "files/list/filelist.h"

#include <functional>

// Adapts FileList to the engine's list interface; each override forwards to one list call, and the
// enabled flag alone is kept here for the view to follow.
class ListCommandFiles final : public CommandFileList {
public:
    explicit ListCommandFiles(FileList &list) : list_(list) {}

    int count() const override { return list_.count(); }
    int focusedIndex() const override { return list_.focusedRow(); }
    int selectedCount() const override { return list_.selectedCount(); }
    bool isSelected(int index) const override { return list_.selected(index); }
    void setSelected(int index, bool selected) override { list_.setSelected(index, selected); }
    QString entryString(int index) const override { return list_.text(index); }
    ListItemRef entryItem(int index) const override { return list_.item(index); }
    int indexOfItem(const ListItem *item) const override { return list_.indexOfItem(item); }
    void setEnabled(bool enabled) override;
    void refreshActiveFile() override { list_.refreshActive(); }
    void refreshCounts() override { list_.refreshCounts(); }
    // True when the list has an active item, whatever row is focused.
    bool hasActiveFile() const override { return list_.activeItem() != nullptr; }
    void setFocusedIndex(int index) override { list_.setFocusedRow(index); }
    int addItem(const ListItemRef &item) override { return list_.addItem(item, false); }
    // Removal goes by item: the row's item is fetched and its pointer given to the list.
    void removeItem(int index) override { list_.removeItem(list_.item(index).get()); }
    void replaceItem(int index, const ListItemRef &item) override;
    ListItemRef takeItem(int index) override;

    bool enabled() const { return enabled_; }
    // Called by each setEnabled with the new value, even an unchanged one; may stay empty.
    std::function<void(bool enabled)> onEnabledChange;

private:
    // Held by reference, so the list must outlive this wrapper.
    FileList &list_;
    // Starts enabled; only setEnabled changes it.
    bool enabled_ = true;
};
