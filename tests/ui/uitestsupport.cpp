/*
 * Runs a test's action on a modal dialog from inside that dialog's own event loop, writes pictures
 * of a widget at three pixel ratios when an environment variable names a folder, and builds a dark
 * palette. whenModal hands the action to a ModalWatcher on the heap, which filters the events of
 * the whole application. Each window that is shown queues a look, which runs in whatever event
 * loop turns next, so a look queued while exec() blocks runs in the dialog's loop. The first look
 * that finds a visible active modal widget stops filtering, schedules its own deletion and calls
 * the action, so the action runs at most once.
 */
#include "uitestsupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QPainter>

#include <gtest/gtest.h>

namespace uitest {

namespace {

// Looks for the modal dialog each time a window has been shown, from the event loop
// that runs next (the dialog's own, once exec() has shown it); acts once, then goes.
class ModalWatcher final : public QObject {
public:
    explicit ModalWatcher(std::function<void(QWidget *dialog)> act) : act_(std::move(act))
    {
        qApp->installEventFilter(this);
        lookLater();  // the dialog may be on screen already
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // Only top-level windows start a look; child widgets appearing inside a dialog do not.
        if (event->type() == QEvent::Show && object->isWidgetType() && static_cast<QWidget *>(object)->isWindow())
            lookLater();
        return false;
    }

private:
    void lookLater()
    {
        // The look is queued so that it runs after the show has finished, in the loop that handles
        // events next, and not inside the show event itself.
        QMetaObject::invokeMethod(this, [this] { look(); }, Qt::QueuedConnection);
    }
    void look()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        // done_ stops any looks that were already queued before the first one acted.
        if (done_ || !dialog || !dialog->isVisible())
            return;
        done_ = true;
        // The filter is removed and the deletion posted before act_ runs, so a dialog that act_
        // opens goes to a watcher created inside act_ rather than to this one; deleteLater waits
        // for the loop, so this object is still alive while act_ runs.
        qApp->removeEventFilter(this);
        deleteLater();
        act_(dialog);
    }

    std::function<void(QWidget *dialog)> act_;
    bool done_ = false;
};

}  // namespace

void whenModal(std::function<void(QWidget *dialog)> act)
{
    // The watcher owns itself and lives until it finds a modal dialog.
    new ModalWatcher(std::move(act));
}

QString screenshotFolder()
{
    // This is empty when the variable is unset, and then no pictures are written.
    return qEnvironmentVariable("MORVIK_SCREENSHOTS");
}

void saveScreenshots(QWidget *widget, const QString &name)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    widget->ensurePolished();
    if (QLayout *layout = widget->layout())
        layout->activate();
    // Layouts and scroll bars settle through posted events.
    QApplication::processEvents();
    // A fractional ratio rounds the pixel size: a width of 401 at 1.5 gives 601.5, which becomes
    // 602.
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QImage picture((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, render draws the widget at its logical size scaled up, not in the
        // top-left part of the image.
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        widget->render(&picture);
        const QString file = QStringLiteral("%1/%2@%3x.png").arg(folder, name, QString::number(ratio));
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
    }
}

QPalette darkPalette()
{
    // A palette built from one colour derives every role from it; the listed roles then override
    // the derived ones.
    QPalette palette(QColor(53, 53, 53));
    for (const auto &[role, colour] : {std::pair{QPalette::WindowText, QColor(Qt::white)},
                                       std::pair{QPalette::Base, QColor(42, 42, 42)},
                                       std::pair{QPalette::AlternateBase, QColor(66, 66, 66)},
                                       std::pair{QPalette::Text, QColor(Qt::white)},
                                       std::pair{QPalette::Button, QColor(53, 53, 53)},
                                       std::pair{QPalette::ButtonText, QColor(Qt::white)},
                                       std::pair{QPalette::ToolTipBase, QColor(53, 53, 53)},
                                       std::pair{QPalette::ToolTipText, QColor(Qt::white)},
                                       std::pair{QPalette::Highlight, QColor(42, 130, 218)},
                                       std::pair{QPalette::HighlightedText, QColor(Qt::black)},
                                       std::pair{QPalette::PlaceholderText, QColor(160, 160, 160)}})
        palette.setColor(role, colour);
    return palette;
}

}  // namespace uitest
