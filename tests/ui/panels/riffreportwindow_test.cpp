// The RIFF report window: the report as it shows it, in columns, saved as rich text that
// LibreOffice reads back with its text and colours, saved as plain text, a walk
// that "Close" cancels, and the window's action and command that open it.
#include "ui/panels/riffreportwindow.h"

#include "base/taggedtext.h"
#include "base/fileio/textfile.h"
#include "commands/table/commandtable.h"
#include "support/avifixtures.h"
#include "support/officejudge.h"
#include "support/riffbuilder.h"
#include "support/testsupport.h"
#include "ui/taggedtextview.h"
#include "ui/uitestsupport.h"
#include "ui/windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <map>

using testsupport::LE16;
using testsupport::LE32;
using uitest::waitUntil;

namespace {

// An OpenDML file in brief: two RIFF chunks with their index headers, an INFO text
// holding characters that RTF and the tag language escape, and a third RIFF chunk
// cut inside its stream header, which the report shows in red.
QByteArray reportFixture()
{
    using namespace testsupport;
    RiffBuilder b;
    b.riff("AVI ").list("hdrl").chunk("avih", aviMainHeader(2, 2));
    b.list("strl")
        .chunk("strh", aviStreamHeader("vids", "dvsd", 1, 25, 2))
        .chunk("strf", aviBitmapFormat("dvsd", 720, 576) + aviDvInfoFormat())
        .chunk("indx", aviSuperIndex("00dc", 2))
        .end();
    b.list("strl")
        .chunk("strh", aviStreamHeader("auds", "", 1, 48000, 3840))
        .chunk("strf", aviWaveFormat(2, 48000, 16))
        .chunk("indx", aviSuperIndex("01wb", 2))
        .end();
    b.list("odml").chunk("dmlh", QByteArray(248, '\0')).end().end();
    b.list("INFO").chunk("INAM", QByteArray("Holiday {2004} \\ <tape 3> \xc3\xa9t\xc3\xa9") + '\0').end();
    b.list("movi").chunk("00dc", QByteArray(120, 'v')).chunk("01wb", QByteArray(64, 'a')).end();
    b.chunk("idx1", QByteArray(32, '\0'));
    b.end();
    const QByteArray standard = LE16(2) + QByteArray(1, '\0') + QByteArray(1, '\1') + LE32(1) + fourBytes("00dc")
                              + LE32(0x400) + LE32(0) + LE32(0) + LE32(8) + LE32(120);
    b.riff("AVIX").list("movi").chunk("00dc", QByteArray(120, 'w')).end().chunk("ix00", standard).end();
    b.riff("AVIX").list("strl").chunk("strh", aviStreamHeader("vids", "dvsd", 1, 25, 2)).end().end();
    const QByteArray bytes = b.bytes();
    return bytes.left(bytes.size() - 30);
}

bool waitForReport(const RiffReportWindow &form)
{
    return waitUntil([&] { return !form.walking(); });
}

// Where the view draws the character at that column of each line long enough to have one,
// by its x; the lines that hold the character drawn at each x.
std::map<int, QStringList> LinesByColumnX(const QTextEdit &view, int column)
{
    std::map<int, QStringList> lines;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().size() <= column)
            continue;
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + column);
        lines[view.cursorRect(cursor).x()] << block.text();
    }
    return lines;
}

// The lines of a text file LibreOffice wrote as UTF-8.
QStringList convertedLines(const QString &path)
{
    QByteArray bytes = testsupport::readWholeFile(path);
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes.remove(0, 3);
    return splitLines(QString::fromUtf8(bytes));
}

