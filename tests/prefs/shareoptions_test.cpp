// The options of an export for sharing as the preferences give them.
#include "prefs/settings.h"

#include <gtest/gtest.h>

TEST(ShareOptionsFromPreferences, TakesTheStoredValuesOrTheDefaults)
{
    Preferences preferences;
    // Default preferences give quality 20, the medium preset, square pixels, no burn-in, and the
    // inlay's subtitle lines.
    ShareOptions options = shareOptionsFromPreferences(preferences, ShareContainer::kMp4);
    EXPECT_EQ(options.quality, 20);
    EXPECT_EQ(options.preset, QStringLiteral("medium"));
    EXPECT_TRUE(options.squarePixels);
    EXPECT_FALSE(options.burnIn.has_value());
    EXPECT_EQ(options.subtitles, inlaySettingsFromPreferences(preferences).settings) << "the .srt command's lines";

    // The out-of-range quality and the unknown preset both fall back to their defaults.
    preferences.shareQuality = 99;
    preferences.shareSpeed = QStringLiteral("warp");
    // With shareInlay set, the burn-in carries all of the inlay settings, not only the subtitle
    // lines.
    preferences.shareInlay = true;
    preferences.shareSquarePixels = false;
    // The container is passed through unchanged.
    options = shareOptionsFromPreferences(preferences, ShareContainer::kMatroska);
    EXPECT_EQ(options.container, ShareContainer::kMatroska);
    EXPECT_EQ(options.quality, 20) << "out of range";
    EXPECT_EQ(options.preset, QStringLiteral("medium")) << "no such preset";
    EXPECT_FALSE(options.squarePixels);
    ASSERT_TRUE(options.burnIn.has_value());
    EXPECT_EQ(*options.burnIn, inlaySettingsFromPreferences(preferences));
}
