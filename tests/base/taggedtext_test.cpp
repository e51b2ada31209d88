// The tag language of the formatted texts: what is shown, with which attributes,
// how paragraphs are aligned and where the links are.
#include "base/taggedtext.h"

#include <gtest/gtest.h>

namespace {

// The style of the run that covers the shown position.
TagStyle styleAt(const TaggedText &text, int position)
{
    // Each run covers the half-open range [begin, end). A position that no run covers records a
    // failure but returns a default style, so the remaining checks still run.
    for (const TagRun &run : text.runs)
        if (run.begin <= position && position < run.end)
            return run.style;
    ADD_FAILURE() << "no run covers " << position;
    return {};
}

int positionOf(const TaggedText &text, const char *word)
{
    // The position is counted in the shown text, not the tagged source; a missing word gives -1,
    // which styleAt then reports as uncovered.
    return static_cast<int>(text.shown.indexOf(QString::fromUtf8(word)));
}

}  // namespace

TEST(TaggedText, TagsSetTheAttributesOfTheirRunsAndShowNoLetters)
{
    // Tag names match without regard to case ("</B>" closes "<b>"), tags nest ("<s>" inside
    // "<u>"), and none of their letters reach shown.
    const TaggedText text = parseTaggedText(QStringLiteral("<b>Bold</B> and <i>italic</i>, <u>under<s>both</s></u>."));
    EXPECT_EQ(text.shown, QStringLiteral("Bold and italic, underboth."));
    EXPECT_TRUE(styleAt(text, positionOf(text, "Bold")).bold);
    EXPECT_FALSE(styleAt(text, positionOf(text, "Bold")).italic);
    EXPECT_FALSE(styleAt(text, positionOf(text, "and")).bold);
    EXPECT_TRUE(styleAt(text, positionOf(text, "italic")).italic);
    EXPECT_TRUE(styleAt(text, positionOf(text, "under")).underline);
    EXPECT_FALSE(styleAt(text, positionOf(text, "under")).strikeOut);
    const TagStyle both = styleAt(text, positionOf(text, "both"));
    EXPECT_TRUE(both.underline && both.strikeOut);
    // Every shown position lies in one run, the runs in order.
    int expected = 0;
    // The first run must start at 0 and each next one where the last ended, so the runs neither
    // overlap nor leave a gap, and together they cover exactly the shown size.
    for (const TagRun &run : text.runs) {
        EXPECT_EQ(run.begin, expected);
        expected = run.end;
    }
    EXPECT_EQ(expected, text.shown.size());
}

TEST(TaggedText, ColoursByNameSizesAndFaces)
{
    // One letter per position. a and b are blue, c keeps blue under the unknown "mauve", and d has
    // the default colour, so "</color>" resets rather than restoring the outer blue. e is 12, f
    // gets 0 for "big", g has no size after "</size>", h has the upper-cased face and i no face.
    const TaggedText text = parseTaggedText(QStringLiteral(
        "<COLOR Blue>a</COLOR><color blue>b<color mauve>c</color>d<size 12>e<SIZE big>f</size>g<font courier>h</font>i<b>"));
    // qRgb packs the three channels with full alpha, so the colour must come out as exactly (0, 0,
    // 255).
    const TagColor blue{TagColor::Kind::Rgb, qRgb(0, 0, 255)};
    EXPECT_EQ(styleAt(text, 0).color, blue);
    EXPECT_EQ(styleAt(text, 1).color, blue);
    EXPECT_EQ(styleAt(text, 2).color, blue) << "an unknown name leaves the colour";
    EXPECT_EQ(styleAt(text, 3).color, TagColor{});
    EXPECT_EQ(styleAt(text, 4).size, 12);
    EXPECT_EQ(styleAt(text, 5).size, 0) << "a size that is no number";
    EXPECT_EQ(styleAt(text, 6).size, std::nullopt);
    EXPECT_EQ(styleAt(text, 7).face, QStringLiteral("COURIER"));
    EXPECT_TRUE(styleAt(text, 8).face.isEmpty());

    // The table's colours are written blue-green-red; two samples and the system ones.
    EXPECT_EQ(tagColorByName(QStringLiteral("maroon"))->rgb, qRgb(128, 0, 0));
    // System colours such as btnface carry a kind instead of a fixed rgb, and an unknown name
    // yields nothing.
    EXPECT_EQ(tagColorByName(QStringLiteral("SKYBLUE"))->rgb, qRgb(166, 202, 240));
    EXPECT_EQ(tagColorByName(QStringLiteral("btnface"))->kind, TagColor::Kind::ButtonFace);
    EXPECT_FALSE(tagColorByName(QStringLiteral("mauve")));
}

