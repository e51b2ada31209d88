#include "base/taggedtext.h"

#include <array>
#include <utility>

namespace {

// The colours are given as the tag language's table writes them, 0xBBGGRR.
constexpr QRgb FromBgr(uint32_t bgr)
{
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

struct NamedColor {
    const char *name;
    TTagColor color;
};

constexpr TTagColor Bgr(uint32_t bgr)
{
    return {TTagColor::Kind::Rgb, FromBgr(bgr)};
}

const std::array kColors = {
    NamedColor{"RED", Bgr(0x0000FF)},
    NamedColor{"GREEN", Bgr(0x008000)},
    NamedColor{"YELLOW", Bgr(0x00FFFF)},
    NamedColor{"BLUE", Bgr(0xFF0000)},
    NamedColor{"BLACK", Bgr(0x000000)},
    NamedColor{"WHITE", Bgr(0xFFFFFF)},
    NamedColor{"AQUA", Bgr(0xFFFF00)},
    NamedColor{"DKGRAY", Bgr(0x808080)},
    NamedColor{"OLIVE", Bgr(0x008080)},
    NamedColor{"PURPLE", Bgr(0x800080)},
    NamedColor{"FUCHSIA", Bgr(0xFF00FF)},
    NamedColor{"GRAY", Bgr(0x808080)},
    NamedColor{"LIME", Bgr(0x00FF00)},
    NamedColor{"MAROON", Bgr(0x000080)},
    NamedColor{"NAVY", Bgr(0x800000)},
    NamedColor{"LTGRAY", Bgr(0xC0C0C0)},
    NamedColor{"MEDGRAY", Bgr(0xA4A0A0)},
    NamedColor{"SILVER", Bgr(0xC0C0C0)},
    NamedColor{"TEAL", Bgr(0x808000)},
    NamedColor{"MONEYGREEN", Bgr(0xC0DCC0)},
    NamedColor{"CREAM", Bgr(0xF0FBFF)},
    NamedColor{"SKYBLUE", Bgr(0xF0CAA6)},
    NamedColor{"BTNFACE", TTagColor{TTagColor::Kind::ButtonFace, 0}},
    NamedColor{"APPWORKSPACE", TTagColor{TTagColor::Kind::AppWorkspace, 0}},
};

TTagLinkKind LinkKindOf(const QString &name)
{
    if (name == u"URL")
        return TTagLinkKind::Url;
    if (name == u"MAIL")
        return TTagLinkKind::Mail;
    if (name == u"LINK")
        return TTagLinkKind::Link;
    return TTagLinkKind::None;
}

TTagColor LinkColor(TTagLinkKind kind)
{
    switch (kind) {
    case TTagLinkKind::Url:
        return {TTagColor::Kind::UrlColor, 0};
    case TTagLinkKind::Mail:
        return {TTagColor::Kind::MailColor, 0};
    case TTagLinkKind::Link:
        return {TTagColor::Kind::LinkColor, 0};
    case TTagLinkKind::None:
        break;
    }
    return {};
}

TTagAlignment AlignmentOf(const QString &argument)
{
    if (argument == u"LEFT")
        return TTagAlignment::Left;
    if (argument == u"RIGHT")
        return TTagAlignment::Right;
    if (argument == u"CENTER")
        return TTagAlignment::Center;
    return TTagAlignment::Control;
}

class Parser {
public:
    TTaggedText Parse(const QString &tagged)
    {
        bool inTag = false;
        QString tag;
        for (qsizetype i = 0; i < tagged.size(); ++i) {
            const QChar ch = tagged[i];
            if (inTag) {
                if (ch == u'<') {
                    out_.shown += ch;
                } else if (ch == u'>') {
                    Apply(tag);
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
                BreakLine(TTagAlignment::Control);
            } else {
                out_.shown += ch;
            }
        }
        if (runStart_ < out_.shown.size())
            out_.runs.push_back({static_cast<int>(runStart_), static_cast<int>(out_.shown.size()), TTagStyle{}});
        out_.alignments.push_back(TTagAlignment::Control);
        return std::move(out_);
    }

private:
    void CloseRun()
    {
        const qsizetype end = out_.shown.size();
        if (end > runStart_)
            out_.runs.push_back({static_cast<int>(runStart_), static_cast<int>(end), current_});
        runStart_ = end;
    }

    void BreakLine(TTagAlignment alignment)
    {
        out_.shown += u'\n';
        out_.alignments.push_back(alignment);
    }

    void Apply(const QString &tag)
    {
        CloseRun();
        const qsizetype space = tag.indexOf(u' ');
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
            if (const std::optional<TTagColor> color = TagColorByName(upperArgument))
                current_.color = *color;
        } else if (name == u"/COLOR") {
            current_.color = {};
        } else if (const TTagLinkKind kind = LinkKindOf(name); kind != TTagLinkKind::None) {
            remembered_ = current_;
            current_.color = LinkColor(kind);
            current_.underline = true;
            openLink_ = TTagLink{kind, argument, static_cast<int>(out_.shown.size()), 0};
        } else if (name.startsWith(u'/') && LinkKindOf(name.mid(1)) != TTagLinkKind::None) {
            current_ = remembered_;
            if (openLink_ && openLink_->kind == LinkKindOf(name.mid(1))) {
                openLink_->end = static_cast<int>(out_.shown.size());
                out_.links.push_back(*openLink_);
                openLink_.reset();
            }
        } else if (name == u"SIZE") {
            bool ok = false;
            const int size = upperArgument.toInt(&ok);
            current_.size = ok ? size : 0;
        } else if (name == u"/SIZE") {
            current_.size.reset();
        } else if (name == u"FONT") {
            current_.face = upperArgument;
        } else if (name == u"/FONT") {
            current_.face.clear();
        } else if (name == u"BR") {
            BreakLine(AlignmentOf(upperArgument));
        }
    }

    TTaggedText out_;
    TTagStyle current_;
    TTagStyle remembered_;
    std::optional<TTagLink> openLink_;
    qsizetype runStart_ = 0;
};

}  // namespace

std::optional<TTagColor> TagColorByName(const QString &name)
{
    const QString upper = name.trimmed().toUpper();
    for (const NamedColor &named : kColors)
        if (upper == QLatin1String(named.name))
            return named.color;
    return std::nullopt;
}

TTaggedText ParseTaggedText(const QString &tagged)
{
    return Parser().Parse(tagged);
}

QString EscapeTags(const QString &text)
{
    return QString(text).replace(u'<', QStringLiteral("<<>"));
}

std::optional<TTagLink> LinkAt(const TTaggedText &text, int position)
{
    for (const TTagLink &link : text.links)
        if (link.begin <= position && position < link.end)
            return link;
    return std::nullopt;
}
