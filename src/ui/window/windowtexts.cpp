#include "ui/window/windowtexts.h"

#include "base/product.h"
#include "base/textformat.h"
#include "formats/container/videofilenames.h"


QString productTitle()
{
    return kProductName + u' ' + kProductVersion + QStringLiteral(" en");
}

QString windowCaption()
{
    return productTitle() + QStringLiteral(" by ") + kCompanyName;
}

QString quitHint()
{
    return formatText(QStringLiteral("Quit %s"), {kProductName});
}

QString shortcutTableCaption()
{
    return formatText(QStringLiteral("The commands of %s"), {productTitle()});
}

QString emptyListHelp()
{
    return QStringLiteral("Drag and drop one or several files to this window.<br><br>")
           + QStringLiteral("You may also open or paste files with speed buttons or menus. <br><br>")
           + QStringLiteral("Open all the videos of your computer with Ctrl+F7.<br><br>")
           + formatText(QStringLiteral("Only the files with extension %s will be processed.<br><br>"),
                        {videoFileNamePatterns().join(QLatin1Char(' '))})
           + QStringLiteral("Type F10 to change the Settings, F1 to show the \"About\" panel.<br><br>")
           + QStringLiteral("Type F11 to display the list of available commands with all keyboard shortcuts and switches.");
}
