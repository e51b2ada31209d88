// Player: the player. It owns the playback graph and its filters for the whole
// run, builds the graph for the file shown (the DV graph for DV files, the general
// graph for other AVI files), plays, pauses and moves it frame-accurately, and
// gives the status texts of the frame shown every 40 ms. The picture and the sound
// go to the outputs given at creation, which may be headless.
//
// Everything is called on the thread the player lives in (the window thread).
// The waits for a drawn frame keep processing that thread's events, so other
// handlers may run meanwhile; they end when the player's inlay filter says from
// the streaming thread that it drew a frame, or when the graph has paused. The
// outputs and the shared inlay settings must outlive it; the player keeps its own
// copy of what it shows.
#pragma once

#include "base/eventwait.h"
#include "media/stock/avisplitter.h"
#include "media/stock/colorconverter.h"
#include "media/dvfilters/datecodescenefilter.h"
#include "media/dvfilters/inlayfilter.h"
#include "media/codecs/dvdecoder.h"
#include "media/stock/dvsplitter.h"
#include "media/stock/filesource.h"
#include "media/graph/filtergraph.h"
#include "media/inlay/inlaysettings.h"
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
struct PlayerView {
    bool picture = false;
    bool trackBar = false;
    QString message;  // empty while the picture shows
    bool operator==(const PlayerView &) const = default;
};

// The moves of the stepping actions and of the start and end buttons.
enum class PlayerMove {
    kNextFrame,
    kPreviousFrame,
    kNextSecond,
    kPreviousSecond,
    kNextMinute,
    kPreviousMinute,
    kEnd,
    kStart,
};

class Player final : public QObject {
    Q_OBJECT

public:
    static constexpr const char *kDetectorGraphName = "vScenedetect";
    static constexpr int kStatusIntervalMs = 40;

    Player(PlayerVideoOutput &video, PlayerSoundOutput &sound, QObject *parent = nullptr);
    // Stops and empties the graph.
    ~Player() override;

    // Builds the graph for the video (none: nothing is shown) and shows its first
    // frame. True when a graph was built.
    bool loadFile(const std::optional<PlayedVideo> &video);
    // Moves by n frames, within the file, and waits until the frame is drawn.
    void stepFrames(int64_t n);
    // Moves by t in media time (100 ns), within the file.
    void seekBy(int64_t t);
    // Moves to p in the player's time format, pauses and waits for the frame.
    void seekTo(int64_t p);
    // A step by frames of the file's rate, or by media time when the rate is 0.
    void move(PlayerMove move);
    // The track bar's value 0..1000 as a position in the file.
    void seekToTrack(int value);
    // When not running: the frame shown is drawn again (new inlay settings).
    void redraw();
    // Keeps moves and playing within the frames first to last (the scene being
    // edited; the whole file after a load): a frame outside is brought in, and
    // playing ends at last and goes back to first. Only for a file shown by frames.
    void setPlayRange(int64_t first, int64_t last);
    void pauseIfNot();
    void play();
    // Empties the graph so that a command may use the file; a later load that
    // cannot build says why.
    void releaseForCommand();
    void resetPlayer();

    // Volume 0..10000 and mute, applied to the sound at once.
    void setVolume(int volume);
    void setMute(bool muted);
    int volume() const { return volume_; }
    bool muted() const { return muted_; }
    // What is played of four-channel DV sound: the first pair, the second, or both mixed
    // (Both); applied from the next frame on while playing. The pairs are read from the DV
    // frames (a type 2 file's too, whose sound stream holds only the first pair); a frame
    // with one pair plays it.
    void setPlayedSoundPairs(DvAudioPairs pairs);
    DvAudioPairs playedSoundPairs() const { return dvsplitter_.playedPairs(); }
    // The video shown plays its sound from DV frames of two stereo pairs: the choice tells.
    bool soundPairsChoosable() const;
    // The shared inlay settings, which a load gives the file's time difference;
    // the player's own record until one is given. displayed: "is Incrust On".
    void setSharedInlay(InlaySettings *shared) { inlay_ = shared ? shared : &ownInlay_; }
    InlaySettings &sharedInlay() const { return *inlay_; }
    void setInlayDisplayed(bool displayed);
    // The pattern of the datecode in the status ("Format pour Afficher Datecode").
    void setDatecodePattern(const QString &pattern) { datecodePattern_ = pattern; }
    // While the inlay is edited the video loops at its end instead of pausing.
    void setLoopAtEnd(bool loop) { loopAtEnd_ = loop; }

