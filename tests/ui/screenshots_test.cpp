// Pictures of every panel and dialog, for a person to look at: written only when
// MORVIK_SCREENSHOTS names a folder, at device pixel ratio 1, 1.5 and 2, and once more with
// a desktop font half as large again, which is where a layout would cut text off.
// Besides, the side panels must fit the main window's side-panel size at 96 dpi.
#include "actions/appcontroller.h"
#include "shell/scopedenv.h"
#include "support/testsupport.h"
#include "ui/dialogs/codecform.h"
#include "ui/dialogs/decalageform.h"
#include "ui/dialogs/frequenceform.h"
#include "ui/dialogs/intervalleform.h"
#include "ui/dialogs/introduireform.h"
#include "ui/dialogs/saveprefsform.h"
#include "ui/linkedit.h"
#include "ui/panels/aproposframe.h"
#include "ui/panels/optionsframe.h"
#include "ui/panels/raccourcisform.h"
#include "ui/panels/riffform.h"
#include "ui/uitestsupport.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The client area a side panel gets in the main window's side-panel mode (600 x 546,
// less the menu and status bars).
constexpr QSize kSidePanelSize(600, 490);

QSize PanelSize(QWidget &panel)
{
    return panel.minimumSizeHint().expandedTo(kSidePanelSize);
}

// Pictures a modal dialog while Ask runs, then dismisses it.
template <class Ask>
void SaveDialog(const QString &name, Ask ask, std::function<void(QWidget *)> prepare = {})
{
    uitest::WhenModal([name, prepare](QWidget *dialog) {
        if (prepare)
            prepare(dialog);
        uitest::SaveScreenshots(dialog, name);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ask();
}

void SaveAll(const QString &suffix)
{
    QTemporaryDir dir;
    const ScopedEnv configHome("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    uitest::QuietUser user;
    TAppController app(user);
    TPreferencesPlaces places;
    places.executable = dir.filePath(QStringLiteral("morvik"));
    places.configFolder = dir.filePath(QStringLiteral("config"));
    // What a user's settings look like.
    app.Preferences.folderToOpenFiles = QStringLiteral("/home/anna/Videos/");
    app.Preferences.folderToOpenAuto = QStringLiteral("/home/anna/Videos/Camcorder/");
    app.Preferences.folderForPlaylists = QStringLiteral("/home/anna/Documents/");
    app.Preferences.folderWhereToSave = QStringLiteral("/media/anna/Archive/Converted/");
    app.Preferences.fichierF3 = QStringLiteral("/usr/bin/vlc");
    app.Preferences.fichierF4 = QStringLiteral("/usr/bin/kdenlive");

    TOptionsFrame options(app, places);
    options.resize(PanelSize(options));
    options.show();
    const char *const tabs[] = {"preferences", "formats", "folders", "files", "dv", "sharing"};
    ASSERT_EQ(options.Tabs()->count(), static_cast<int>(std::size(tabs))) << "each tab has its picture's name";
    for (int tab = 0; tab < options.Tabs()->count(); ++tab) {
        options.Tabs()->setCurrentIndex(tab);
        uitest::SaveScreenshots(&options, QStringLiteral("options-%1%2").arg(QString::fromLatin1(tabs[tab]), suffix));
    }

    TAproposFrame about(app.Actions());
    about.resize(PanelSize(about));
    about.show();
    uitest::SaveScreenshots(&about, QStringLiteral("about") + suffix);

    TRaccourcisForm shortcuts(app.Actions(), app.Preferences.sortOfShortcuts);
    shortcuts.show();
    uitest::SaveScreenshots(&shortcuts, QStringLiteral("shortcuts") + suffix);

    // The report of an OpenDML file: several RIFF chunks and their index headers.
    const QString openDml = dir.filePath(QStringLiteral("holiday.avi"));
    const auto made = testsupport::Run(testsupport::OurProgram(QStringLiteral("morvik-mkdv")),
                                       {"--riff-limit", "1000000", "--out", openDml, "--recording",
                                        "2021-06-05 14:30:00,00:10:00:00,15"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    TRiffForm riff;
    riff.ShowRiffReport(openDml);
    ASSERT_TRUE(uitest::WaitUntil([&] { return !riff.Walking(); }));
    uitest::SaveScreenshots(&riff, QStringLiteral("riffreport") + suffix);
    // Its end, with the AVIX chunks.
    riff.View()->verticalScrollBar()->setValue(riff.View()->verticalScrollBar()->maximum());
    uitest::SaveScreenshots(&riff, QStringLiteral("riffreport-end") + suffix);
    riff.close();

    TCodecForm codec;
    SaveDialog(QStringLiteral("dialog-codec") + suffix, [&] { codec.Ask(QStringLiteral("xvid")); });
    TFrequenceForm frequence;
    SaveDialog(QStringLiteral("dialog-framerate") + suffix, [&] { frequence.Ask(25); });
    TIntervalleForm intervalle;
    SaveDialog(QStringLiteral("dialog-interval") + suffix, [&] { intervalle.Ask(30); });
    TDecalageForm decalage;
    const TDateTime recorded = *EncodeDateTime(2004, 7, 14, 16, 42, 5);
    bool advanced = false;
    SaveDialog(QStringLiteral("dialog-timedifference") + suffix, [&] { decalage.Ask(recorded, 2.0 / 24, advanced); });
    advanced = true;
    SaveDialog(QStringLiteral("dialog-timedifference-advanced") + suffix,
               [&] { decalage.Ask(recorded, 1.5 / 24, advanced); });
    TIntroduireForm introduire;
    SaveDialog(QStringLiteral("dialog-overwritedatecode") + suffix, [&] { introduire.Ask(recorded); });
    TSavePrefsForm savePrefs;
    SaveDialog(QStringLiteral("dialog-savepreferences") + suffix, [&] { savePrefs.Ask(); });
}

}  // namespace

TEST(Screenshots, SidePanelsFitTheWindowAtTheDesignSize)
{
    uitest::QuietUser user;
    TAppController app(user);
    TOptionsFrame options(app);
    TAproposFrame about(app.Actions());
    for (QWidget *panel : {static_cast<QWidget *>(&options), static_cast<QWidget *>(&about)}) {
        const QSize needed = panel->minimumSizeHint();
        EXPECT_LE(needed.width(), kSidePanelSize.width()) << panel->metaObject()->className();
        EXPECT_LE(needed.height(), kSidePanelSize.height()) << panel->metaObject()->className();
    }
}

TEST(Screenshots, EveryPanelAndDialog)
{
    if (uitest::ScreenshotFolder().isEmpty())
        GTEST_SKIP() << "MORVIK_SCREENSHOTS names no folder: no pictures wanted";
    SaveAll(QString());
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 1.5);
    QApplication::setFont(large);
    SaveAll(QStringLiteral("-largefont"));
    QApplication::setFont(normal);
}
