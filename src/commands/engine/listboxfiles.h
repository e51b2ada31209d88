// The program's file list as the command engine sees it. The list has no enabled
// state of its own: the view that shows it follows Enabled(). Same thread as the list.
#pragma once

#include "commands/engine/commandfilelist.h"
#include "files/list/fichierlistbox.h"

#include <functional>

// Adapts TCustomFichierListBox to the engine's list interface; each override forwards to one list
// call, and only the enabled flag is kept here, for the view to follow.
class TListBoxFiles final : public TCommandFileList {
public:
    explicit TListBoxFiles(TCustomFichierListBox &list) : list_(list) {}

    int Count() const override { return list_.Count(); }
    int FocusedIndex() const override { return list_.FocusedRow(); }
    int SelectedCount() const override { return list_.SelectedCount(); }
    bool IsSelected(int index) const override { return list_.Selected(index); }
    void SetSelected(int index, bool selected) override { list_.SetSelected(index, selected); }
    QString EntryString(int index) const override { return list_.Text(index); }
    TFichierRef EntryItem(int index) const override { return list_.Item(index); }
    int IndexOfItem(const TAbstractListFichier *item) const override { return list_.IndexOfItem(item); }
    void SetEnabled(bool enabled) override;
    void RefreshActiveFile() override { list_.RefreshActive(); }
    void RefreshCounts() override { list_.RefreshCounts(); }
    // True when the list has an active item, whatever row is focused.
    bool HasActiveFile() const override { return list_.ActiveItem() != nullptr; }
    void SetFocusedIndex(int index) override { list_.SetFocusedRow(index); }
    int AddItem(const TFichierRef &item) override { return list_.AddItem(item, false); }
    // Removal goes by item, not by row: the row's item is fetched first and its pointer handed to
    // the list.
    void RemoveItem(int index) override { list_.RemoveItem(list_.Item(index).get()); }
    void ReplaceItem(int index, const TFichierRef &item) override;
    TFichierRef TakeItem(int index) override;

    bool Enabled() const { return enabled_; }
    // Called by each SetEnabled with the new value, also when it equals the old one; may be left
    // empty.
    std::function<void(bool enabled)> OnEnabledChange;

private:
    // A reference, not a copy: the list must outlive this wrapper.
    TCustomFichierListBox &list_;
    // Starts enabled; only SetEnabled changes it.
    bool enabled_ = true;
};