    // The video shown, or none.
    const PlayedVideo *currentFile() const { return current_ ? &*current_ : nullptr; }
    bool built() const { return built_; }
    int failureCode() const { return failureCode_; }
    const PlayerView &view() const { return view_; }
    bool videoShown() const { return videoShown_; }
    bool soundPlayed() const { return soundPlayed_; }
    bool stoppedForCommand() const { return stoppedForCommand_; }
    TimeFormat positionFormat() const { return graph_.getTimeFormat(); }
    int64_t begin() const { return begin_; }
    int64_t duration() const { return duration_; }
    // Reads the position anew.
    int64_t position();
    // The position of the picture shown, in the player's time format; none before one.
    std::optional<int64_t> shownPosition() const;
    int trackPosition() const { return trackPosition_; }
    GraphState state() const { return graph_.getState(); }
    // The status texts of the frame shown (what the timer sends).
    PlayerStatus status();

    DatecodeSceneFilter &sceneDetector() { return detector_; }
    InlayFilter &inlayFilter() { return inlayFilter_; }
    FilterGraph &filterGraph() { return graph_; }

Q_SIGNALS:
    void StatusChanged(const PlayerStatus &status);
    void viewChanged(const PlayerView &view);

private:
    bool buildDvGraph(const PlayedVideo &video);
    bool buildGeneralGraph(const PlayedVideo &video);
    bool loadSource(const PlayedVideo &video);
    void connectPicture();
    void renderSound(Filter &filter, size_t firstPin);
    void setTimeFormat(const PlayedVideo &video);
    void showView(PlayerView view);
    int64_t clamped(int64_t position) const;
    void setPositions(int64_t current, std::optional<int64_t> stop);
    bool waitForFrame();
    void onCompleted(const GraphCompletion &completion);
    void onFirstPause();
    void onTimer();

    PlayerVideoOutput &videoOutput_;
    PlayerSoundOutput &soundOutput_;
    FilterGraph graph_;
    SystemClock systemClock_;
    FileSourceFilter source_;
    AviSplitter avisplitter_;
    DvSplitter dvsplitter_;
    DvSplitter frameSound_;  // the two pairs of a type 2 file's DV frames
    DatecodeSceneFilter detector_;
    DvDecoder dvdecoder_;
    InlayFilter inlayFilter_;
    ColorConverter color_;
    VideoWindow videoWindow_;
    QTimer statusTimer_;
    QMetaObject::Connection pausedHandler_;
    EventWait frameWait_;  // woken by a frame drawn, a pause reached, the graph stopped

    InlaySettings ownInlay_;
    InlaySettings *inlay_ = &ownInlay_;
    bool inlayDisplayed_ = true;
    bool loopAtEnd_ = false;
    int volume_ = 5000;
    bool muted_ = false;
    // The locale's short date and long time until the owner gives the preference.
    QString datecodePattern_ = QStringLiteral("ddddd tt");

    std::optional<PlayedVideo> current_;
    bool built_ = false;
    int failureCode_ = 0;
    bool videoShown_ = false;
    bool soundPlayed_ = false;
    bool stoppedForCommand_ = false;
    int64_t begin_ = 0;
    int64_t duration_ = 0;
    int64_t position_ = 0;
    int trackPosition_ = 0;
    PlayerView view_;
};
