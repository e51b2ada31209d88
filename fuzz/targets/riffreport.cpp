// The report of a file's RIFF structure, built whole, then as the window's tagged
// text and as plain text.
#include "formats/avi/riffreport.h"
#include "support/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::InputFile file(data, size);
    const RiffReport report = buildRiffReport(file.path(), 0);
    riffReportText(report);
    riffReportPlainText(report);
    return 0;
}
