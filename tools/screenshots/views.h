// The views `make screenshots` draws: one registry of named views, each made by a
// function that builds and shows what is to be seen and returns its picture. A file of
// views registers its own (const RegisterViews kMyViews{...}); add a file here for new
// windows, panels and dialogs. Main thread only.
#pragma once

#include "ui/window/windowparts.h"

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class MainWindow;

// What the views share: a folder of their own (with generated videos and the program's
// preferences kept inside it), and the main window made as the program makes it.
class ScreenshotContext {
public:
    ScreenshotContext();

    // A DV video made by the sample generator in the context's folder, once.
    QString makeVideo(const QString &name, const QStringList &options = {});
    // The main window, started with the arguments and shown once the files it opens
    // are listed. Owned by the context until the next view.
    MainWindow &window(const QStringList &arguments = {}, WindowParts parts = defaultWindowParts());
    // Serves events for a while, so that what was started can show.
    static void settle(int milliseconds = 50);
    // The widget as it is drawn, once what it started has shown.
    static QPixmap picture(QWidget *widget);
    // The modal dialog that open() shows, as it is drawn; the dialog is then dismissed
    // with Escape. A null picture when no dialog came.
    static QPixmap whileModal(const std::function<void()> &open);
    QString folder() const { return dir_.path(); }

    // What a view made and wants kept until it is drawn.
    void keep(QWidget *widget);
    void clear();

private:
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<QWidget>> kept_;
};

using ViewMaker = std::function<QPixmap(ScreenshotContext &context)>;

struct ScreenshotView {
    QString name;
    ViewMaker make;
};

std::vector<ScreenshotView> &screenshotViews();

struct RegisterViews {
    RegisterViews(std::initializer_list<ScreenshotView> views);
};
