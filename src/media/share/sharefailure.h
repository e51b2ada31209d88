// The sentence an export reports when a media library call fails: what could not be
// done, and the library's own words for why. Pure; any thread.
#pragma once

#include <QString>

extern "C" {
#include <libavutil/error.h>
}

inline QString shareFailure(const QString &what, int code)
{
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, reason, sizeof reason);
    return QStringLiteral("%1 (%2).").arg(what, QString::fromUtf8(reason));
}
