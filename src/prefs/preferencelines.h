// The typed values of one INI section held as lines: booleans, integers, texts,
// reals and font records, each read back as its default when absent or unreadable.
// A plain value owned by its user; any thread, one at a time.
#pragma once

#include "media/inlay/inlaysettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Stands for an empty text, which would otherwise read back as a missing entry's default.
inline const QString kEmptyTextMarker = QStringLiteral("#@vide\u00a7#");

// The names a font record's seven fields take after its base name and a backslash.
inline const QString kFontNameField = QStringLiteral("FontName");
inline const QString kFontSizeField = QStringLiteral("FontSize");
inline const QString kFontColorField = QStringLiteral("FontColor");
inline const QString kFontBoldField = QStringLiteral("FontBold");
inline const QString kFontItalicField = QStringLiteral("FontItalic");
inline const QString kFontUnderlineField = QStringLiteral("FontUnderline");
inline const QString kFontStrikeOutField = QStringLiteral("FontStrikeOut");

// A colour as the stored 32-bit value 0x00BBGGRR, and back (the top byte is ignored).
int32_t colorToCode(const QColor &color);
QColor colorFromCode(int32_t code);

class PreferenceLines {
public:
    PreferenceLines(QString sectionHeader, QStringList lines = {});

    const QString &sectionHeader() const { return sectionHeader_; }
    const QStringList &lines() const { return lines_; }

    // Any value but "0", once trimmed, is true.
    bool readBool(const QString &name, bool defaultValue) const;
    // A decimal 32-bit integer, blanks around it allowed; anything else gives the default.
    int32_t readInteger(const QString &name, int32_t defaultValue) const;
    // The marker reads as an empty text.
    QString readString(const QString &name, const QString &defaultValue) const;
    // Decimal text with the user's decimal separator.
    double readFloat(const QString &name, double defaultValue) const;
    // Each field missing or unreadable keeps the default's field.
    InlayFont readFont(const QString &name, const InlayFont &defaultValue) const;

    void writeBool(const QString &name, bool value);
    void writeInteger(const QString &name, int32_t value);
    void writeString(const QString &name, const QString &value);
    void writeFloat(const QString &name, double value);
    void writeFont(const QString &name, const InlayFont &value);

private:
    QString sectionHeader_;
    QStringList lines_;
};
