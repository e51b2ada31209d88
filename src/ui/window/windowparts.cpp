#include "ui/window/windowparts.h"

TWindowParts DefaultWindowParts()
{
    return {};
}
