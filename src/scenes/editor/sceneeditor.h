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
struct TSceneVideo {
    QString path;
    int32_t frameCount = 0;
    SceneContext context;   // rate, picture size, duration style
    TTitleFacts facts;      // what the title placeholders take from it
    TSceneInfoStyle style;  // how its frames are shown in the pictures
};

// The frames the player may show: first to last, both included.
struct TFrameRange {
    int64_t first = 0;
    int64_t last = 0;
    bool operator==(const TFrameRange &) const = default;
};

// "Apply" sets the titles of the selected scene, "All" those of every scene.
enum class TTitleScope { kSelected, kAll };

class TSceneEditor {
public:
    TSceneEditor() = default;
    TSceneEditor(const TSceneEditor &) = delete;
    TSceneEditor &operator=(const TSceneEditor &) = delete;

    // The scenes of the video's scene file (one scene for a video without one, the
    // error entry after the scenes a damaged file gives); none selected, not modified.
    void Load(TSceneVideo video);
    // No video: an empty list.
    void Clear();
    // The scene file read again: the changes are dropped.
    void Reload();
    // The pictures read from now on are drawn in this style.
    void SetInfoStyle(TSceneInfoStyle style);

    bool HasVideo() const { return video_.has_value(); }
    // The video edited; only with HasVideo.
    const TSceneVideo &Video() const { return *video_; }
    const TSceneList &List() const { return list_; }
    bool Modified() const { return modified_; }
    std::optional<size_t> Selected() const { return selected_; }
    // The selected scene, or null.
    const TSceneClass *Current() const;

    // Selects the entry: its Number follows its place, its texts and picture are read
    // when they were not yet. False, nothing changed, for an index outside the list.
    bool Select(size_t index);
    // The frames of the selected scene; the whole video without a selection.
    TFrameRange PlayRange() const;

    // "Insert a scene": the scene holding the frame (not at its first frame) ends
    // there, and a new scene from the frame to its former end follows it, titled as
    // it with " <<", and is selected. False, nothing changed, when no scene holds
    // the frame past its first one.
    bool InsertAt(int64_t frame);
    // "Delete a scene": the selected scene is merged into the one before it, which
    // then is selected. False, nothing changed, without a selection or on the first scene.
    bool DeleteSelected();
    // The frame, within the selected scene, becomes its picture. False, nothing
    // changed, without a selection or for a frame outside the scene.
    bool ChoosePicture(int64_t frame);

    // The templates of the selected scene's title and subtitle (for the title editor).
    TSceneTitles CurrentTemplates() const;
    // The titles the templates give the selected scene (the title editor's preview).
    TSceneTitles Preview(const TSceneTitles &templates) const;
    // Sets the titles from the templates, expanded for each scene; with the selected
    // scope and no selection nothing changes.
    void ApplyTitles(const TSceneTitles &templates, TTitleScope scope);

    // Writes the list to the video's scene file; false, with error saying why and
    // the list still modified, when it could not be written.
    bool Save(QString *error = nullptr);

    // An export reads the list on its worker until GiveBack. Null when there is no
    // video or the video is another one.
    TSceneList *Lend(const QString &videoPath);
    void GiveBack();
    bool Lent() const { return lent_; }

private:
    TSceneInfoSource &Source();
    // Turns every title and subtitle into its template, then the list is changed
    // and Renumber expands them again.
    void ToTemplates();
    void Renumber();
    // The duration and end texts after the scene's end moved.
    void RecomputeLength(TSceneClass &scene) const;
    void FitTitles(TSceneClass &scene) const;

    std::optional<TSceneVideo> video_;
    TSceneList list_;
    std::unique_ptr<TSceneInfoSource> source_;  // opened at the first frame read
    std::optional<size_t> selected_;
    bool modified_ = false;
    bool lent_ = false;
    // A load asked for while the list was lent, done when it comes back: the video,
    // or none for Clear.
    bool loadPending_ = false;
    std::optional<TSceneVideo> pendingVideo_;
};
