/*
 * Registers its open slot with QDesktopServices for each scheme while it lives, collecting the
 * URLs in urls, and unregisters each scheme when destroyed.
 */
#include "support/urlcatcher.h"

#include <QDesktopServices>

UrlCatcher::UrlCatcher(const QStringList &schemes) : schemes_(schemes)
{
    for (const QString &scheme : schemes_)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlCatcher::~UrlCatcher()
{
    for (const QString &scheme : schemes_)
        QDesktopServices::unsetUrlHandler(scheme);
}