TEST(TaggedText, LineBreaksEndParagraphsWithTheirAlignment)
{
    // A break ends the paragraph before it and gives it the break's alignment. "first" is
    // therefore Center and "second" Right. A bare "<br>", the "\r\n" and the final unbroken
    // paragraph all get Control, and "\r\n" is shown as one "\n".
    const TaggedText text = parseTaggedText(QStringLiteral("first<br center>second<BR right>third<br>fourth\r\nfifth"));
    EXPECT_EQ(text.shown, QStringLiteral("first\nsecond\nthird\nfourth\nfifth"));
    const std::vector<TagAlignment> expected = {TagAlignment::Center, TagAlignment::Right, TagAlignment::Control,
                                                 TagAlignment::Control, TagAlignment::Control};
    EXPECT_EQ(text.alignments, expected);
}

TEST(TaggedText, LinksKeepTheirTargetAndRestoreTheStyleAfterThem)
{
    // URL, mail and link tags each record a target kept exactly as written, case included, while
    // only the text between the tags is shown.
    const TaggedText text = parseTaggedText(
        QStringLiteral("<b>Go <URL https://Example.org/A>click here</URL> or <mail me@Example.org>write</mail>"
                       "<br><link Options>settings</link></b>"));
    EXPECT_EQ(text.shown, QStringLiteral("Go click here or write\nsettings"));
    ASSERT_EQ(text.links.size(), 3u);
    const int click = positionOf(text, "click here");
    EXPECT_EQ(text.links[0].kind, TagLinkKind::Url);
    EXPECT_EQ(text.links[0].target, QStringLiteral("https://Example.org/A"));
    EXPECT_EQ(text.links[0].begin, click);
    // The end is exclusive: "click here" has 10 characters, so the link ends at click + 10.
    EXPECT_EQ(text.links[0].end, click + 10);
    const TagStyle link = styleAt(text, click);
    // The link adds underline and the URL colour kind on top of the enclosing bold. After "</URL>"
    // the underline goes but the bold stays, so the style in force before the link is restored.
    EXPECT_TRUE(link.underline && link.bold);
    EXPECT_EQ(link.color.kind, TagColor::Kind::UrlColor);
    const TagStyle after = styleAt(text, positionOf(text, " or"));
    EXPECT_FALSE(after.underline);
    EXPECT_TRUE(after.bold);
    EXPECT_EQ(styleAt(text, positionOf(text, "write")).color.kind, TagColor::Kind::MailColor);

    // The link search counts a line break as one position.
    const int settings = positionOf(text, "settings");
    // "settings" follows the "\n", so settings + 3 falls inside it only if the break is counted as
    // one position; its link is the "<link>" kind with target "Options".
    EXPECT_EQ(linkAt(text, settings + 3)->target, QStringLiteral("Options"));
    EXPECT_EQ(linkAt(text, settings + 3)->kind, TagLinkKind::Link);
    EXPECT_EQ(linkAt(text, click + 9)->kind, TagLinkKind::Url);
    EXPECT_FALSE(linkAt(text, click + 10)) << "the end is outside the link";
    EXPECT_FALSE(linkAt(text, 0));
    // Positions past the shown text find no link rather than failing.
    EXPECT_FALSE(linkAt(text, 1000));
}

TEST(TaggedText, OddInputIsShownAsWrittenWithoutLosingText)
{
    // A '<' inside a tag is shown; a '>' outside a tag is text; an unknown tag shows
    // nothing; an unclosed tag at the end is dropped; after the last tag the defaults hold.
    const TaggedText text = parseTaggedText(QStringLiteral("a<b<>b> c<blink>d<i>e"));
    EXPECT_EQ(text.shown, QStringLiteral("a<b> cde"));
    EXPECT_FALSE(styleAt(text, positionOf(text, "e")).italic);
    EXPECT_EQ(parseTaggedText(QStringLiteral("tail<b")).shown, QStringLiteral("tail"));
    // Empty input has no runs but still one alignment, for its single empty paragraph.
    EXPECT_TRUE(parseTaggedText(QString()).runs.empty());
    EXPECT_EQ(parseTaggedText(QString()).alignments.size(), 1u);
}
