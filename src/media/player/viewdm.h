// Tviewdm: the player. It owns the playback graph and its filters for the whole
// run, builds the graph for the file shown (the DV graph for DV files, the general
// graph for other AVI files), plays, pauses and moves it frame-accurately, and
// gives the status texts of the frame shown every 40 ms. The picture and the sound
// go to the outputs given at creation, which may be headless.
//
// Everything is called on the thread the player lives in (the window thread).
// The waits for a drawn frame keep processing that thread's events, so other
// handlers may run meanwhile; the overlay filter sets FramePassed on the
// streaming thread. The outputs and the shared overlay settings must outlive it;
// the player keeps its own copy of what it shows.
#pragma once

#include "media/stock/avisplitter.h"
#include "media/stock/colorconverter.h"
#include "media/dvfilters/dv_scenedetectfilter.h"
#include "media/dvfilters/dv_superposer.h"
#include "media/codecs/dvdecoder.h"
#include "media/stock/dvsplitter.h"
#include "media/stock/filesource.h"
#include "media/graph/filtergraph.h"
#include "media/inlay/incrustrec.h"
#include "media/player/playedvideo.h"
#include "media/player/playeroutputs.h"
#include "media/player/playerrenderers.h"
#include "media/player/playerstatus.h"
#include "media/graph/referenceclock.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <optional>

// What the video area shows: the picture, or a message (with or without the
// track bar and status label, which stay when the sound plays).
struct TPlayerView {
    bool picture = false;
    bool trackBar = false;
    QString message;  // empty while the picture shows
    bool operator==(const TPlayerView &) const = default;
};

// The moves of the stepping actions and of the start and end buttons.
enum class TPlayerMove {
    kNextFrame,
    kPreviousFrame,
    kNextSecond,
    kPreviousSecond,
    kNextMinute,
    kPreviousMinute,
    kEnd,
    kStart,
};

class Tviewdm final : public QObject {
    Q_OBJECT

public:
    static constexpr const char *kDetectorGraphName = "vScenedetect";
    static constexpr int kStatusIntervalMs = 40;

    Tviewdm(PlayerVideoOutput &video, PlayerSoundOutput &sound, QObject *parent = nullptr);
    // Stops and empties the graph.
    ~Tviewdm() override;

    // Builds the graph for the video (none: nothing is shown) and shows its first
    // frame. True when a graph was built.
    bool LoadFile(const std::optional<TPlayedVideo> &video);
    // Moves by n frames, within the file, and waits until the frame is drawn.
    void StepFrames(int64_t n);
    // Moves by t in media time (100 ns), within the file.
    void SeekBy(int64_t t);
    // Moves to p in the player's time format, pauses and waits for the frame.
    void SeekTo(int64_t p);
    // A step by frames of the file's rate, or by media time when the rate is 0.
    void Move(TPlayerMove move);
    // The track bar's value 0..1000 as a position in the file.
    void SeekToTrack(int value);
    // When not running: the frame shown is drawn again (new inlay settings).
    void Redraw();
    // Keeps moves and playing within the frames first to last (the scene being
    // edited; the whole file after a load): a frame outside is brought in, and
    // playing ends at last and goes back to first. Only for a file shown by frames.
    void SetPlayRange(int64_t first, int64_t last);
    void PauseIfNot();
    void Play();
    // Empties the graph so that a command may use the file; a later load that
    // cannot build says why.
    void ReleaseForCommand();
    void ResetPlayer();

    // Volume 0..10000 and mute, applied to the sound at once.
    void SetVolume(int volume);
    void SetMute(bool muted);
    int Volume() const { return volume_; }
    bool Muted() const { return muted_; }
    // The shared overlay settings, which a load gives the file's time difference;
    // the player's own record until one is given. displayed: "is Incrust On".
    void SetSharedOverlay(TIncrustSettings *shared) { overlay_ = shared ? shared : &ownOverlay_; }
    TIncrustSettings &SharedOverlay() const { return *overlay_; }
    void SetInlayDisplayed(bool displayed);
    // The pattern of the datecode in the status ("Format pour Afficher Datecode").
    void SetDatecodePattern(const QString &pattern) { datecodePattern_ = pattern; }
    // While the inlay is edited the video loops at its end instead of pausing.
    void SetLoopAtEnd(bool loop) { loopAtEnd_ = loop; }

    // The video shown, or none.
    const TPlayedVideo *CurrentFile() const { return current_ ? &*current_ : nullptr; }
    bool Built() const { return built_; }
    int FailureCode() const { return failureCode_; }
    const TPlayerView &View() const { return view_; }
    bool VideoShown() const { return videoShown_; }
    bool SoundPlayed() const { return soundPlayed_; }
    bool StoppedForCommand() const { return stoppedForCommand_; }
    TimeFormat PositionFormat() const { return graph_.GetTimeFormat(); }
    int64_t Begin() const { return begin_; }
    int64_t Duration() const { return duration_; }
    // Reads the position anew.
    int64_t Position();
    // The position of the picture shown, in the player's time format; none before one.
    std::optional<int64_t> ShownPosition() const;
    int TrackPosition() const { return trackPosition_; }
    GraphState State() const { return graph_.GetState(); }
    // The status texts of the frame shown (what the timer sends).
    TPlayerStatus Status();

    Tdv_sceneDetect &SceneDetector() { return detector_; }
    Tdv_Superposer &Superposer() { return superposer_; }
    FilterGraph &Graph() { return graph_; }

Q_SIGNALS:
    void StatusChanged(const TPlayerStatus &status);
    void ViewChanged(const TPlayerView &view);

private:
    bool BuildDvGraph(const TPlayedVideo &video);
    bool BuildGeneralGraph(const TPlayedVideo &video);
    bool LoadSource(const TPlayedVideo &video);
    void ConnectPicture();
    void RenderSound(Filter &filter, size_t firstPin);
    void SetTimeFormat(const TPlayedVideo &video);
    void ShowView(TPlayerView view);
    int64_t Clamped(int64_t position) const;
    void SetPositions(int64_t current, std::optional<int64_t> stop);
    bool WaitForFrame();
    void OnCompleted(const GraphCompletion &completion);
    void OnFirstPause();
    void OnTimer();

    PlayerVideoOutput &videoOutput_;
    PlayerSoundOutput &soundOutput_;
    FilterGraph graph_;
    SystemClock systemClock_;
    FileSourceFilter source_;
    AviSplitter avisplitter_;
    DvSplitter dvsplitter_;
    Tdv_sceneDetect detector_;
    DvDecoder dvdecoder_;
    Tdv_Superposer superposer_;
    ColorConverter color_;
    TVideoWindow videoWindow_;
    QTimer statusTimer_;
    QMetaObject::Connection pausedHandler_;

    TIncrustSettings ownOverlay_;
    TIncrustSettings *overlay_ = &ownOverlay_;
    bool inlayDisplayed_ = true;
    bool loopAtEnd_ = false;
    int volume_ = 5000;
    bool muted_ = false;
    // The locale's short date and long time until the owner gives the preference.
    QString datecodePattern_ = QStringLiteral("ddddd tt");

    std::optional<TPlayedVideo> current_;
    bool built_ = false;
    int failureCode_ = 0;
    bool videoShown_ = false;
    bool soundPlayed_ = false;
    bool stoppedForCommand_ = false;
    int64_t begin_ = 0;
    int64_t duration_ = 0;
    int64_t position_ = 0;
    int trackPosition_ = 0;
    TPlayerView view_;
};
