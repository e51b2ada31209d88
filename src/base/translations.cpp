/*
 * Keeps one process-wide record of the chosen language and its installed translators.
 * installTranslations replaces the whole set on each call, and programLanguage reports what the
 * last call settled on. English installs no translator and is the fallback.
 */
#include "base/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

struct Installed {
    QString language = QStringLiteral("en");
    std::vector<std::unique_ptr<QTranslator>> translators;
};

Installed &installed()
{
    // A function-local static, built on first use and kept until exit, so installed translators
    // outlive every call.
    static Installed state;
    return state;
}

}  // namespace

QString chooseLanguage(const QStringList &preferredLanguages)
{
    for (const QString &preferred : preferredLanguages) {
        // The language is what comes before the territory and the encoding.
        const QString language = preferred.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0)
                                     .section(QLatin1Char('.'), 0, 0).toLower();
        if (language == QLatin1String("en") || kTranslatedLanguages.contains(language))
            return language;
    }
    return QStringLiteral("en");
}

QString desktopLanguage()
{
    return chooseLanguage(QLocale::system().uiLanguages());
}

void installTranslations(const QString &language)
{
    Installed &state = installed();
    // Translators are removed before being destroyed, so the application never holds one that is
    // gone.
    for (const std::unique_ptr<QTranslator> &translator : state.translators)
        QCoreApplication::removeTranslator(translator.get());
    state.translators.clear();
    state.language = kTranslatedLanguages.contains(language) ? language : QStringLiteral("en");
    if (state.language == QLatin1String("en"))
        return;
    auto ours = std::make_unique<QTranslator>();
    // A file that fails to load is dropped, and the language still counts as chosen.
    if (ours->load(QStringLiteral(":/translations/morvik_%1.qm").arg(state.language)))
        state.translators.push_back(std::move(ours));
    auto qts = std::make_unique<QTranslator>();
    if (qts->load(QStringLiteral("qtbase_%1").arg(state.language), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        state.translators.push_back(std::move(qts));
    for (const std::unique_ptr<QTranslator> &translator : state.translators)
        QCoreApplication::installTranslator(translator.get());
}

QString programLanguage()
{
    return installed().language;
}
