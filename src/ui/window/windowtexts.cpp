/*
 * Builds the window's texts from the product constants. Each phrase goes through
 * QCoreApplication::translate in the "WindowTexts" context, so only the translated fragments
 * change with the language while the names stay as they are.
 */
#include "ui/window/windowtexts.h"

#include "base/product.h"
#include "base/textformat.h"
#include "formats/container/videofilenames.h"

#include <QCoreApplication>

QString productTitle()
{
    // Name and version are joined by a space and a fixed suffix is appended; this title itself is
    // not translated.
    return kProductName + u' ' + kProductVersion + QStringLiteral(" en");
}

QString windowCaption()
{
    //: Between the product's title and its maker's name, in the window's caption.
    return productTitle() + QCoreApplication::translate("WindowTexts", " by ") + kCompanyName;
}

QString quitHint()
{
    // formatText puts the product name in place of %s in the translated phrase.
    return formatText(QCoreApplication::translate("WindowTexts", "Quit %s"), {kProductName});
}

QString shortcutTableCaption()
{
    return formatText(QCoreApplication::translate("WindowTexts", "The commands of %s"), {productTitle()});
}

QString emptyListHelp()
{
    // Each sentence is translated on its own and ends with tag-language line breaks. The list of
    // extensions comes from videoFileNamePatterns, joined with spaces.
    return QCoreApplication::translate("WindowTexts", "Drag and drop one or several files to this window.<br><br>")
           + QCoreApplication::translate("WindowTexts",
                                         "You may also open or paste files with speed buttons or menus. <br><br>")
           + QCoreApplication::translate("WindowTexts", "Open all the videos of your computer with Ctrl+F7.<br><br>")
           + formatText(QCoreApplication::translate("WindowTexts",
                                                    "Only the files with extension %s will be processed.<br><br>"),
                        {videoFileNamePatterns().join(QLatin1Char(' '))})
           + QCoreApplication::translate("WindowTexts",
                                         "Type F10 to change the Settings, F1 to show the \"About\" panel.<br><br>")
           + QCoreApplication::translate("WindowTexts", "Type F11 to display the list of available commands with all "
                                                        "keyboard shortcuts and switches.");
}
