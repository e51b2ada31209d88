/*
 * Runs an action as a menu does: the shared parameters are reset, the preparation may cancel by
 * clearing prepared, and only then does the present state's handler run.
 */
#include "actions/action.h"

Action::Action(ActionId id, QString name, QString category, ActionParams &params)
    : params_(params), id_(id), name_(std::move(name)), category_(std::move(category))
{
}

void Action::execute()
{
    if (!enabled)
        return;
    // Reapplies the present state, so a toggle's caption, hint and image match it before it runs.
    if (isToggle())
        setChecked(checked());
    params_.prepared = true;
    params_.paramList.clear();
    if (onPrepare)
        onPrepare();
    if (params_.prepared && executionHandler())
        executionHandler()();
}

void ToggleAction::setChecked(bool value)
{
    caption = value ? trueCaption : falseCaption;
    hint = value ? trueHint : falseHint;
    imageIndex = value ? trueImageIndex : falseImageIndex;
    Action::setChecked(value);
}
