/*
 * Builds tinted icons from SVG files in the resources. themedIcon reads each named file once,
 * wraps it in TintedSvgEngine and caches the icon by name. The engine writes the palette colour
 * into the SVG on every render it has not cached, and it caches each pixmap by size, mode and
 * colour, so a palette change renders anew. initUiResources registers the compiled-in resources
 * before the first lookup.
 */
#include "ui/icons.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

namespace {

// How much of a disabled icon shows.
constexpr double kDisabledOpacity = 0.35;

// Draws the SVG with "currentColor" in the palette's text colour. The pictures are kept
// by size, mode and colour: toolbars repaint them often.
class TintedSvgEngine final : public QIconEngine {
public:
    explicit TintedSvgEngine(QByteArray svg) : svg_(std::move(svg)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap is drawn at device pixels and marked with the ratio, so it stays sharp on
        // high-density screens.
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap((QSizeF(rect.size()) * scale).toSize(), mode, state);
        picture.setDevicePixelRatio(scale);
        painter->drawPixmap(rect, picture);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = QApplication::palette();
        // Selected icons use the highlighted-text colour and all others the window-text colour;
        // the state is ignored.
        const QColor ink = palette.color(mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::WindowText);
        const QString key = QStringLiteral("%1x%2/%3/%4").arg(size.width()).arg(size.height()).arg(mode).arg(ink.name());
        if (const auto found = drawn_.constFind(key); found != drawn_.constEnd())
            return *found;
        QByteArray svg = svg_;
        svg.replace("currentColor", ink.name().toLatin1());
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        if (mode == QIcon::Disabled)
            painter.setOpacity(kDisabledOpacity);
        // The SVG is scaled to the whole pixmap, and disabled icons are drawn at reduced opacity.
        QSvgRenderer(svg).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        drawn_.insert(key, picture);
        return picture;
    }

    // Only the SVG is copied, so the new engine starts with an empty pixmap cache.
    QIconEngine *clone() const override { return new TintedSvgEngine(svg_); }
    QString key() const override { return QStringLiteral("morvik-tinted-svg"); }

private:
    QByteArray svg_;
    QHash<QString, QPixmap> drawn_;
};

}  // namespace

void initUiResources()
{
    // The icons are compiled into the ui library, whose resources must be registered by hand.
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(registered);
}

QIcon themedIcon(const QString &name)
{
    initUiResources();
    static QHash<QString, QIcon> made;
    if (const auto found = made.constFind(name); found != made.constEnd())
        return *found;
    QFile file(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
    // A missing file gives a null icon that is not cached, so a later call tries the file again.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QIcon icon(new TintedSvgEngine(file.readAll()));
    made.insert(name, icon);
    return icon;
}
