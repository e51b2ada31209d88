#include "scenes/scene.h"

#include "scenes/durationtext.h"
#include "shell/geometry.h"

#include <QColor>
#include <QSize>

namespace {

// A black picture of that size. Every scene starts with the same one, shared
// until its picture is replaced, so that a list of thousands of scenes does not
// hold thousands of blank pictures. One per thread: QImage copies are safe to
// hand across threads, the cache itself is not.
QImage blankThumbnail(QSize size)
{
    thread_local QImage blank;
    if (blank.size() != size) {
        blank = QImage(size, QImage::Format_RGB888);
        blank.fill(Qt::black);
    }
    return blank;
}

}  // namespace

Scene::Scene(int32_t beginFrame, int32_t endFrame, const SceneContext &context)
    : beginFrame(beginFrame), endFrame(endFrame)
{
    if (!context.videoOpen)
        return;
    const QSize size = fitRect(context.pictureWidth, context.pictureHeight, QRect(0, 0, kThumbnailMaxWidth, kThumbnailMaxHeight)).size();
    if (!size.isEmpty())
        thumbnail = blankThumbnail(size);
    if (auto text = ::durationText(frameCount(), context.fps, context.durationStyle))
        durationText = *text;
}

QString exportedDatecodeText(const Scene &scene)
{
    if (!scene.clockFault)
        return scene.datecodeText;
    return QString(scene.datecodeText).append(u' ').append(QLatin1String(clockFaultFlag(*scene.clockFault)));
}
