// The tag language of the formatted texts: what is shown, with which attributes,
// how paragraphs are aligned and where the links are.
#include "base/taggedtext.h"

#include <gtest/gtest.h>

namespace {

// The style of the run that covers the shown position.
TTagStyle StyleAt(const TTaggedText &text, int position)
{
    for (const TTagRun &run : text.runs)
        if (run.begin <= position && position < run.end)
            return run.style;
    ADD_FAILURE() << "no run covers " << position;
    return {};
}

int PositionOf(const TTaggedText &text, const char *word)
{
    return static_cast<int>(text.shown.indexOf(QString::fromUtf8(word)));
}

}  // namespace

TEST(TaggedText, TagsSetTheAttributesOfTheirRunsAndShowNoLetters)
{
    const TTaggedText text = ParseTaggedText(QStringLiteral("<b>Bold</B> and <i>italic</i>, <u>under<s>both</s></u>."));
    EXPECT_EQ(text.shown, QStringLiteral("Bold and italic, underboth."));
    EXPECT_TRUE(StyleAt(text, PositionOf(text, "Bold")).bold);
    EXPECT_FALSE(StyleAt(text, PositionOf(text, "Bold")).italic);
    EXPECT_FALSE(StyleAt(text, PositionOf(text, "and")).bold);
    EXPECT_TRUE(StyleAt(text, PositionOf(text, "italic")).italic);
    EXPECT_TRUE(StyleAt(text, PositionOf(text, "under")).underline);
    EXPECT_FALSE(StyleAt(text, PositionOf(text, "under")).strikeOut);
    const TTagStyle both = StyleAt(text, PositionOf(text, "both"));
    EXPECT_TRUE(both.underline && both.strikeOut);
    // Every shown position lies in one run, the runs in order.
    int expected = 0;
    for (const TTagRun &run : text.runs) {
        EXPECT_EQ(run.begin, expected);
        expected = run.end;
    }
    EXPECT_EQ(expected, text.shown.size());
}

TEST(TaggedText, ColoursByNameSizesAndFaces)
{
    const TTaggedText text = ParseTaggedText(QStringLiteral(
        "<COLOR Blue>a</COLOR><color blue>b<color mauve>c</color>d<size 12>e<SIZE big>f</size>g<font courier>h</font>i<b>"));
    const TTagColor blue{TTagColor::Kind::Rgb, qRgb(0, 0, 255)};
    EXPECT_EQ(StyleAt(text, 0).color, blue);
    EXPECT_EQ(StyleAt(text, 1).color, blue);
    EXPECT_EQ(StyleAt(text, 2).color, blue) << "an unknown name leaves the colour";
    EXPECT_EQ(StyleAt(text, 3).color, TTagColor{});
    EXPECT_EQ(StyleAt(text, 4).size, 12);
    EXPECT_EQ(StyleAt(text, 5).size, 0) << "a size that is no number";
    EXPECT_EQ(StyleAt(text, 6).size, std::nullopt);
    EXPECT_EQ(StyleAt(text, 7).face, QStringLiteral("COURIER"));
    EXPECT_TRUE(StyleAt(text, 8).face.isEmpty());

    // The table's colours are written blue-green-red; two samples and the system ones.
    EXPECT_EQ(TagColorByName(QStringLiteral("maroon"))->rgb, qRgb(128, 0, 0));
    EXPECT_EQ(TagColorByName(QStringLiteral("SKYBLUE"))->rgb, qRgb(166, 202, 240));
    EXPECT_EQ(TagColorByName(QStringLiteral("btnface"))->kind, TTagColor::Kind::ButtonFace);
    EXPECT_FALSE(TagColorByName(QStringLiteral("mauve")));
}

TEST(TaggedText, LineBreaksEndParagraphsWithTheirAlignment)
{
    const TTaggedText text = ParseTaggedText(QStringLiteral("first<br center>second<BR right>third<br>fourth\r\nfifth"));
    EXPECT_EQ(text.shown, QStringLiteral("first\nsecond\nthird\nfourth\nfifth"));
    const std::vector<TTagAlignment> expected = {TTagAlignment::Center, TTagAlignment::Right, TTagAlignment::Control,
                                                 TTagAlignment::Control, TTagAlignment::Control};
    EXPECT_EQ(text.alignments, expected);
}

TEST(TaggedText, LinksKeepTheirTargetAndRestoreTheStyleAfterThem)
{
    const TTaggedText text = ParseTaggedText(
        QStringLiteral("<b>Go <URL https://Example.org/A>click here</URL> or <mail me@Example.org>write</mail>"
                       "<br><link Options>settings</link></b>"));
    EXPECT_EQ(text.shown, QStringLiteral("Go click here or write\nsettings"));
    ASSERT_EQ(text.links.size(), 3u);
    const int click = PositionOf(text, "click here");
    EXPECT_EQ(text.links[0].kind, TTagLinkKind::Url);
    EXPECT_EQ(text.links[0].target, QStringLiteral("https://Example.org/A"));
    EXPECT_EQ(text.links[0].begin, click);
    EXPECT_EQ(text.links[0].end, click + 10);
    const TTagStyle link = StyleAt(text, click);
    EXPECT_TRUE(link.underline && link.bold);
    EXPECT_EQ(link.color.kind, TTagColor::Kind::UrlColor);
    const TTagStyle after = StyleAt(text, PositionOf(text, " or"));
    EXPECT_FALSE(after.underline);
    EXPECT_TRUE(after.bold);
    EXPECT_EQ(StyleAt(text, PositionOf(text, "write")).color.kind, TTagColor::Kind::MailColor);

    // The link search counts a line break as one position.
    const int settings = PositionOf(text, "settings");
    EXPECT_EQ(LinkAt(text, settings + 3)->target, QStringLiteral("Options"));
    EXPECT_EQ(LinkAt(text, settings + 3)->kind, TTagLinkKind::Link);
    EXPECT_EQ(LinkAt(text, click + 9)->kind, TTagLinkKind::Url);
    EXPECT_FALSE(LinkAt(text, click + 10)) << "the end is outside the link";
    EXPECT_FALSE(LinkAt(text, 0));
    EXPECT_FALSE(LinkAt(text, 1000));
}

TEST(TaggedText, OddInputIsShownAsWrittenWithoutLosingText)
{
    // A '<' inside a tag is shown; a '>' outside a tag is text; an unknown tag shows
    // nothing; an unclosed tag at the end is dropped; after the last tag the defaults hold.
    const TTaggedText text = ParseTaggedText(QStringLiteral("a<b<>b> c<blink>d<i>e"));
    EXPECT_EQ(text.shown, QStringLiteral("a<b> cde"));
    EXPECT_FALSE(StyleAt(text, PositionOf(text, "e")).italic);
    EXPECT_EQ(ParseTaggedText(QStringLiteral("tail<b")).shown, QStringLiteral("tail"));
    EXPECT_TRUE(ParseTaggedText(QString()).runs.empty());
    EXPECT_EQ(ParseTaggedText(QString()).alignments.size(), 1u);
}
