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
