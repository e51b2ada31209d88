// The sentence an export reports when a media library call fails: what could not be
// done, and the library's own words for why. Pure; any thread.
#pragma once

#include "media/codecs/libavlog.h"

#include <QString>

inline QString shareFailure(const QString &what, int code)
{
    return QStringLiteral("%1 (%2).").arg(what, libavErrorText(code));
}
