#include "uitestsupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

namespace uitest {

void whenModal(std::function<void(QWidget *dialog)> act)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(dialog);
    });
    poll->start(5);
}

QString screenshotFolder()
{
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
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QImage picture((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        widget->render(&picture);
        const QString file = QStringLiteral("%1/%2@%3x.png").arg(folder, name, QString::number(ratio));
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
    }
}

}  // namespace uitest
