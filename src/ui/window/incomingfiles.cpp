/*
 * Takes in files from drops made by other programs and from the clipboard: the window's event
 * filter hands drops to the list, and the PasteFiles handler pastes what the clipboard offers. A
 * clipboard watcher keeps a flag of whether files are offered, which refreshActions folds into
 * PasteFiles' enabled state; it only narrows that state, so it runs after the window has set it.
 */
#include "ui/window/incomingfiles.h"

#include "actions/appcontroller.h"
#include "ui/filelist/droppedfiles.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QWidget>

IncomingFiles::IncomingFiles(QWidget &window, AppController &app) : QObject(&window), app_(app)
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    app_.actions().super<ActionId::PasteFiles>().onExecute = [this] {
        FileList &list = app_.list();
        list.pasteFiles(offeredFiles(QGuiApplication::clipboard()->mimeData()));
        // A script waits on the flag from the moment the action returns.
        if (list.scanning())
            app_.params().setCommandRunning(true);
    };
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        readClipboard();
        if (onClipboardChanged)
            onClipboardChanged();
    });
}

void IncomingFiles::readClipboard()
{
    clipboardHasFiles_ = !offeredFiles(QGuiApplication::clipboard()->mimeData()).isEmpty();
}

void IncomingFiles::refreshActions()
{
    Action &paste = app_.actions().action(ActionId::PasteFiles);
    // Clears the flag when the clipboard offers no files; it never sets it.
    paste.enabled = paste.enabled && clipboardHasFiles_;
}

bool IncomingFiles::eventFilter(QObject *watched, QEvent *event)
{
    // Rows dragged out of our own list are not dropped back into it.
    if (event->type() == QEvent::DragEnter) {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        // source() is null for a drag from another application.
        if (enter->source() == nullptr && !offeredFiles(enter->mimeData()).isEmpty()) {
            enter->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = offeredFiles(drop->mimeData());
        if (!files.isEmpty() && drop->source() == nullptr) {
            drop->acceptProposedAction();
            app_.list().dropFiles(files);
            return true;
        }
    }
    // Other events reach the window as usual.
    return QObject::eventFilter(watched, event);
}
