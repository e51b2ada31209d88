// The program's own icons (the SVGs of ui/icons/), drawn in the palette's text colour
// wherever they say "currentColor", so that they suit light and dark desktops and
// stay sharp at every size and scale. UI thread only.
#pragma once

#include <QIcon>
#include <QString>

// Makes the resources of ui/icons/ reachable as ":/icons/..."; done by themedIcon too.
void initUiResources();

// The icon ":/icons/<name>.svg"; the null icon when there is no such file.
QIcon themedIcon(const QString &name);
