// Helpers of the window's tests: answering a modal dialog from inside its event loop,
// and the pictures of the widgets that `MORVIK_SCREENSHOTS` asks for.
#pragma once

#include "commands/engine/userinterface.h"

#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace uitest {

// The user interface of a controller under test: answers No to every question and
// keeps what it was told.
struct QuietUser final : UserInterface {
    Answer ask(const QString &question, bool) override
    {
        log << QStringLiteral("ask ") + question;
        return kAnswerNo;
    }
    void showError(const QString &message) override { log << QStringLiteral("error ") + message; }
    void showInformation(const QString &message) override { log << QStringLiteral("info ") + message; }
    void showStatus(const QString &, StatusRole) override {}
    void startProgress(int) override {}
    void setProgress(int) override {}
    void endProgress() override {}
    QStringList log;
};

// Runs act on the modal dialog once it is on screen (from the dialog's own event
// loop), so a test can fill it and press its buttons while exec() waits.
void whenModal(std::function<void(QWidget *dialog)> act);

// The folder MORVIK_SCREENSHOTS names, or empty when no pictures are wanted.
QString screenshotFolder();

// Writes <name>@1x.png, <name>@1.5x.png and <name>@2x.png of the widget, drawn at device
// pixel ratio 1, 1.5 and 2, into the screenshot folder; the widget is laid out and polished first.
void saveScreenshots(QWidget *widget, const QString &name);

// A dark palette as dark desktop themes give: light text on dark grey.
QPalette darkPalette();

}  // namespace uitest
