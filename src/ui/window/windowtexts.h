// The window's own texts made from the product's name and version. Pure; any thread.
#pragma once

#include <QString>

// "Morvik 7.2.1 en"
QString ProductTitle();
// "Morvik 7.2.1 en by Quenlor"
QString WindowCaption();
// "Quit Morvik"
QString QuitHint();
// "The commands of Morvik 7.2.1 en"
QString ShortcutTableCaption();
// The help of the empty list, in the tag language.
QString EmptyListHelp();
// The caption of the F3 and F4 actions for the program chosen for them: "Open with "
// and the program's name without extension, or "Open with..." when none is chosen.
QString OpenWithCaption(const QString &program);
