/*
 * Maps a file's codec text to the dialog's radio items and back, and builds the question asked
 * before each file is changed.
 */
#include "formats/avi/codecchoice.h"

#include <QCoreApplication>

// The personalized row is skipped because its code is empty: "DVSD" preselects Dvsd with no text,
// and "abcd" preselects personalized with "abcd" kept as given.
CodecPreselection preselectCodec(const QString &currentCodec)
{
    const QString lower = currentCodec.toLower();
    for (const CodecChoiceRow &row : kCodecChoices)
        if (row.choice != CodecChoice::Personalized && lower == QString::fromLatin1(row.code).toLower())
            return {row.choice, QString()};
    return {CodecChoice::Personalized, currentCodec};
}

QString chosenCodecText(CodecChoice choice, const QString &personalizedText)
{
    for (const CodecChoiceRow &row : kCodecChoices)
        if (row.choice == choice && choice != CodecChoice::Personalized)
            return QString::fromLatin1(row.code);
    // Padding and then cutting always gives four characters: "abcdef" gives "abcd", and "" gives
    // four spaces.
    return (personalizedText + QStringLiteral("    ")).left(4);
}

QString codecChangeQuestion(const QString &currentCodec, const QString &fileName, const QString &newCodec)
{
    return QCoreApplication::translate("CodecChoice", "Do you want to change the codec \"%1\" from %2 to \"%3\" ?")
        .arg(currentCodec, fileName, newCodec);
}
