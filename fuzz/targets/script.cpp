// Script files: every line parsed into the actions it names, as a script is
// loaded before it runs.
#include "actions/actionlist.h"
#include "actions/script.h"
#include "support/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TActionParams params;
    static TActionList actions(params);
    TScript script(actions, params);
    const fuzz::InputFile file(data, size);
    script.LoadScript(file.Path());
    return 0;
}
