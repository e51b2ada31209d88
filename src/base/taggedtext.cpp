/*
 * Parses the tag language in one left-to-right pass of a Parser. Plain characters append to the
 * shown text. Each tag first closes the run since the previous tag, with the style then in force,
 * and then changes that style. Breaks append '\n' and one paragraph alignment. A link tag saves
 * the style, switches to link colour and underline, and opens a TagLink; its closing tag restores
 * the saved style and records the end.
 */
#include "base/taggedtext.h"

#include <array>
#include <utility>

namespace {

// The colours are given as the tag language's table writes them, 0xBBGGRR.
constexpr QRgb fromBgr(uint32_t bgr)
{
    // Byte 0 becomes red and byte 2 blue: 0x0000FF gives qRgb(255, 0, 0).
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

struct NamedColor {
    const char *name;
    TagColor color;
};

constexpr TagColor bgr(uint32_t bgr)
{
    return {TagColor::Kind::Rgb, fromBgr(bgr)};
}

// Searched in order by upper-case name; the two system entries carry rgb 0 for the widget to fill.
const std::array kColors = {
    NamedColor{"RED", bgr(0x0000FF)},
    NamedColor{"GREEN", bgr(0x008000)},
    NamedColor{"YELLOW", bgr(0x00FFFF)},
    NamedColor{"BLUE", bgr(0xFF0000)},
    NamedColor{"BLACK", bgr(0x000000)},
    NamedColor{"WHITE", bgr(0xFFFFFF)},
    NamedColor{"AQUA", bgr(0xFFFF00)},
    NamedColor{"DKGRAY", bgr(0x808080)},
    NamedColor{"OLIVE", bgr(0x008080)},
    NamedColor{"PURPLE", bgr(0x800080)},
    NamedColor{"FUCHSIA", bgr(0xFF00FF)},
    NamedColor{"GRAY", bgr(0x808080)},
    NamedColor{"LIME", bgr(0x00FF00)},
    NamedColor{"MAROON", bgr(0x000080)},
    NamedColor{"NAVY", bgr(0x800000)},
    NamedColor{"LTGRAY", bgr(0xC0C0C0)},
    NamedColor{"MEDGRAY", bgr(0xA4A0A0)},
    NamedColor{"SILVER", bgr(0xC0C0C0)},
    NamedColor{"TEAL", bgr(0x808000)},
    NamedColor{"MONEYGREEN", bgr(0xC0DCC0)},
    NamedColor{"CREAM", bgr(0xF0FBFF)},
    NamedColor{"SKYBLUE", bgr(0xF0CAA6)},
    NamedColor{"BTNFACE", TagColor{TagColor::Kind::ButtonFace, 0}},
    NamedColor{"APPWORKSPACE", TagColor{TagColor::Kind::AppWorkspace, 0}},
};

TagLinkKind linkKindOf(const QString &name)
{
    if (name == u"URL")
        return TagLinkKind::Url;
    if (name == u"MAIL")
        return TagLinkKind::Mail;
    if (name == u"LINK")
        return TagLinkKind::Link;
    return TagLinkKind::None;
}

TagColor linkColor(TagLinkKind kind)
{
    switch (kind) {
    case TagLinkKind::Url:
        return {TagColor::Kind::UrlColor, 0};
    case TagLinkKind::Mail:
        return {TagColor::Kind::MailColor, 0};
    case TagLinkKind::Link:
        return {TagColor::Kind::LinkColor, 0};
    case TagLinkKind::None:
        break;
    }
    return {};
}

TagAlignment alignmentOf(const QString &argument)
{
    if (argument == u"LEFT")
        return TagAlignment::Left;
    if (argument == u"RIGHT")
        return TagAlignment::Right;
    if (argument == u"CENTER")
        return TagAlignment::Center;
    // A BR with no argument or an unknown one keeps the widget's alignment.
    return TagAlignment::Control;
}

class Parser {
public:
    TaggedText parse(const QString &tagged)
    {
        bool inTag = false;
        QString tag;
        for (qsizetype i = 0; i < tagged.size(); ++i) {
            const QChar ch = tagged[i];
            if (inTag) {
                // A '<' inside a tag becomes shown text and joins the run the tag then closes.
                if (ch == u'<') {
                    out_.shown += ch;
                } else if (ch == u'>') {
                    apply(tag);
                    inTag = false;
                } else {
                    tag += ch;
                }
            } else if (ch == u'<') {
                inTag = true;
                tag.clear();
            } else if (ch == u'\r' || ch == u'\n') {
                // A line break written as such is one break, whatever its characters.
                if (ch == u'\r' && i + 1 < tagged.size() && tagged[i + 1] == u'\n')
                    ++i;
                // A typed break keeps the widget's alignment and stays inside the current run.
                breakLine(TagAlignment::Control);
            } else {
                out_.shown += ch;
            }
        }
        // A tag still open at the end is discarded. The final paragraph gets Control, so there is
        // one alignment more than there are breaks.
        if (runStart_ < out_.shown.size())
            out_.runs.push_back({static_cast<int>(runStart_), static_cast<int>(out_.shown.size()), TagStyle{}});
        out_.alignments.push_back(TagAlignment::Control);
        return std::move(out_);
    }

private:
    // Empty runs are skipped, so back-to-back tags add nothing.
    void closeRun()
    {
        const qsizetype end = out_.shown.size();
        if (end > runStart_)
            out_.runs.push_back({static_cast<int>(runStart_), static_cast<int>(end), current_});
        runStart_ = end;
    }

    void breakLine(TagAlignment alignment)
    {
        out_.shown += u'\n';
        out_.alignments.push_back(alignment);
    }

    void apply(const QString &tag)
    {
        // The run is closed first, so the text before the tag keeps the old style.
        closeRun();
        const qsizetype space = tag.indexOf(u' ');
        // "<font Arial Narrow>" gives name FONT and argument "Arial Narrow".
        const QString name = (space < 0 ? tag : tag.left(space)).trimmed().toUpper();
        const QString argument = space < 0 ? QString() : tag.mid(space + 1).trimmed();
        const QString upperArgument = argument.toUpper();

        if (name == u"B" || name == u"/B") {
            current_.bold = name == u"B";
        } else if (name == u"I" || name == u"/I") {
            current_.italic = name == u"I";
        } else if (name == u"U" || name == u"/U") {
            current_.underline = name == u"U";
        } else if (name == u"S" || name == u"/S") {
            current_.strikeOut = name == u"S";
        } else if (name == u"COLOR") {
            // An unknown colour name leaves the current colour as it is.
            if (const std::optional<TagColor> color = tagColorByName(upperArgument))
                current_.color = *color;
        } else if (name == u"/COLOR") {
            current_.color = {};
        } else if (const TagLinkKind kind = linkKindOf(name); kind != TagLinkKind::None) {
            // One saved style and one open link at a time: a second link tag replaces both.
            remembered_ = current_;
            current_.color = linkColor(kind);
            current_.underline = true;
            // The target keeps its own letter case; the closing tag fills in the end.
            openLink_ = TagLink{kind, argument, static_cast<int>(out_.shown.size()), 0};
        } else if (name.startsWith(u'/') && linkKindOf(name.mid(1)) != TagLinkKind::None) {
            // The style is restored even with no link open; the link is recorded only when the
            // kinds match.
            current_ = remembered_;
            if (openLink_ && openLink_->kind == linkKindOf(name.mid(1))) {
                openLink_->end = static_cast<int>(out_.shown.size());
                out_.links.push_back(*openLink_);
                openLink_.reset();
            }
        } else if (name == u"SIZE") {
            bool ok = false;
            const int size = upperArgument.toInt(&ok);
            // "<SIZE 12>" gives 12, "<SIZE big>" gives 0.
            current_.size = ok ? size : 0;
        } else if (name == u"/SIZE") {
            current_.size.reset();
        } else if (name == u"FONT") {
            // The face is stored upper-cased.
            current_.face = upperArgument;
        } else if (name == u"/FONT") {
            current_.face.clear();
        } else if (name == u"BR") {
            // The run was closed before the '\n' is added, so the break starts the next run.
            breakLine(alignmentOf(upperArgument));
        }
    }

    TaggedText out_;
    TagStyle current_;
    // The style in force when the last link opened, put back by its closing tag.
    TagStyle remembered_;
    std::optional<TagLink> openLink_;
    qsizetype runStart_ = 0;
};

}  // namespace

std::optional<TagColor> tagColorByName(const QString &name)
{
    const QString upper = name.trimmed().toUpper();
    for (const NamedColor &named : kColors)
        if (upper == QLatin1String(named.name))
            return named.color;
    return std::nullopt;
}

TaggedText parseTaggedText(const QString &tagged)
{
    return Parser().parse(tagged);
}

QString escapeTags(const QString &text)
{
    // "a<b" becomes "a<<>b": the '<' inside the tag is shown, and the tag itself only closes a
    // run.
    return QString(text).replace(u'<', QStringLiteral("<<>"));
}

std::optional<TagLink> linkAt(const TaggedText &text, int position)
{
    // The first recorded link that covers the position wins; end is exclusive.
    for (const TagLink &link : text.links)
        if (link.begin <= position && position < link.end)
            return link;
    return std::nullopt;
}
