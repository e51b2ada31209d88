// Pictures of every panel and dialog, for a person to look at: written only when
// MORVIK_SCREENSHOTS names a folder, at device pixel ratio 1, 1.5 and 2, and once more with
// a desktop font half as large again, which is where a layout would cut text off, and in
// French and German.
// Besides, the side panels must fit the main window's side-panel size at 96 dpi.
#include "actions/appcontroller.h"
#include "base/translations.h"
#include "shell/scopedenv.h"
#include "support/testsupport.h"
#include "ui/dialogs/codecdialog.h"
#include "ui/dialogs/timedifferencedialog.h"
#include "ui/dialogs/frameratedialog.h"
#include "ui/dialogs/intervaldialog.h"
#include "ui/dialogs/datecodedialog.h"
#include "ui/dialogs/savepreferencesdialog.h"
#include "ui/taggedtextview.h"
#include "ui/panels/aboutpanel.h"
#include "ui/panels/settingspanel.h"
#include "ui/panels/shortcuttable.h"
#include "ui/panels/riffreportwindow.h"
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

QSize panelSize(QWidget &panel)
{
    return panel.minimumSizeHint().expandedTo(kSidePanelSize);
}

// Pictures a modal dialog while Ask runs, then dismisses it.
template <class AskFn>
void saveDialog(const QString &name, AskFn ask, std::function<void(QWidget *)> prepare = {})
{
    uitest::whenModal([name, prepare](QWidget *dialog) {
        if (prepare)
            prepare(dialog);
        uitest::saveScreenshots(dialog, name);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ask();
}

void saveAll(const QString &suffix)
{
    QTemporaryDir dir;
    const ScopedEnv configHome("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    uitest::QuietUser user;
    AppController app(user);
    PreferencesPlaces places;
    places.executable = dir.filePath(QStringLiteral("morvik"));
    places.configFolder = dir.filePath(QStringLiteral("config"));
    // What a user's settings look like.
    app.preferences.folderToOpenFiles = QStringLiteral("/home/anna/Videos/");
    app.preferences.folderToOpenAuto = QStringLiteral("/home/anna/Videos/Camcorder/");
    app.preferences.folderForPlaylists = QStringLiteral("/home/anna/Documents/");
    app.preferences.folderWhereToSave = QStringLiteral("/media/anna/Archive/Converted/");
    app.preferences.fileF3 = QStringLiteral("/usr/bin/vlc");
    app.preferences.fileF4 = QStringLiteral("/usr/bin/kdenlive");

    SettingsPanel options(app, places);
    options.resize(panelSize(options));
    options.show();
    const char *const tabs[] = {"preferences", "formats", "folders", "files", "dv", "sharing"};
    ASSERT_EQ(options.tabs()->count(), static_cast<int>(std::size(tabs))) << "each tab has its picture's name";
    for (int tab = 0; tab < options.tabs()->count(); ++tab) {
        options.tabs()->setCurrentIndex(tab);
        uitest::saveScreenshots(&options, QStringLiteral("options-%1%2").arg(QString::fromLatin1(tabs[tab]), suffix));
    }

    AboutPanel about(app.actions());
    about.resize(panelSize(about));
    about.show();
    uitest::saveScreenshots(&about, QStringLiteral("about") + suffix);

    ShortcutTable shortcuts(app.actions(), app.preferences.sortOfShortcuts);
    shortcuts.show();
    uitest::saveScreenshots(&shortcuts, QStringLiteral("shortcuts") + suffix);

    // The report of an OpenDML file: several RIFF chunks and their index headers.
    const QString openDml = dir.filePath(QStringLiteral("holiday.avi"));
    const auto made = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--riff-limit", "1000000", "--out", openDml, "--recording",
                                        "2021-06-05 14:30:00,00:10:00:00,15"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    RiffReportWindow riff;
    riff.showRiffReport(openDml);
    ASSERT_TRUE(uitest::waitUntil([&] { return !riff.walking(); }));
    uitest::saveScreenshots(&riff, QStringLiteral("riffreport") + suffix);
    // Its end, with the AVIX chunks.
    riff.view()->verticalScrollBar()->setValue(riff.view()->verticalScrollBar()->maximum());
    uitest::saveScreenshots(&riff, QStringLiteral("riffreport-end") + suffix);
    riff.close();

    CodecDialog codec;
    saveDialog(QStringLiteral("dialog-codec") + suffix, [&] { codec.ask(QStringLiteral("xvid")); });
    FrameRateDialog rate;
    saveDialog(QStringLiteral("dialog-framerate") + suffix, [&] { rate.ask(25); });
    IntervalDialog interval;
    saveDialog(QStringLiteral("dialog-interval") + suffix, [&] { interval.ask(30); });
    TimeDifferenceDialog timeDifference;
    const DateTime recorded = *encodeDateTime(2004, 7, 14, 16, 42, 5);
    bool advanced = false;
    saveDialog(QStringLiteral("dialog-timedifference") + suffix, [&] { timeDifference.ask(recorded, 2.0 / 24, advanced); });
    advanced = true;
    saveDialog(QStringLiteral("dialog-timedifference-advanced") + suffix,
               [&] { timeDifference.ask(recorded, 1.5 / 24, advanced); });
    DatecodeDialog overwrite;
    saveDialog(QStringLiteral("dialog-overwritedatecode") + suffix, [&] { overwrite.ask(recorded); });
    SavePreferencesDialog savePrefs;
    saveDialog(QStringLiteral("dialog-savepreferences") + suffix, [&] { savePrefs.ask(); });
}

}  // namespace

TEST(Screenshots, SidePanelsFitTheWindowAtTheDesignSize)
{
    uitest::QuietUser user;
    AppController app(user);
    SettingsPanel options(app);
    AboutPanel about(app.actions());
    for (QWidget *panel : {static_cast<QWidget *>(&options), static_cast<QWidget *>(&about)}) {
        const QSize needed = panel->minimumSizeHint();
        EXPECT_LE(needed.width(), kSidePanelSize.width()) << panel->metaObject()->className();
        EXPECT_LE(needed.height(), kSidePanelSize.height()) << panel->metaObject()->className();
    }
}

TEST(Screenshots, EveryPanelAndDialog)
{
    if (uitest::screenshotFolder().isEmpty())
        GTEST_SKIP() << "MORVIK_SCREENSHOTS names no folder: no pictures wanted";
    saveAll(QString());
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 1.5);
    QApplication::setFont(large);
    saveAll(QStringLiteral("-largefont"));
    QApplication::setFont(normal);
    // A dark desktop theme: light text on dark grey, where chosen colours must still read.
    const QPalette light = QApplication::palette();
    QApplication::setPalette(uitest::darkPalette());
    saveAll(QStringLiteral("-dark"));
    QApplication::setPalette(light);
    // French and German, whose longer words are where a layout cuts text off.
    for (const char *language : {"fr", "de"}) {
        installTranslations(QLatin1String(language));
        saveAll(u'-' + QLatin1String(language));
    }
    installTranslations(QStringLiteral("en"));
}
