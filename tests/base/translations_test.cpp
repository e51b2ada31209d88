// The program's language chosen from the desktop's, and what installing it changes.
#include "base/formatsettings.h"
#include "base/translations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(Translations, TheLanguageIsTheFirstOfTheDesktopsThatIsTranslated)
{
    // The desktop's languages are tried in order, with case folded and anything after "-", "_" or
    // "." dropped. The first translated one wins, as "de-CH" after "es-ES" shows. English is
    // chosen when it comes first ("en-GB" before "fr"), and it is the fallback for "C", for
    // untranslated languages and for an empty list.
    const struct {
        QStringList preferred;
        const char *chosen;
    } cases[] = {
        {{QStringLiteral("fr-FR")}, "fr"},
        {{QStringLiteral("de_AT.UTF-8")}, "de"},
        {{QStringLiteral("FR")}, "fr"},
        {{QStringLiteral("es-ES"), QStringLiteral("de-CH")}, "de"},  // no Spanish: the next one
        {{QStringLiteral("en-GB"), QStringLiteral("fr")}, "en"},
        {{QStringLiteral("C")}, "en"},
        {{QStringLiteral("pt-BR")}, "en"},
        {{}, "en"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chooseLanguage(c.preferred), QLatin1String(c.chosen)) << c.preferred.join(u':').toStdString();
}

TEST(Translations, InstallingALanguageTranslatesOurTextsAndQtsAndEnglishUndoesIt)
{
    // "QPlatformTheme" is a context of Qt's own texts and "MenusAndToolBars" one of the program's,
    // so both catalogues are checked after each install.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const auto ours = [] { return QCoreApplication::translate("MenusAndToolBars", "Files"); };
    installTranslations(QStringLiteral("fr"));
    EXPECT_EQ(programLanguage(), QLatin1String("fr"));
    EXPECT_EQ(cancel(), QStringLiteral("Annuler"));
    EXPECT_EQ(ours(), QStringLiteral("Fichiers"));
    // Installing German must replace the French Qt texts, not sit behind them.
    installTranslations(QStringLiteral("de"));
    EXPECT_EQ(cancel(), QStringLiteral("Abbrechen"));
    // Installing "en" removes the translations, so the source texts come back for Qt's and the
    // program's alike.
    installTranslations(QStringLiteral("en"));
    EXPECT_EQ(programLanguage(), QLatin1String("en"));
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(ours(), QStringLiteral("Files"));
}

TEST(Translations, DayAndMonthNamesComeFromTheProgramsLanguageAndPatternsFromTheLocale)
{
    // The first locale gives the patterns and separators, the second the day and month names.
    // en_US with French keeps the American short date pattern but gives "janvier". fr_FR with
    // German gives "März" and the French '/' date separator.
    const FormatSettings s = formatSettingsFromLocale(QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("fr")));
    EXPECT_EQ(s.shortDateFormat, formatSettingsFromLocale(QLocale(QStringLiteral("en_US"))).shortDateFormat);
    EXPECT_EQ(s.longMonthNames.value(0), QStringLiteral("janvier"));
    EXPECT_EQ(s.longDayNames.value(0), QStringLiteral("dimanche"));
    const FormatSettings d = formatSettingsFromLocale(QLocale(QStringLiteral("fr_FR")), QLocale(QStringLiteral("de")));
    EXPECT_EQ(d.longMonthNames.value(2), QStringLiteral("März"));
    EXPECT_EQ(d.dateSeparator, QLatin1Char('/'));
}
