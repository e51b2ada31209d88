// The views `make screenshots` draws: one registry of named views, each made by a
// function that builds and shows what is to be seen and returns its picture. A file of
// views registers its own (const TRegisterViews kMyViews{...}); add a file here for new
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
class TUIForm;

// What the views share: a folder of their own (with generated videos and the program's
// preferences kept inside it), and the main window made as the program makes it.
class TScreenshotContext {
public:
    TScreenshotContext();

    // A DV video made by the sample generator in the context's folder, once.
    QString MakeVideo(const QString &name, const QStringList &options = {});
    // The main window, started with the arguments and shown once the files it opens
    // are listed. Owned by the context until the next view.
    TUIForm &Window(const QStringList &arguments = {}, TWindowParts parts = DefaultWindowParts());
    // Serves events for a while, so that what was started can show.
    static void Settle(int milliseconds = 50);
    // The widget as it is drawn, once what it started has shown.
    static QPixmap Picture(QWidget *widget);
    // The modal dialog that open() shows, as it is drawn; the dialog is then dismissed
    // with Escape. A null picture when no dialog came.
    static QPixmap WhileModal(const std::function<void()> &open);
    QString Folder() const { return dir_.path(); }

    // What a view made and wants kept until it is drawn.
    void Keep(QWidget *widget);
    void Clear();

private:
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<QWidget>> kept_;
};

using TViewMaker = std::function<QPixmap(TScreenshotContext &context)>;

struct TScreenshotView {
    QString name;
    TViewMaker make;
};

std::vector<TScreenshotView> &ScreenshotViews();

struct TRegisterViews {
    TRegisterViews(std::initializer_list<TScreenshotView> views);
};
