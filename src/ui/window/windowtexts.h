// The window's own texts made from the product's name and version. Pure; any thread.
#pragma once

#include <QString>

// "Morvik 7.2.1 en"
QString productTitle();
// "Morvik 7.2.1 en by Quenlor"
QString windowCaption();
// "Quit Morvik"
QString quitHint();
// "The commands of Morvik 7.2.1 en"
QString shortcutTableCaption();
// The help of the empty list, in the tag language.
QString emptyListHelp();
