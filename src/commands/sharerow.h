// The settings of the row "Export for sharing" taken from the preferences: the
// export's options for one run. Pure; any thread.
#pragma once

#include "media/share/shareoptions.h"
#include "prefs/settings.h"

// Quality and speed as stored (out-of-range values give the defaults), square pixels,
// the inlay when it is to be burnt in, the subtitle lines of the .srt command and the
// chapter titles' date in the display format. No chapters: the row reads them from
// the scene file.
TShareOptions ShareOptionsFromPreferences(const TPreferences &preferences, TShareContainer container);
