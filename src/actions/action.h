// The actions of the main window, in core: caption, hint, shortcuts, category and
// state, with the command-line switch and the script token that start them too.
// The window binds each to a QAction; the headless runner uses them as they are.
// UI thread only.
#pragma once

#include "actions/actionid.h"
#include "base/eventwait.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The state the main window's actions share: the parameters of the action being
// started, whether its preparation succeeded, and whether a command run or a
// folder scan is in progress (the script runner waits on it).
struct ActionParams {
    QStringList paramList;
    bool prepared = true;

    bool commandRunning() const { return commandRunning_; }
    // The end of the run wakes commandEnd.
    void setCommandRunning(bool running)
    {
        commandRunning_ = running;
        if (!running)
            commandEnd.wake();
    }
    // Where a script runner waits for the command its entry started.
    EventWait commandEnd;

private:
    bool commandRunning_ = false;
};

class Action {
public:
    using Handler = std::function<void()>;

    // name: the component name ("saQuitter"), which the window gives its QAction as
    // object name.
    Action(ActionId id, QString name, QString category, ActionParams &params);
    Action(const Action &) = delete;
    Action &operator=(const Action &) = delete;
    virtual ~Action() = default;

    ActionId id() const { return id_; }
    const QString &name() const { return name_; }
    const QString &category() const { return category_; }

    // Stored in lower case.
    const QString &switchText() const { return switch_; }
    void setSwitch(const QString &value) { switch_ = value.toLower(); }
    const QString &token() const { return token_; }
    void setToken(const QString &value) { token_ = value.toLower(); }

    QString caption;
    QString hint;
    QList<QKeySequence> shortcuts;  // the main one first
    bool enabled = true;
    bool visible = true;
    bool autoCheck = false;
    int imageIndex = -1;
    Handler onPrepare;

    bool checked() const { return checked_; }
    virtual void setChecked(bool value) { checked_ = value; }
    virtual bool isToggle() const { return false; }

    // The handler that running the action calls now.
    virtual const Handler &executionHandler() const = 0;

    // As from a menu: nothing when disabled; the preparation may ask the user and
    // fill the parameters; the execution runs when it succeeded.
    void execute();

protected:
    ActionParams &params_;

private:
    ActionId id_;
    QString name_;
    QString category_;
    QString switch_;
    QString token_;
    bool checked_ = false;
};

// An action with one handler.
class SimpleAction final : public Action {
public:
    using Action::Action;

    Handler onExecute;
    const Handler &executionHandler() const override { return onExecute; }
};

// An action over a two-state thing (sound muted, list shown ...): its caption, hint,
// image and handler are those of its present state, and running it runs the handler
// of that state, which switches the thing and sets the opposite state.
class ToggleAction final : public Action {
public:
    using Action::Action;

    QString trueCaption;
    QString falseCaption;
    QString trueHint;
    QString falseHint;
    int trueImageIndex = -1;
    int falseImageIndex = -1;
    Handler onTrueExecute;
    Handler onFalseExecute;

    void setChecked(bool value) override;
    bool isToggle() const override { return true; }
    const Handler &executionHandler() const override { return checked() ? onTrueExecute : onFalseExecute; }
};
