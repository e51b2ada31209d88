// Script files: every line parsed into the actions it names, as a script is
// loaded before it runs.
#include "actions/actionlist.h"
#include "actions/script.h"
#include "support/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static ActionParams params;
    static ActionList actions(params);
    Script script(actions, params);
    const fuzz::InputFile file(data, size);
    script.loadScript(file.path());
    return 0;
}
