/*
 * Installs an event filter, parented to the window and so deleted with it, that handles a plain
 * Esc aimed at the window itself. The filter accepts the shortcut-override event so that no
 * shortcut claims the key, and then closes the window on the key press that follows.
 */
#include "ui/closeonescape.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool isPlainEscape(const QEvent *event)
{
    // The cast is sound only because each caller checks the event type first. An Esc pressed with
    // any modifier is left to others.
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

// Key events that no child took reach the window, where the filter sits.
class EscapeCloses final : public QObject {
public:
    explicit EscapeCloses(QWidget *window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::ShortcutOverride && isPlainEscape(event)) {
            event->accept();
            return true;
        }
        if (watched == window_ && event->type() == QEvent::KeyPress && isPlainEscape(event)) {
            window_->close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *window_;
};

}  // namespace

void closeOnEscape(QWidget *window)
{
    window->installEventFilter(new EscapeCloses(window));
}