// True when the text stands inside an element of the HTML paragraph that opens with
// this tag (a font colour, <b>, <i>), as LibreOffice nests its runs.
bool insideTag(const QString &html, const QString &openingTag, const QString &text)
{
    const QRegularExpression paragraph(QStringLiteral("<p[^>]*>(.*?)</p>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    for (auto it = paragraph.globalMatch(html); it.hasNext();) {
        const QString body = it.next().captured(1).simplified();
        const qsizetype open = body.indexOf(openingTag);
        if (open >= 0 && body.indexOf(text.simplified(), open) > open)
            return true;
    }
    return false;
}

class RiffFormTest : public ::testing::Test {
protected:
    // The report fixture under that name in the test's folder.
    QString videoPath(const QString &name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testsupport::writeWholeFile(path, reportFixture()));
        return path;
    }

    QTemporaryDir dir;
};

}  // namespace

// The saved RTF, turned into plain text by LibreOffice, is the report line for line, its
// runs of spaces as wide as they were, so that its columns line up there too; turned into HTML, its red lines are red, its titles blue and bold, the INFO text
// green and italic.
TEST_F(RiffFormTest, SavedRichTextReadsBackInLibreOfficeAsTheReportWithItsColours)
{
    REQUIRE_LIBREOFFICE();
    const QString video = videoPath(QStringLiteral("holiday.avi"));
    RiffReportWindow form;
    form.showRiffReport(video);
    ASSERT_TRUE(waitForReport(form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Header of the file ") + video);
    EXPECT_TRUE(form.saveButton()->isEnabled());
    const QStringList shown = form.view()->toPlainText().split(u'\n');
    ASSERT_TRUE(shown.contains(QStringLiteral("AVIX")));
    ASSERT_TRUE(shown.contains(QStringLiteral("        Holiday {2004} \\ <tape 3> \u00e9t\u00e9")));
    ASSERT_TRUE(shown.filter(QStringLiteral("Unexpected end")).size() == 1);

    const QString rtf = dir.filePath(QStringLiteral("report.rtf"));
    const QString txt = dir.filePath(QStringLiteral("report.txt"));
    ASSERT_TRUE(form.saveReport(rtf).ok);
    ASSERT_TRUE(form.saveReport(txt).ok);
    const TextFileRead plain = readTextFile(txt);
    ASSERT_TRUE(plain.text);
    const QStringList plainLines = splitLines(*plain.text);
    EXPECT_EQ(plainLines, shown);

    testsupport::OfficeJudge judge;
    const QStringList converted = convertedLines(judge.convertEach({rtf}, QStringLiteral("txt:Text (encoded):UTF8")).value(0));
    ASSERT_EQ(converted.size(), plainLines.size());
    for (qsizetype i = 0; i < converted.size(); ++i)
        EXPECT_EQ(converted[i], plainLines[i]) << "line " << i;

    const QString html = QString::fromUtf8(
        testsupport::readWholeFile(judge.convertEach({rtf}, QStringLiteral("html")).value(0)));
    EXPECT_TRUE(insideTag(html, QStringLiteral("<font color=\"#ff0000\">"), QStringLiteral("Unexpected end")));
    EXPECT_TRUE(insideTag(html, QStringLiteral("<font color=\"#ff0000\">"), QStringLiteral("Bad chunk length:")));
    EXPECT_FALSE(insideTag(html, QStringLiteral("<font color=\"#ff0000\">"), QStringLiteral("hdrl")));
    EXPECT_TRUE(insideTag(html, QStringLiteral("<font color=\"#0000ff\">"), QStringLiteral("Start of Avi RIFF")));
    EXPECT_TRUE(insideTag(html, QStringLiteral("<b>"), QStringLiteral("Start of Avi RIFF")));
    EXPECT_TRUE(insideTag(html, QStringLiteral("<font color=\"#008000\">"), QStringLiteral("Holiday")));
    EXPECT_TRUE(insideTag(html, QStringLiteral("<i>"), QStringLiteral("Holiday")));
}

// The saved RTF carries the report's own colours for a light page, whatever the screen's
// palette: under a dark theme the view lightens its red, blue and green, the file does not.
TEST_F(RiffFormTest, SavedRichTextKeepsTheReportsColoursUnderADarkPalette)
{
    const QString video = videoPath(QStringLiteral("holiday.avi"));
    const auto savedUnder = [&](const QPalette &palette, const QString &name) {
        const QPalette before = QApplication::palette();
        QApplication::setPalette(palette);
        RiffReportWindow form;
        form.showRiffReport(video);
        EXPECT_TRUE(waitForReport(form));
        const QString rtf = dir.filePath(name);
        EXPECT_TRUE(form.saveReport(rtf).ok);
        QApplication::setPalette(before);
        return testsupport::readWholeFile(rtf);
    };
    const QByteArray light = savedUnder(QApplication::palette(), QStringLiteral("light.rtf"));
    const QByteArray dark = savedUnder(uitest::darkPalette(), QStringLiteral("dark.rtf"));
    ASSERT_FALSE(light.isEmpty());
    for (const char *colour : {"\\red255\\green0\\blue0;", "\\red0\\green0\\blue255;", "\\red0\\green128\\blue0;"})
        EXPECT_TRUE(dark.contains(colour)) << colour;
    EXPECT_EQ(dark, light);
}

// The report lines up in columns as the user sees it, whatever fonts the machine has: each
// column is drawn at one x on every line, plain, bold, italic or coloured.
TEST_F(RiffFormTest, TheReportLinesUpInColumns)
{
    RiffReportWindow form;
    form.showRiffReport(videoPath(QStringLiteral("holiday.avi")));
    ASSERT_TRUE(waitForReport(form));
    for (const int column : {1, 4, 8, 12, 20, 30}) {
        SCOPED_TRACE(column);
        const std::map<int, QStringList> lines = LinesByColumnX(*form.view(), column);
        ASSERT_FALSE(lines.empty());
        EXPECT_GT(lines.begin()->second.size(), 3);
        EXPECT_EQ(lines.size(), 1u) << "drawn at " << lines.begin()->first << " in \""
                                    << qPrintable(lines.begin()->second.first()) << "\" and at "
                                    << lines.rbegin()->first << " in \""
                                    << qPrintable(lines.rbegin()->second.first()) << '"';
    }
}

// "Save" proposes the analysed file's name as rich text or, with the box unchecked,
// as text; the name the user chooses decides the format.
TEST_F(RiffFormTest, SaveAsksForANameAndTheChosenSuffixDecidesTheFormat)
{
    RiffReportWindow form;
    form.showRiffReport(videoPath(QStringLiteral("clip.avi")));
    ASSERT_TRUE(waitForReport(form));

    struct Case {
        bool richText;
        QString proposed;  // the name the dialog offers
        QString chosen;
        bool rtf;
    };
    const Case cases[] = {
        {true, QStringLiteral("clip.rtf"), QStringLiteral("mine.rtf"), true},
        {false, QStringLiteral("clip.txt"), QStringLiteral("mine.log"), false},
        {true, QStringLiteral("clip.rtf"), QStringLiteral("mine.txt"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        form.richTextBox()->setChecked(c.richText);
        QString offered;
        uitest::whenModal([&](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            ASSERT_TRUE(dialog);
            offered = dialog->selectedFiles().value(0);
            dialog->selectFile(dir.filePath(c.chosen));
            static_cast<QDialog *>(dialog)->accept();  // the file dialog hides it
        });
        form.saveButton()->click();
        EXPECT_EQ(QFileInfo(offered).fileName(), c.proposed);
        const QByteArray saved = testsupport::readWholeFile(dir.filePath(c.chosen));
        EXPECT_EQ(saved.startsWith("{\\rtf1"), c.rtf);
        EXPECT_TRUE(saved.contains("AVIX"));
    }
}

// "Close" during a walk hides the window and stops the walk at its next chunk; the
// report ends with "Canceled by user". Another file asked for during a walk replaces
// it. An unreadable file shows why, and there is nothing to save.
TEST_F(RiffFormTest, CloseCancelsTheWalkAndAnUnreadableFileSaysWhy)
{
    // The walk of slow.avi goes on until it is told to stop, as a long one would be
    // then: each turn stands for a chunk read, which a walk follows with a look at canceled().
    const RiffReportWindow::Builder slowWalk = [](const QString &path, DateTime at, const std::function<bool()> &canceled) {
        while (path.endsWith(QStringLiteral("slow.avi")) && !canceled())
            QThread::msleep(1);
        return buildRiffReport(path, at, canceled);
    };
    const QString slow = videoPath(QStringLiteral("slow.avi"));
    RiffReportWindow form(nullptr, slowWalk);
    form.showRiffReport(slow);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.walking());
    form.closeButton()->click();
    EXPECT_FALSE(form.isVisible());
    ASSERT_TRUE(waitForReport(form));
    const QString shown = form.view()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Canceled by user"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("AVIX")));
    // Esc, typed where the keyboard is, closes it too.
    form.showRiffReport(videoPath(QStringLiteral("quick.avi")));
    ASSERT_TRUE(form.isVisible());
    QTest::keyClick(form.view(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    ASSERT_TRUE(waitForReport(form));

    RiffReportWindow replaced(nullptr, slowWalk);
    replaced.showRiffReport(slow);
    replaced.showRiffReport(videoPath(QStringLiteral("quick.avi")));
    ASSERT_TRUE(waitForReport(replaced));
    const QString second = replaced.view()->toPlainText();
    EXPECT_TRUE(second.contains(QStringLiteral("Header of the file quick.avi"))) << second.toStdString();
    EXPECT_FALSE(second.contains(QStringLiteral("Canceled by user")));
    EXPECT_TRUE(replaced.windowTitle().endsWith(QStringLiteral("quick.avi")));

    RiffReportWindow missing;
    const QString nowhere = dir.filePath(QStringLiteral("gone.avi"));
    missing.showRiffReport(nowhere);
    ASSERT_TRUE(waitForReport(missing));
    EXPECT_FALSE(missing.saveButton()->isEnabled());
    EXPECT_TRUE(missing.view()->toPlainText().contains(nowhere));
}

// "Read the RIFF header" reports the active file; the command RiffHeader the file it
// runs on. Both show it in the one report window.
TEST(RiffFormInWindow, TheActionAndTheCommandOpenTheReport)
{
    uitest::WindowFixture fixture;
    const QString first = fixture.makeVideo(QStringLiteral("first.avi"), 3);
    const QString second = fixture.makeVideo(QStringLiteral("second.avi"), 3);
    MainWindow &window = fixture.start({first, second}, defaultWindowParts());
    window.app().list().setFocusedRow(1);
    window.refreshActions();
    QAction *action = window.actionOf(ActionId::RiffHeader);
    ASSERT_TRUE(action && action->isEnabled());
    action->trigger();
    const auto form = [&] { return window.findChild<RiffReportWindow *>(QString(), Qt::FindDirectChildrenOnly); };
    ASSERT_TRUE(form());
    ASSERT_TRUE(waitForReport(*form()));
    EXPECT_EQ(form()->path(), window.app().list().item(1)->path);
    EXPECT_TRUE(form()->isVisible());
    EXPECT_TRUE(form()->view()->toPlainText().contains(QStringLiteral("morvik-mkdv")));

    form()->close();
    window.app().list().setFocusedRow(0);
    ASSERT_EQ(window.app().runCommand(window.app().table().command(CommandId::RiffHeader)),
              CommandEngine::RunResult::Started);
    ASSERT_TRUE(window.app().engine().waitForIdle(20000));
    ASSERT_TRUE(waitForReport(*form()));
    EXPECT_EQ(form()->path(), window.app().list().item(0)->path);
    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(window.findChildren<RiffReportWindow *>().size(), 1);
}
