// The scene editor's state for the video the window shows: the scene list of its
// scene file, kept also while the editor is closed, the selected scene, and whether
// the list differs from the file. Titles are turned back into their templates
// before an insert or a merge and expanded again afterwards, so that a title made
// from "Scene %N: %D" follows the new numbering. The texts and pictures of the
// scenes come from the video's frames (scenes/sceneinfo.h), read when needed.
//
// The editor owns its list and scenes. UI thread only; while the list is lent to
// an export (Lend) the export reads it on its worker, and the editor neither
// changes it nor loads another video until it is given back.
#pragma once

#include "scenes/editor/titletemplates.h"
#include "scenes/sceneinfo.h"
#include "scenes/scenelist.h"
#include "scenes/scenetitles.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// What the editor knows of its video.
struct SceneVideo {
    QString path;
    int32_t frameCount = 0;
    SceneContext context;   // rate, picture size, duration style
    TitleFacts facts;      // what the title placeholders take from it
    SceneInfoStyle style;  // how its frames are shown in the pictures
};

// The frames the player may show: first to last, both included.
struct FrameRange {
    int64_t first = 0;
    int64_t last = 0;
    bool operator==(const FrameRange &) const = default;
};

// "Apply" sets the titles of the selected scene, "All" those of every scene.
enum class TitleScope { kSelected, kAll };

class SceneEditor {
public:
    SceneEditor() = default;
    SceneEditor(const SceneEditor &) = delete;
    SceneEditor &operator=(const SceneEditor &) = delete;

    // The scenes of the video's scene file (one scene for a video without one, the
    // error entry after the scenes a damaged file gives); none selected, not modified.
    void load(SceneVideo video);
    // No video: an empty list.
    void clear();
    // The scene file read again: the changes are dropped.
    void reload();
    // The pictures read from now on are drawn in this style.
    void setInfoStyle(SceneInfoStyle style);

    bool hasVideo() const { return video_.has_value(); }
    // The video edited; only with hasVideo.
    const SceneVideo &video() const { return *video_; }
    const SceneList &list() const { return list_; }
    bool modified() const { return modified_; }
    std::optional<size_t> selected() const { return selected_; }
    // The selected scene, or null.
    const Scene *current() const;

    // Selects the entry: its Number follows its place, its texts and picture are read
    // when they were not yet. False, nothing changed, for an index outside the list.
    bool select(size_t index);
    // The frames of the selected scene; the whole video without a selection.
    FrameRange playRange() const;

    // "Insert a scene": the scene holding the frame (not at its first frame) ends
    // there, and a new scene from the frame to its former end follows it, titled as
    // it with " <<", and is selected. False, nothing changed, when no scene holds
    // the frame past its first one.
    bool insertAt(int64_t frame);
    // "Delete a scene": the selected scene is merged into the one before it, which
    // then is selected. False, nothing changed, without a selection or on the first scene.
    bool deleteSelected();
    // The frame, within the selected scene, becomes its picture. False, nothing
    // changed, without a selection or for a frame outside the scene.
    bool choosePicture(int64_t frame);

    // The templates of the selected scene's title and subtitle (for the title editor).
    SceneTitles currentTemplates() const;
    // The titles the templates give the selected scene (the title editor's preview).
    SceneTitles preview(const SceneTitles &templates) const;
    // Sets the titles from the templates, expanded for each scene; with the selected
    // scope and no selection nothing changes.
    void applyTitles(const SceneTitles &templates, TitleScope scope);

    // Writes the list to the video's scene file; false, with error saying why and
    // the list still modified, when it could not be written.
    bool save(QString *error = nullptr);

    // An export reads the list on its worker until giveBack. Null when there is no
    // video or the video is another one.
    SceneList *lend(const QString &videoPath);
    void giveBack();
    bool lent() const { return lent_; }

private:
    SceneInfoSource &source();
    // Turns every title and subtitle into its template, then the list is changed
    // and Renumber expands them again.
    void toTemplates();
    void renumber();
    // The duration and end texts after the scene's end moved.
    void recomputeLength(Scene &scene) const;
    void fitTitles(Scene &scene) const;

    std::optional<SceneVideo> video_;
    SceneList list_;
    std::unique_ptr<SceneInfoSource> source_;  // opened at the first frame read
    std::optional<size_t> selected_;
    bool modified_ = false;
    bool lent_ = false;
    // A load asked for while the list was lent, done when it comes back: the video,
    // or none for Clear.
    bool loadPending_ = false;
    std::optional<SceneVideo> pendingVideo_;
};
