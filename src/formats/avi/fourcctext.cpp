/*
 * Turns four-character codes into text and back, one Latin-1 character per byte, low byte first.
 */
#include "formats/avi/fourcctext.h"

QString fourCCToText(FourCC code)
{
    QString text;
    for (int i = 0; i < 4; ++i)
        text += QChar::fromLatin1(static_cast<char>(code >> (8 * i)));
    return text;
}

FourCC textToFourCC(const QString &text)
{
    const QByteArray bytes = text.left(4).toLatin1();
    return makeFourCC(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}
