// Draws every registered view into PNG files:
//   morvik-screenshots --out FOLDER [--suffix @2x] [--font-scale F] [NAME...]
// The scale comes from the environment (QT_SCALE_FACTOR), so that fonts and icons are
// laid out at that scale as on a desktop that uses it; --font-scale draws the views
// with the desktop font that many times as large, as a user who sets a larger font.
#include "views.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPixmap>

#include <cstdio>

namespace {

// The offscreen platform tells of every window that it has no window manager to pass
// size hints to; the other messages are worth seeing.
QtMessageHandler standardMessages = nullptr;

void quietOffscreenMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QStringLiteral("does not support propagateSizeHints")))
        standardMessages(type, context, message);
}

}  // namespace

int main(int argc, char **argv)
{
    standardMessages = qInstallMessageHandler(quietOffscreenMessages);
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString out = QStringLiteral("screenshots");
    QString suffix;
    QStringList only;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QStringLiteral("--out") && !args.isEmpty())
            out = args.takeFirst();
        else if (arg == QStringLiteral("--suffix") && !args.isEmpty())
            suffix = args.takeFirst();
        else if (arg == QStringLiteral("--font-scale") && !args.isEmpty()) {
            QFont font = QApplication::font();
            font.setPointSizeF(font.pointSizeF() * args.takeFirst().toDouble());
            QApplication::setFont(font);
        }
        else
            only << arg;
    }
    QDir().mkpath(out);
    // Views read no user preferences and write none.
    ScreenshotContext context;
    qputenv("XDG_CONFIG_HOME", context.folder().toUtf8() + "/config");
    int failures = 0;
    for (const ScreenshotView &view : screenshotViews()) {
        if (!only.isEmpty() && !only.contains(view.name))
            continue;
        const QPixmap picture = view.make(context);
        const QString file = QDir(out).filePath(view.name + suffix + QStringLiteral(".png"));
        if (picture.isNull() || !picture.save(file)) {
            std::fprintf(stderr, "could not draw %s\n", qPrintable(view.name));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(file));
        }
        context.clear();
    }
    return failures == 0 ? 0 : 1;
}
