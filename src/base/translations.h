// The language the program speaks: the first of the desktop's languages (LANGUAGE,
// then LC_ALL, LC_MESSAGES, LANG) that it has a translation for, English otherwise.
// What it stores (INI keys, scene files, exports, machine-read reports) never changes
// with it.
#pragma once

#include <QString>
#include <QStringList>

// The languages translated, besides English, the language of the sources.
inline const QStringList kTranslatedLanguages = {QStringLiteral("fr"), QStringLiteral("de")};

// The translation's language among preferred ones ("fr-CA", "de_AT.UTF-8", "C"):
// "fr", "de" or "en".
QString chooseLanguage(const QStringList &preferredLanguages);

// The language chosen from the desktop's preferences.
QString desktopLanguage();

// Installs the program's translation and Qt's own (the standard buttons and dialogs)
// for the language into the running application, in place of those installed before;
// "en" leaves the texts as written. Call before any text is made.
void installTranslations(const QString &language);

// The language installed ("en" before installTranslations or without it).
QString programLanguage();
