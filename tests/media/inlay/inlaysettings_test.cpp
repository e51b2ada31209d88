/*
 * Checks the same defaults, code fallbacks and template building for InlaySettings and
 * inlayTemplates. It then checks how inlayLines turns a record's %T template into a frame's
 * timecode text. Template tests pass typed templates, a kind and an optional InlayFileTexts, then
 * compare the two resulting lines. The timecode test reuses one FrameInfo, changing its timecode
 * and validity between calls.
 */
#include "media/inlay/inlaylines.h"
#include "media/inlay/inlaysettings.h"

#include <gtest/gtest.h>

TEST(InlayRec, DefaultsAreThoseOfAFirstStart)
{
    const InlaySettings s;
    EXPECT_EQ(s.settings.format1, QStringLiteral("ddddd"));
    EXPECT_EQ(s.settings.format2, QStringLiteral("tt"));
    // kEachNewScene is also what out-of-range When codes fall back to below.
    EXPECT_EQ(s.settings.when, InlayWhen::kEachNewScene);
    EXPECT_EQ(s.settings.duration, 5);
    EXPECT_EQ(s.settings.borderSize, 2);
    EXPECT_EQ(s.settings.font.name, QStringLiteral("arial"));
    EXPECT_EQ(s.settings.font.size, 16);
    EXPECT_EQ(s.settings.font.color, QColor(255, 255, 255));
    EXPECT_FALSE(s.settings.font.bold || s.settings.font.italic || s.settings.font.underline
                 || s.settings.font.strikeOut);
    // kDatecode is the fallback for an unknown kind code, and its templates equal the default
    // template1 and template2.
    EXPECT_EQ(s.kind, InlayKind::kDatecode);
    EXPECT_EQ(s.alignment, InlayAlignment::kRight);
    EXPECT_EQ(s.position, (InlayPosition{920, 920}));
    // The default templates are those of the default kind.
    const InlayTemplates t = inlayTemplates(s.kind, QString(), QString(), nullptr);
    EXPECT_EQ(t.line1, s.settings.template1);
    EXPECT_EQ(t.line2, s.settings.template2);
}

TEST(InlayRec, StoredCodesOutsideTheirRangeGiveTheDefault)
{
    // Codes 0 and 3 are in range; 4 and -1 are not and give kEachNewScene.
    EXPECT_EQ(inlayWhenFromCode(0), InlayWhen::kPermanently);
    EXPECT_EQ(inlayWhenFromCode(3), InlayWhen::kEachNewDay);
    EXPECT_EQ(inlayWhenFromCode(4), InlayWhen::kEachNewScene);
    EXPECT_EQ(inlayWhenFromCode(-1), InlayWhen::kEachNewScene);
    // Kind code 3 is out of range and gives kDatecode; alignment code 7 likewise gives kRight.
    EXPECT_EQ(inlayKindFromCode(2), InlayKind::kPersonalText);
    EXPECT_EQ(inlayKindFromCode(3), InlayKind::kDatecode);
    EXPECT_EQ(inlayAlignmentFromCode(3), InlayAlignment::kSubtitle);
    EXPECT_EQ(inlayAlignmentFromCode(0), InlayAlignment::kLeft);
    EXPECT_EQ(inlayAlignmentFromCode(7), InlayAlignment::kRight);
}

TEST(InlayRec, TemplatesOfEachKind)
{
    // The typed "a" and "b" are discarded for fixed kinds: datecode puts %D1 and %D2 one per line.
    EXPECT_EQ(inlayTemplates(InlayKind::kDatecode, QStringLiteral("a"), QStringLiteral("b"), nullptr),
              (InlayTemplates{QStringLiteral("%D1"), QStringLiteral("%D2")}));
    // Timecode only: the first line is empty.
    EXPECT_EQ(inlayTemplates(InlayKind::kTimecode, QStringLiteral("a"), QStringLiteral("b"), nullptr),
              (InlayTemplates{QString(), QStringLiteral("%T")}));
}

TEST(InlayRec, PersonalTemplatesNameTheFile)
{
    InlayFileTexts file;
    file.name = QStringLiteral("holiday %U");  // a code inside a file text stays as it is
    file.extension = QStringLiteral(".avi");
    file.folder = QStringLiteral("/home/me/videos/");
    file.codec = QStringLiteral("dvsd");
    file.image = QStringLiteral("720x576");
    file.audio = QStringLiteral("48000Hz 16 bits stereo");
    file.duration = QStringLiteral("0:01:02");

    const InlayTemplates t = inlayTemplates(InlayKind::kPersonalText, QStringLiteral("%f%E in %p (%c, %I)"),
                                                 QStringLiteral("%a %u on %d at %T, %D1 %D2 %x"), &file);
    EXPECT_EQ(t.line1, QStringLiteral("holiday %U.avi in /home/me/videos/ (dvsd, 720x576)"));
    EXPECT_EQ(t.line2, QStringLiteral("48000Hz 16 bits stereo 0:01:02 on %D2 at %T, %D1 %D2 %x"));

    // With no file the file codes stay as typed; the datecode still follows its line.
    const InlayTemplates bare = inlayTemplates(InlayKind::kPersonalText, kDefaultPersonalTemplate1,
                                                    kDefaultPersonalTemplate2, nullptr);
    EXPECT_EQ(bare.line1, QStringLiteral("Your template here"));
    EXPECT_EQ(bare.line2, QStringLiteral("with datecode=%D2, timecode=%T, etc..."));
    EXPECT_EQ(inlayTemplates(InlayKind::kPersonalText, QStringLiteral("%D %F"), QString(), nullptr).line1,
              QStringLiteral("%D1 %F"));
}

// "%T" is the frame's timecode, ';' before the frames of NTSC drop-frame timecode.
TEST(InlayLines, TimecodeMarksDropFrame)
{
    InlayRecord settings;
    settings.template1 = QStringLiteral("%T");
    FrameInfo info;
    // Without timecodeValid set the line comes out empty, as the last check shows.
    info.timecodeValid = true;
    // Each case pairs a timecode of hours, minutes, seconds and frames with the expected text. In
    // 1:02:03:04 the hours are unpadded and the other fields have two digits. The second case sets
    // the drop-frame flag, so a ';' stands before its frames: 0:10:00;00.
    const struct {
        TimecodeRec timecode;
        const char *line;
    } cases[] = {{{1, 2, 3, 4}, "1:02:03:04"}, {{0, 10, 0, 0, true}, "0:10:00;00"}};
    for (const auto &c : cases) {
        info.timecode = c.timecode;
        // Only line1 is compared because the %T template sits in template1.
        EXPECT_EQ(inlayLines(settings, info).line1, QString::fromLatin1(c.line));
    }
    // Once the timecode is marked invalid, %T has nothing to show, so the line is empty rather
    // than keeping the code.
    info.timecodeValid = false;
    EXPECT_EQ(inlayLines(settings, info).line1, QString());
}
