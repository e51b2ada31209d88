/*
 * Refuses every input type, and answers any sample delivered to an input with a translated error
 * that names the filter and the pin.
 */
#include "media/graph/sourcefilter.h"

#include <QCoreApplication>

bool SourceFilter::acceptInputType(const InputPin &, const MediaType &) const
{
    return false;
}

StreamResult SourceFilter::receive(InputPin &pin, MediaSample &)
{
    return StreamResult::error(QCoreApplication::translate("SourceFilter",
                                                           "%1 takes no samples on %2").arg(friendlyName(), pin.name()));
}
