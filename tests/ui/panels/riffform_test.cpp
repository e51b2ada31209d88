// The RIFF report window: the report as it shows it, in columns, saved as rich text that
// LibreOffice reads back with its text and colours, saved as plain text, a walk
// that "Close" cancels, and the window's action and command that open it.
#include "ui/panels/riffform.h"

#include "base/taggedtext.h"
#include "base/fileio/textfile.h"
#include "commands/table/commandtable.h"
#include "support/avifixtures.h"
#include "support/officejudge.h"
#include "support/riffbuilder.h"
#include "support/testsupport.h"
#include "ui/linkedit.h"
#include "ui/uitestsupport.h"
#include "ui/windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>

using testsupport::LE16;
using testsupport::LE32;
using uitest::WaitUntil;

namespace {

// An OpenDML file in brief: two RIFF chunks with their index headers, an INFO text
// holding characters that RTF and the tag language escape, and a third RIFF chunk
// cut inside its stream header, which the report shows in red.
QByteArray ReportFixture()
{
    using namespace testsupport;
    RiffBuilder b;
    b.Riff("AVI ").List("hdrl").Chunk("avih", AviMainHeader(2, 2));
    b.List("strl")
        .Chunk("strh", AviStreamHeader("vids", "dvsd", 1, 25, 2))
        .Chunk("strf", AviBitmapFormat("dvsd", 720, 576) + AviDvInfoFormat())
        .Chunk("indx", AviSuperIndex("00dc", 2))
        .End();
    b.List("strl")
        .Chunk("strh", AviStreamHeader("auds", "", 1, 48000, 3840))
        .Chunk("strf", AviWaveFormat(2, 48000, 16))
        .Chunk("indx", AviSuperIndex("01wb", 2))
        .End();
    b.List("odml").Chunk("dmlh", QByteArray(248, '\0')).End().End();
    b.List("INFO").Chunk("INAM", QByteArray("Holiday {2004} \\ <tape 3> \xc3\xa9t\xc3\xa9") + '\0').End();
    b.List("movi").Chunk("00dc", QByteArray(120, 'v')).Chunk("01wb", QByteArray(64, 'a')).End();
    b.Chunk("idx1", QByteArray(32, '\0'));
    b.End();
    const QByteArray standard = LE16(2) + QByteArray(1, '\0') + QByteArray(1, '\1') + LE32(1) + FourBytes("00dc")
                              + LE32(0x400) + LE32(0) + LE32(0) + LE32(8) + LE32(120);
    b.Riff("AVIX").List("movi").Chunk("00dc", QByteArray(120, 'w')).End().Chunk("ix00", standard).End();
    b.Riff("AVIX").List("strl").Chunk("strh", AviStreamHeader("vids", "dvsd", 1, 25, 2)).End().End();
    const QByteArray bytes = b.Bytes();
    return bytes.left(bytes.size() - 30);
}

bool WaitForReport(const TRiffForm &form)
{
    return WaitUntil([&] { return !form.Walking(); });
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
QStringList ConvertedLines(const QString &path)
{
    QByteArray bytes = testsupport::ReadWholeFile(path);
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes.remove(0, 3);
    return SplitLines(QString::fromUtf8(bytes));
}

// True when the text stands inside an element of the HTML paragraph that opens with
// this tag (a font colour, <b>, <i>), as LibreOffice nests its runs.
bool InsideTag(const QString &html, const QString &openingTag, const QString &text)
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
    QString Video(const QString &name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testsupport::WriteWholeFile(path, ReportFixture()));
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
    const QString video = Video(QStringLiteral("holiday.avi"));
    TRiffForm form;
    form.ShowRiffReport(video);
    ASSERT_TRUE(WaitForReport(form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Header of the file ") + video);
    EXPECT_TRUE(form.SaveButton()->isEnabled());
    const QStringList shown = form.View()->toPlainText().split(u'\n');
    ASSERT_TRUE(shown.contains(QStringLiteral("AVIX")));
    ASSERT_TRUE(shown.contains(QStringLiteral("        Holiday {2004} \\ <tape 3> \u00e9t\u00e9")));
    ASSERT_TRUE(shown.filter(QStringLiteral("Unexpected end")).size() == 1);

    const QString rtf = dir.filePath(QStringLiteral("report.rtf"));
    const QString txt = dir.filePath(QStringLiteral("report.txt"));
    ASSERT_TRUE(form.SaveReport(rtf).ok);
    ASSERT_TRUE(form.SaveReport(txt).ok);
    const TextFileRead plain = ReadTextFile(txt);
    ASSERT_TRUE(plain.text);
    const QStringList plainLines = SplitLines(*plain.text);
    EXPECT_EQ(plainLines, shown);

    testsupport::OfficeJudge judge;
    const QStringList converted = ConvertedLines(judge.ConvertEach({rtf}, QStringLiteral("txt:Text (encoded):UTF8")).value(0));
    ASSERT_EQ(converted.size(), plainLines.size());
    for (qsizetype i = 0; i < converted.size(); ++i)
        EXPECT_EQ(converted[i], plainLines[i]) << "line " << i;

    const QString html = QString::fromUtf8(
        testsupport::ReadWholeFile(judge.ConvertEach({rtf}, QStringLiteral("html")).value(0)));
    EXPECT_TRUE(InsideTag(html, QStringLiteral("<font color=\"#ff0000\">"), QStringLiteral("Unexpected end")));
    EXPECT_TRUE(InsideTag(html, QStringLiteral("<font color=\"#ff0000\">"), QStringLiteral("Bad chunk length:")));
    EXPECT_FALSE(InsideTag(html, QStringLiteral("<font color=\"#ff0000\">"), QStringLiteral("hdrl")));
    EXPECT_TRUE(InsideTag(html, QStringLiteral("<font color=\"#0000ff\">"), QStringLiteral("Start of Avi RIFF")));
    EXPECT_TRUE(InsideTag(html, QStringLiteral("<b>"), QStringLiteral("Start of Avi RIFF")));
    EXPECT_TRUE(InsideTag(html, QStringLiteral("<font color=\"#008000\">"), QStringLiteral("Holiday")));
    EXPECT_TRUE(InsideTag(html, QStringLiteral("<i>"), QStringLiteral("Holiday")));
}

// The report lines up in columns as the user sees it, whatever fonts the machine has: each
// column is drawn at one x on every line, plain, bold, italic or coloured.
TEST_F(RiffFormTest, TheReportLinesUpInColumns)
{
    TRiffForm form;
    form.ShowRiffReport(Video(QStringLiteral("holiday.avi")));
    ASSERT_TRUE(WaitForReport(form));
    for (const int column : {1, 4, 8, 12, 20, 30}) {
        SCOPED_TRACE(column);
        const std::map<int, QStringList> lines = LinesByColumnX(*form.View(), column);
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
    TRiffForm form;
    form.ShowRiffReport(Video(QStringLiteral("clip.avi")));
    ASSERT_TRUE(WaitForReport(form));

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
        form.RichTextBox()->setChecked(c.richText);
        QString offered;
        uitest::WhenModal([&](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            ASSERT_TRUE(dialog);
            offered = dialog->selectedFiles().value(0);
            dialog->selectFile(dir.filePath(c.chosen));
            static_cast<QDialog *>(dialog)->accept();  // the file dialog hides it
        });
        form.SaveButton()->click();
        EXPECT_EQ(QFileInfo(offered).fileName(), c.proposed);
        const QByteArray saved = testsupport::ReadWholeFile(dir.filePath(c.chosen));
        EXPECT_EQ(saved.startsWith("{\\rtf1"), c.rtf);
        EXPECT_TRUE(saved.contains("AVIX"));
    }
}

// "Close" during a walk hides the window and stops the walk at its next chunk; the
// report ends with "Canceled by user". Another file asked for during a walk replaces
// it. An unreadable file shows why, and there is nothing to save.
TEST_F(RiffFormTest, CloseCancelsTheWalkAndAnUnreadableFileSaysWhy)
{
    // The walk of slow.avi waits until it is told to stop, as a long one would be then.
    const TRiffForm::Builder slowWalk = [](const QString &path, TDateTime at, const std::function<bool()> &canceled) {
        while (path.endsWith(QStringLiteral("slow.avi")) && !canceled())
            QThread::msleep(1);
        return BuildRiffReport(path, at, canceled);
    };
    const QString slow = Video(QStringLiteral("slow.avi"));
    TRiffForm form(nullptr, slowWalk);
    form.ShowRiffReport(slow);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Walking());
    form.CloseButton()->click();
    EXPECT_FALSE(form.isVisible());
    ASSERT_TRUE(WaitForReport(form));
    const QString shown = form.View()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Canceled by user"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("AVIX")));

    TRiffForm replaced(nullptr, slowWalk);
    replaced.ShowRiffReport(slow);
    replaced.ShowRiffReport(Video(QStringLiteral("quick.avi")));
    ASSERT_TRUE(WaitForReport(replaced));
    const QString second = replaced.View()->toPlainText();
    EXPECT_TRUE(second.contains(QStringLiteral("Header of the file quick.avi"))) << second.toStdString();
    EXPECT_FALSE(second.contains(QStringLiteral("Canceled by user")));
    EXPECT_TRUE(replaced.windowTitle().endsWith(QStringLiteral("quick.avi")));

    TRiffForm missing;
    const QString nowhere = dir.filePath(QStringLiteral("gone.avi"));
    missing.ShowRiffReport(nowhere);
    ASSERT_TRUE(WaitForReport(missing));
    EXPECT_FALSE(missing.SaveButton()->isEnabled());
    EXPECT_TRUE(missing.View()->toPlainText().contains(nowhere));
}

// "Read the RIFF header" reports the active file; the command RiffHeader the file it
// runs on. Both show it in the one report window.
TEST(RiffFormInWindow, TheActionAndTheCommandOpenTheReport)
{
    uitest::WindowFixture fixture;
    const QString first = fixture.MakeVideo(QStringLiteral("first.avi"), 3);
    const QString second = fixture.MakeVideo(QStringLiteral("second.avi"), 3);
    TUIForm &window = fixture.Start({first, second}, DefaultWindowParts());
    window.App().List().SetFocusedRow(1);
    window.RefreshActions();
    QAction *action = window.ActionOf(QStringLiteral("saRiffHeader"));
    ASSERT_TRUE(action && action->isEnabled());
    action->trigger();
    const auto form = [&] { return window.findChild<TRiffForm *>(QString(), Qt::FindDirectChildrenOnly); };
    ASSERT_TRUE(form());
    ASSERT_TRUE(WaitForReport(*form()));
    EXPECT_EQ(form()->Path(), window.App().List().Item(1)->path);
    EXPECT_TRUE(form()->isVisible());
    EXPECT_TRUE(form()->View()->toPlainText().contains(QStringLiteral("morvik-mkdv")));

    form()->close();
    window.App().List().SetFocusedRow(0);
    ASSERT_EQ(window.App().RunCommand(window.App().Table().Command(TCommandId::RiffHeader)),
              TCommandEngine::RunResult::Started);
    ASSERT_TRUE(WaitUntil([&] { return !window.App().Engine().IsRunning(); }));
    ASSERT_TRUE(WaitForReport(*form()));
    EXPECT_EQ(form()->Path(), window.App().List().Item(0)->path);
    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(window.findChildren<TRiffForm *>().size(), 1);
}
