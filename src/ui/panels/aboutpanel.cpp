/*
 * Builds the about panel. At the top are the window icon, the product name and a link to the
 * maker. Below them come a line on the program's purpose, a group showing the system line in a
 * tagged text view, and a grid of the linked libraries with each one's version and licence link.
 * Links are shown by LinkLabel, which opens them through openDocument and recolours them so they
 * stay readable on the label's background. The body sits in a scroll area with no horizontal
 * scroll bar, and the Close button lies below it, outside the scroll area.
 */
#include "ui/panels/aboutpanel.h"

#include "actions/actionlist.h"
#include "base/product.h"
#include "shell/shellopen.h"
#include "shell/systeminfo.h"
#include "ui/contrast.h"
#include "ui/taggedtextview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Both the address and the text are HTML-escaped, so characters such as & and < appear as text
// inside the anchor.
QString link(const QString &address, const QString &text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), text.toHtmlEscaped());
}

// A label whose links read on its background: a dark desktop palette often keeps the
// light palette's dark blue for links.
class LinkLabel final : public QLabel {
public:
    explicit LinkLabel(const QString &html) : html_(html)
    {
        setTextFormat(Qt::RichText);
        setTextInteractionFlags(Qt::TextBrowserInteraction);
        // QLabel does not open links itself here; linkActivated hands the address to openDocument.
        setOpenExternalLinks(false);
        connect(this, &QLabel::linkActivated, this, [](const QString &address) { openDocument(address); });
        keepLinksReadable();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        // PaletteChange covers a palette set on this label, and ApplicationPaletteChange covers a
        // desktop theme switch. Either can change the window colour that the links must read on.
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
            keepLinksReadable();
    }

private:
    void keepLinksReadable()
    {
        QPalette colours = palette();
        // The link colour starts from the application palette, not from the label's own, so a
        // colour chosen here earlier does not feed into the next choice. readableOn then adjusts
        // it against the label's window colour.
        const QColor link = readableOn(QApplication::palette(this).color(QPalette::Link), colours.color(QPalette::Window));
        // setPalette raises another PaletteChange, which calls this method again. On that second
        // call the colours already match, so the palette is left alone and the recolouring stops.
        if (colours.color(QPalette::Link) != link) {
            colours.setColor(QPalette::Link, link);
            setPalette(colours);
        }
        // The text is set again from the untouched source html_, with the chosen colour applied by
        // withLinkColour.
        setText(withLinkColour(html_, link));
    }

    QString html_;
};

QLabel *linkLabel(const QString &html)
{
    return new LinkLabel(html);
}

}  // namespace

AboutPanel::AboutPanel(ActionList &actions, QWidget *parent)
    : QWidget(parent), systemLine_(aboutSystemLine(getWindowsName(), getDirectXVersion()))
{
    auto *title = new QLabel(kProductName + u' ' + kProductVersion);
    QFont titleFont = title->font();
    // The title is bold at 1.8 times the label's font size. The icon beside it is three title
    // lines tall and is left out when the application has no window icon.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    title->setFont(titleFont);
    //: Before the maker's name, a link to the program's home page.
    auto *maker =
        linkLabel(QCoreApplication::translate("AboutPanel", "by %1").arg(link(kProductHomePage, kCompanyName)));
    auto *purpose = new QLabel(QCoreApplication::translate("AboutPanel",
                                                           "Reads the recording date and time of DV videos, shows them "
                                                           "over the picture, cuts the videos into scenes and converts "
                                                           "them."));
    purpose->setWordWrap(true);

    auto *heading = new QHBoxLayout;
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        auto *picture = new QLabel;
        const int side = title->fontMetrics().height() * 3;
        picture->setPixmap(icon.pixmap(side, side));
        heading->addWidget(picture, 0, Qt::AlignTop);
    }
    auto *names = new QVBoxLayout;
    names->addWidget(title);
    names->addWidget(maker);
    heading->addLayout(names, 1);

    auto *systemGroup = new QGroupBox(QCoreApplication::translate("AboutPanel", "System"));
    auto *system = new TaggedTextView;
    system->setRichText(systemLine_);
    system->fitToText();
    auto *systemLayout = new QVBoxLayout(systemGroup);
    systemLayout->addWidget(system);

    auto *librariesGroup = new QGroupBox(QCoreApplication::translate("AboutPanel", "Libraries used"));
    auto *libraries = new QGridLayout(librariesGroup);
    // Column 2, the licences, takes all the spare width, so names and versions keep their natural
    // widths.
    libraries->setColumnStretch(2, 1);
    // The version and the licence apart as in a table.
    libraries->setHorizontalSpacing(librariesGroup->fontMetrics().averageCharWidth() * 2);
    int row = 0;
    for (const LinkedLibrary &library : linkedLibraries()) {
        auto *name = new QLabel(library.name);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        libraries->addWidget(name, row, 0);
        libraries->addWidget(new QLabel(library.version), row, 1);
        libraries->addWidget(linkLabel(link(library.address, library.licence)), row, 2);
        ++row;
    }

    auto *buttons = new QDialogButtonBox;
    QPushButton *close =
        buttons->addButton(QCoreApplication::translate("AboutPanel", "&Close"), QDialogButtonBox::RejectRole);
    close->setToolTip(QCoreApplication::translate("AboutPanel", "Close the \"About\" panel"));
    // Close does not hide the panel itself; it runs the About action, which toggles the panel.
    // actions is captured by reference and must outlive the panel.
    connect(close, &QPushButton::clicked, this, [&actions] { actions.action(ActionId::About).execute(); });

    // The text scrolls rather than being cut off when a large desktop font needs more
    // room than the side panel has.
    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addLayout(heading);
    bodyLayout->addWidget(purpose);
    bodyLayout->addWidget(systemGroup);
    bodyLayout->addWidget(librariesGroup);
    bodyLayout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(body);
    // A resizable scroll widget follows the scroll area's width, so with the horizontal bar off
    // the text wraps instead of scrolling sideways. The transparent viewport and body keep the
    // panel's own background.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
}
