/*
 * Builds the markup message shown in place of the picture. It puts together a header, a start
 * piece, the file name or codec, and an end piece, each translated in the "PlayerMessages" context
 * only when the message is assembled. kMessages maps most failure codes to their pieces; the
 * command break and read failures have their own pieces, and any other code gets a fixed notice.
 */
#include "media/player/playermessages.h"

#include "base/textformat.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace {

// The pieces are translated where a message is put together.
constexpr const char *kHeader =
    QT_TRANSLATE_NOOP("PlayerMessages", "<br><br><br><b><i><SIZE 14>Video not available</size></i></b><br><br>");

constexpr const char *kFileStart = QT_TRANSLATE_NOOP("PlayerMessages", "The file<br><br><b><color blue>");
constexpr const char *kCodecStart = QT_TRANSLATE_NOOP(
    "PlayerMessages", "There is no decoder on your system (FFmpeg) that can decompress the<br><B><COLOR BLUE>codec ");

// Each message: what comes before the name or codec, which one, and what follows it.
struct MessageParts {
    // This is matched against the player's failure code, and the first matching row is used.
    int code;
    const char *start;
    bool codec;  // else the file name
    const char *end;
};

const MessageParts kMessages[] = {
    {kFailureSource, kFileStart, false, QT_TRANSLATE_NOOP("PlayerMessages", "</color></b><br>is not found.")},
    {kFailureDecoder, kFileStart, false,
     QT_TRANSLATE_NOOP("PlayerMessages", "</color></b><br><br>seems to have a non standard DV codec.<br>"
                                         "To show the video, try to change the codec \"%s\" to \"dvsd\".")},
    {kFailureOnlyAudio, kFileStart, false,
     QT_TRANSLATE_NOOP("PlayerMessages", "</color></b><br><br>has only audio streams")},
    {kFailureAvi, kFileStart, false,
     QT_TRANSLATE_NOOP("PlayerMessages", "</color></b><br><br>seems not to be a correct AVI file.")},
    {kFailureDv, kFileStart, false,
     QT_TRANSLATE_NOOP("PlayerMessages", "</color></b><br><br>seems not to be a correct DV file.")},
    {kFailureCodecAudio, kCodecStart, true,
     QT_TRANSLATE_NOOP("PlayerMessages", "</COLOR></B><br><br><i>You can play the Audio</i>")},
    {kFailureCodecUnknown, kCodecStart, true,
     QT_TRANSLATE_NOOP("PlayerMessages", "</COLOR></B><br><br><i>Unknown audio</i>")},
    {kFailureCodecNoAudio, kCodecStart, true,
     QT_TRANSLATE_NOOP("PlayerMessages", "</COLOR></B><br><br><i>No Audio</i>")},
};

constexpr const char *kCommandStart =
    QT_TRANSLATE_NOOP("PlayerMessages", "Temporary break of the video<br>to execute a command<br><br><b><color blue>");
// This piece is plain closing markup, so it is not translated.
const QString kCommandEnd = QStringLiteral("</color></b>");

QString piece(const char *text)
{
    // Translating at call time means a language loaded later still applies.
    return QCoreApplication::translate("PlayerMessages", text);
}

}  // namespace

QString playerFailureMessage(int code, const QString &fileName, const QString &codec)
{
    // The command break is checked before the table, which has no row for it.
    if (code == kFailureCommand)
        return piece(kHeader) + piece(kCommandStart) + fileName + kCommandEnd;
    const auto *parts = std::ranges::find(kMessages, code, &MessageParts::code);
    if (parts == std::end(kMessages))
        return QCoreApplication::translate("PlayerMessages",
                                           "Please tell Quenlor that occured the failure: Error in AfficherCode");
    // Only the decoder message holds a "%s" placeholder, which formatText fills with the codec.
    const QString end = code == kFailureDecoder ? formatText(piece(parts->end), {codec}) : piece(parts->end);
    return piece(kHeader) + piece(parts->start) + (parts->codec ? codec : fileName) + end;
}

QString playerReadFailureMessage(const QString &fileName, const QString &reason)
{
    // The reason is appended as given, untranslated, after the translated pieces.
    return piece(kHeader) + piece(kFileStart) + fileName
         + QCoreApplication::translate("PlayerMessages", "</color></b><br><br>could not be read to its end:<br>")
         + reason;
}
