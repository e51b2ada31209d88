// The texts the user reads speak of this desktop: the trash, configuration files, the
// "Open with" menu, in English; never the registry, the recycle bin, DirectShow or the
// Explorer of another system, nor French.
#include "windowfixture.h"

#include "actions/actionlist.h"
#include "commands/table/destinations.h"
#include "media/player/playermessages.h"
#include "prefs/preferences.h"
#include "prefs/savepreferences.h"
#include "ui/dialogs/savepreferencesdialog.h"
#include "ui/window/windowparts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>

#include <gtest/gtest.h>

using uitest::WindowFixture;

namespace {

// The \b on each side keeps matches to whole words, so "tous" is not found inside a longer word.
// Case-insensitive matching with Unicode properties lets "début" and capitalised forms be
// recognised as words too.
const QRegularExpression kForeignWords(
    QStringLiteral("\\b(registry|recycle|directshow|directx|explorer|sendto|ini-file|\\.lnk|vous|oui|tous|début|"
                   "inconnu|fichier|dossier)\\b"),
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

// Every text a widget shows or tells in a tooltip, with where it was found.
void collectTexts(const QWidget &root, QStringList &texts)
{
    // findChildren searches recursively by default, so widgets holds the root and every
    // descendant, not only its direct children.
    QList<const QWidget *> widgets{&root};
    for (const QWidget *child : root.findChildren<QWidget *>())
        widgets << child;
    for (const QWidget *widget : widgets) {
        // Each text is prefixed with the widget's class name, so a failing match shows where it
        // was found. Tooltip and title are taken from every widget, even when they are empty.
        const QString where = QString::fromLatin1(widget->metaObject()->className()) + u' ';
        texts << where + widget->toolTip() << where + widget->windowTitle();
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts << where + label->text();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts << where + button->text();
        if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            texts << where + group->title();
        if (const auto *tabs = qobject_cast<const QTabWidget *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << where + tabs->tabText(i) + u' ' + tabs->tabToolTip(i);
        // Actions attached to any widget are read as well, with their text, tooltip and status tip
        // joined into one string.
        for (const QAction *action : widget->actions())
            texts << QStringLiteral("QAction ") + action->text() + u' ' + action->toolTip() + u' ' + action->statusTip();
    }
}

}  // namespace

TEST(DesktopWords, NoTextSpeaksOfAnotherSystem)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start({}, defaultWindowParts());
    fixture.open({fixture.makeVideo(QStringLiteral("a.avi"))});
    // Settings is triggered before collecting, so whatever it shows is among the widgets read, in
    // the window or among the top-level widgets.
    window.actionOf(ActionId::Settings)->trigger();
    QApplication::processEvents();

    QStringList texts;
    collectTexts(window, texts);
    for (QWidget *topLevel : QApplication::topLevelWidgets())
        collectTexts(*topLevel, texts);
    // The save-preferences dialog is only constructed, never shown; collectTexts reads texts
    // without needing a visible widget.
    SavePreferencesDialog question(&window);
    collectTexts(question, texts);
    // Captions and hints are read from the action list itself, including both states of each
    // toggle, so texts that no widget shows at this moment are checked too.
    for (const auto &action : window.app().actions().actions()) {
        texts << action->name() + u' ' + action->caption + u' ' + action->hint;
        if (const auto *toggle = dynamic_cast<const ToggleAction *>(action.get()))
            texts << toggle->trueCaption + u' ' + toggle->falseCaption + u' ' + toggle->trueHint + u' ' +
                         toggle->falseHint;
    }
    for (const QString &mode : kStorageModeNames)
        texts << mode;
    texts << kSavePrefsQuestion << deletionMessage(Deletion::kDeleted) << deletionQuestion()
          << deleteFileQuestion(QStringLiteral("a.avi"));
    // The loop runs from kFailureNone to one past kFailureCommand, so the message for a code
    // beyond the last named one is checked as well.
    for (int code = kFailureNone; code <= kFailureCommand + 1; ++code)
        texts << playerFailureMessage(code, QStringLiteral("a.avi"), QStringLiteral("dvsd"));

    // Guards against a pass that checks nothing: if collecting had found almost no text, the loop
    // below would have nothing to match.
    ASSERT_GT(texts.size(), 100);
    for (const QString &text : texts)
        EXPECT_FALSE(kForeignWords.match(text).hasMatch()) << text.toStdString();
    // The deletion message is pinned to its exact wording, beyond just holding no foreign word.
    EXPECT_EQ(deletionMessage(Deletion::kDeleted), QStringLiteral("The preferences of Morvik have been deleted."));
}
