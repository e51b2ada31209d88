// The sort orders of the file list: a key name, the phrase of the list's caption
// and the phrase of hints and menus. Constant data, any thread.
#pragma once

#include <QString>

#include <array>

struct SortIndex {
    QString name;
    QString caption;
    QString phrase;

    // Sort indices are the same order when their key names are.
    bool operator==(const SortIndex &other) const { return name == other.name; }
};

const SortIndex &sortAlpha();
const SortIndex &sortSize();
const SortIndex &sortModify();
const SortIndex &sortExtension();
const SortIndex &sortPath();
const SortIndex &sortDatecode();
const SortIndex &sortTimecode();
const SortIndex &sortDuration();

// The eight, in the order of the menu.
const std::array<SortIndex, 8> &sortIndices();

// The phrase in the user's language (phrase itself stays English).
QString shownPhrase(const SortIndex &index);

// The saved sort order: "alpha", "modify", "taille", "datecode", "timecode" and
// "duree" name their index; anything else, "extension" and "path" included, gives "alpha".
const SortIndex &sortIndexByName(const QString &name);
