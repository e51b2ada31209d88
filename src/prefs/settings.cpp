/*
 * Converts between the flat fields of Preferences and the inlay and share-export structures.
 * inlaySettingsFromPreferences decodes the stored integer codes and builds the line templates from
 * the kind and the personal texts. storeInlaySettings writes the raw enum values back and leaves
 * the templates and personal texts alone. shareOptionsFromPreferences builds on the inlay
 * conversion and replaces out-of-range share values with defaults.
 */
#include "prefs/settings.h"

InlaySettings inlaySettingsFromPreferences(const Preferences &preferences)
{
    InlaySettings inlay;
    inlay.kind = inlayKindFromCode(preferences.whatInlay);
    inlay.alignment = inlayAlignmentFromCode(preferences.inlayAlignment);
    inlay.position = {preferences.inlayPositionX, preferences.inlayPositionY};
    InlayRecord &record = inlay.settings;
    // The templates are derived each time and never stored; storeInlaySettings does not write them
    // back.
    const InlayTemplates templates =
        inlayTemplates(inlay.kind, preferences.personalText1, preferences.personalText2, nullptr);
    record.template1 = templates.line1;
    record.template2 = templates.line2;
    record.when = inlayWhenFromCode(preferences.whenInlay);
    record.format1 = preferences.formatDate1;
    record.format2 = preferences.formatDate2;
    record.duration = preferences.durationOfInlay;
    record.font = preferences.inlayFont;
    record.borderSize = preferences.borderSize;
    return inlay;
}

void storeInlaySettings(Preferences &preferences, const InlaySettings &inlay)
{
    const InlayRecord &record = inlay.settings;
    // Enums are stored as their underlying values; reading them back goes through the FromCode
    // functions, which give defaults for codes that name nothing.
    preferences.whatInlay = static_cast<int32_t>(inlay.kind);
    preferences.inlayAlignment = static_cast<int32_t>(inlay.alignment);
    preferences.inlayPositionX = inlay.position.x;
    preferences.inlayPositionY = inlay.position.y;
    preferences.whenInlay = static_cast<int32_t>(record.when);
    preferences.formatDate1 = record.format1;
    preferences.formatDate2 = record.format2;
    preferences.durationOfInlay = record.duration;
    preferences.inlayFont = record.font;
    preferences.borderSize = record.borderSize;
}

ShareOptions shareOptionsFromPreferences(const Preferences &preferences, ShareContainer container)
{
    ShareOptions options;
    options.container = container;
    // A quality outside the range, such as -1 or kMaxShareQuality + 1, gives kDefaultShareQuality.
    const bool qualityKnown = preferences.shareQuality >= 0 && preferences.shareQuality <= kMaxShareQuality;
    options.quality = qualityKnown ? preferences.shareQuality : kDefaultShareQuality;
    // A speed that is not a known preset name, such as a misspelt hand-edited one, gives
    // kDefaultSharePreset.
    options.preset = shareSpeedPresets().contains(preferences.shareSpeed) ? preferences.shareSpeed : kDefaultSharePreset;
    options.squarePixels = preferences.shareSquarePixels;
    const InlaySettings inlay = inlaySettingsFromPreferences(preferences);
    // The inlay is burnt in only when asked, but the subtitle lines below always take the inlay's
    // settings.
    if (preferences.shareInlay)
        options.burnIn = inlay;
    options.subtitles = inlay.settings;
    options.chapterDateFormat = preferences.formatDisplayDatecode;
    return options;
}
