// The about panel names the program, the system and the libraries with their licences.
#include "ui/panels/aproposframe.h"

#include "actions/actionlist.h"
#include "shell/systeminfo.h"
#include "ui/linkedit.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

TEST(AproposFrame, NamesTheSystemAndEveryLibraryWithItsLicence)
{
    TActionParams params;
    TActionList actions(params);
    TAproposFrame frame(actions);
    QString shown;
    // Each label's text ends with a newline, so a library's name can be matched only as the whole
    // end of a label and not as the start of a longer one.
    for (const QLabel *label : frame.findChildren<QLabel *>())
        shown += label->text() + u'\n';
    EXPECT_TRUE(shown.contains(QStringLiteral("Morvik 7.2.1")));
    EXPECT_TRUE(frame.SystemLine().startsWith(QStringLiteral("<i>  My operating system is: </i><br><b>  ")));
    const auto *system = frame.findChild<TLinkEdit *>();
    ASSERT_NE(system, nullptr);
    // The link edit must hold the system line's rich text exactly, and its plain text must name
    // the system that GetWindowsName returns.
    EXPECT_EQ(system->RichText(), frame.SystemLine());
    EXPECT_TRUE(system->toPlainText().contains(GetWindowsName()));
    for (const LinkedLibrary &library : LinkedLibraries()) {
        EXPECT_TRUE(shown.contains(library.name + u'\n')) << library.name.toStdString();
        EXPECT_TRUE(shown.contains(library.version)) << library.name.toStdString();
        // The labels must hold the licence HTML-escaped.
        EXPECT_TRUE(shown.contains(library.licence.toHtmlEscaped())) << library.name.toStdString();
    }

    int closed = 0;
    // Only the toggle's switch-off handler counts, so clicking "&Close" must switch taApropos off
    // exactly once.
    actions.Toggle<TActionId::taApropos>().OnFalseExecute = [&] { ++closed; };
    for (QAbstractButton *button : frame.findChildren<QAbstractButton *>())
        if (button->text() == QStringLiteral("&Close"))
            button->click();
    EXPECT_EQ(closed, 1);
}
