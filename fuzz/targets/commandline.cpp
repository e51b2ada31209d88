// The command line: the input's NUL-separated parts as the program's arguments,
// parsed into the actions they name with their modes and values.
#include "actions/actionlist.h"
#include "actions/script.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TActionParams params;
    static TActionList actions(params);
    TSwitch line(actions, params);
    line.DefaultAction = &actions.Action(TActionId::saOuvrirPlayList);
    QStringList arguments;
    for (const QByteArray &part : QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)).split('\0'))
        arguments << QString::fromUtf8(part);
    line.ParseCommandLine(arguments);
    return 0;
}
