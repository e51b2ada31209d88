// The small tag language of the program's formatted texts (the empty-list help, the
// about panel, the RIFF report, the messages over the video): <B>, <I>, <U>, <S>,
// <COLOR name>, <SIZE n>, <FONT face>, their closing tags, <URL target>, <MAIL target>
// and <LINK target> links, and <BR [LEFT|RIGHT|CENTER]> line breaks. Parsing is
// pure: it gives the text to show, the attributes of each run, the alignment of each
// paragraph and where the links are; a rich-text widget draws them. Any thread.
#pragma once

#include <QRgb>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// A run's colour: the widget's own text colour, a fixed colour, a system colour that
// the widget takes from its palette, or the colour the widget gives links of a kind.
struct TagColor {
    enum class Kind : uint8_t { Default, Rgb, ButtonFace, AppWorkspace, UrlColor, MailColor, LinkColor };
    Kind kind = Kind::Default;
    QRgb rgb = 0;

    bool operator==(const TagColor &) const = default;
};

// The colour a name of the tag language stands for, letter case ignored; none for
// a name outside the table.
std::optional<TagColor> tagColorByName(const QString &name);

enum class TagLinkKind : uint8_t { None, Url, Mail, Link };

struct TagStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    TagColor color;
    // Points; nullopt is the widget's own size. A SIZE argument that is no whole
    // number gives 0.
    std::optional<int> size;
    QString face;  // empty: the widget's own face

    bool operator==(const TagStyle &) const = default;
};

// A stretch of the shown text with one set of attributes: [begin, end).
struct TagRun {
    int begin = 0;
    int end = 0;
    TagStyle style;
};

enum class TagAlignment : uint8_t { Control, Left, Right, Center };

struct TagLink {
    TagLinkKind kind = TagLinkKind::None;
    QString target;  // as written
    int begin = 0;
    int end = 0;
};

// The shown text counts one position per character and one per line break, as a
// rich-text box counts them; every position lies in exactly one run.
struct TaggedText {
    QString shown;  // '\n' at each BR
    std::vector<TagRun> runs;
    // One per paragraph: paragraph i ends at the i-th line break (the last one at
    // the end of the text, with the widget's own alignment).
    std::vector<TagAlignment> alignments;
    std::vector<TagLink> links;
};

// The text between '<' and the next '>' is a tag; a '<' inside a tag is shown as
// it is. The attributes a tag sets hold from that tag to the next one; the text
// after the last tag keeps the widget's defaults.
TaggedText parseTaggedText(const QString &tagged);

// The text written so that it shows as it is: each '<' becomes "<<>", an empty tag
// holding a literal '<'.
QString escapeTags(const QString &text);

// The link that covers the shown position, or none.
std::optional<TagLink> linkAt(const TaggedText &text, int position);
