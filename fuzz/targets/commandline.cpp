// The command line: the input's NUL-separated parts as the program's arguments,
// parsed into the actions they name with their modes and values.
#include "actions/actionlist.h"
#include "actions/script.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static ActionParams params;
    static ActionList actions(params);
    Switch line(actions, params);
    line.defaultAction = &actions.action(ActionId::OpenPlaylist);
    QStringList arguments;
    for (const QByteArray &part : QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)).split('\0'))
        arguments << QString::fromUtf8(part);
    line.parseCommandLine(arguments);
    return 0;
}
