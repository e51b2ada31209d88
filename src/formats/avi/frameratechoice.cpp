/*
 * Turns frame rates into the dialog's choices, parameter texts and question, using the decimal
 * separator from the current format settings.
 */
#include "formats/avi/frameratechoice.h"

#include "base/formatsettings.h"
#include "formats/dv/dvprofile.h"

#include <QCoreApplication>

#include <cmath>

FrameRatePreselection preselectFrameRate(double fps, const QString &personalizedText)
{
    // PAL is chosen only for a rate of exactly 25 frames/s.
    if (fps == kDv625.frameRate.value())
        return {FrameRateChoice::Pal, personalizedText};
    // 29.97 as the list rounds it, or the exact rate: within one frame in den seconds.
    const Ratio ntsc = kDv525.frameRate;
    // For 30000/1001 this tests |fps × 1001 − 30000| < 1: 29.97 gives 0.03 and matches, while 30
    // gives 30 and does not.
    if (std::abs(fps * static_cast<double>(ntsc.den) - static_cast<double>(ntsc.num)) < 1)
        return {FrameRateChoice::Ntsc, personalizedText};
    // Text the user has already typed is kept; an empty field receives the file's rate.
    return {FrameRateChoice::Personalized, personalizedText.isEmpty() ? frameRateToText(fps) : personalizedText};
}

std::optional<double> chosenFrameRate(FrameRateChoice choice, const QString &personalizedText)
{
    for (const FrameRateChoiceRow &row : kFrameRateChoices)
        if (row.choice == choice && choice != FrameRateChoice::Personalized)
            return row.rate;
    const auto rate = frameRateFromText(personalizedText);
    if (!rate || !std::isfinite(*rate) || *rate <= 0)
        return std::nullopt;
    return rate;
}

QString frameRateToText(double rate)
{
    // 'g' with 15 digits writes 29.97 as "29.97" and 25 as "25"; a ',' separator then turns the
    // first into "29,97".
    QString text = QString::number(rate, 'g', 15);
    text.replace(QLatin1Char('.'), currentFormatSettings().decimalSeparator);
    return text;
}

std::optional<double> frameRateFromText(const QString &text)
{
    const QChar separator = currentFormatSettings().decimalSeparator;
    QString plain = text.trimmed();
    // Only the user's separator is a decimal point; a '.' in a ',' locale is no number.
    if (separator != QLatin1Char('.')) {
        if (plain.contains(QLatin1Char('.')))
            return std::nullopt;
        plain.replace(separator, QLatin1Char('.'));
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString frameRateChangeQuestion(double currentFps, const QString &fileName, const QString &newRateText)
{
    return QCoreApplication::translate("FrameRateChoice", "Do you want to change the frequency %1 from  %2 to %3 ?")
        .arg(frameRateToText(currentFps), fileName, newRateText);
}
