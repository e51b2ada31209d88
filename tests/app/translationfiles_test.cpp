// The translations in the tree: up to date with the sources (lupdate finds no text that
// is new or gone), complete, and faithful to what the program fills in or parses: each
// translation keeps its source's placeholders, tags and keyboard accelerator.
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

// An element's text, where lupdate writes a control character as <byte value="xd"/>.
QString readText(QXmlStreamReader &xml)
{
    QString text;
    while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() == QLatin1String("byte")) {
        if (xml.atEnd())
            break;
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUShort(nullptr, 16));
    }
    return text;
}

std::vector<Message> readMessages(const QByteArray &ts)
{
    std::vector<Message> messages;
    QXmlStreamReader xml(ts);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message{context, {}, {}, false};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = readText(xml);
        } else if (xml.name() == QLatin1String("translation")) {
            const QStringView type = xml.attributes().value(QLatin1String("type"));
            message.finished = type.isEmpty();
            message.translation = readText(xml);
            messages.push_back(message);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// What the program fills in: %1 (QString::arg, in any order), %s, %d, %.2d (filled in the
// order they come, so a translation keeps that order) and the tags of the tagged texts and
// of rich text (in any order).
struct FillIns {
    QStringList numbered;   // sorted
    QStringList inOrder;
    QStringList tags;       // sorted
    bool operator==(const FillIns &) const = default;
};

FillIns fillIns(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(%L?\d+|%[-+ 0#]*\d*(?:\.\d+)?[sdfnxu]|<[^<>]+>)"));
    FillIns found;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text)) {
        const QString piece = match.captured();
        if (piece.startsWith(u'<'))
            found.tags << piece.toLower();
        else if (piece.size() > 1 && (piece.at(1).isDigit() || piece.at(1) == u'L') && !piece.endsWith(u'd'))
            found.numbered << piece;
        else
            found.inOrder << piece;
    }
    found.numbered.sort();
    found.tags.sort();
    return found;
}

std::ostream &operator<<(std::ostream &out, const FillIns &f)
{
    return out << (f.numbered.join(u' ') + QStringLiteral(" | ") + f.inOrder.join(u' ') + QStringLiteral(" | ") +
                   f.tags.join(u' ')).toStdString();
}

// The keyboard accelerators: "&" before a letter, "&&" being an "&", entities aside.
int accelerators(const QString &text)
{
    QString plain = text;
    plain.remove(QStringLiteral("&&"));
    static const QRegularExpression entity(QStringLiteral("&[a-z]+;|&#\\d+;"));
    plain.remove(entity);
    return static_cast<int>(plain.count(u'&'));
}

QString sourceRoot()
{
    return QDir(QStringLiteral(MORVIK_TESTS_DIR "/..")).absolutePath();
}

}  // namespace

TEST(TranslationFiles, EveryTextOfTheSourcesIsTranslatedAndNoneIsLeftOver)
{
    QTemporaryDir dir;
    for (const char *language : {"fr", "de"}) {
        SCOPED_TRACE(language);
        const QString name = QStringLiteral("morvik_%1.ts").arg(QLatin1String(language));
        const QString inTree = sourceRoot() + QStringLiteral("/translations/") + name;
        const QByteArray kept = testsupport::readWholeFile(inTree);
        ASSERT_FALSE(kept.isEmpty()) << inTree.toStdString();
        const QString copy = dir.filePath(name);
        ASSERT_TRUE(testsupport::writeWholeFile(copy, kept));
        // As `cmake --build build --target update_translations` brings them up to date.
        const auto updated = testsupport::run(QStringLiteral(MORVIK_LUPDATE),
                                              {QStringLiteral("-locations"), QStringLiteral("none"),
                                               QStringLiteral("-no-obsolete"), sourceRoot() + QStringLiteral("/src"),
                                               QStringLiteral("-ts"), copy});
        ASSERT_EQ(updated.exitCode, 0) << updated.err.constData();
        EXPECT_TRUE(updated.out.contains("(0 new and")) << "texts not yet in " << name.toStdString()
                                                        << ": update the translations\n" << updated.out.constData();
        const std::vector<Message> messages = readMessages(testsupport::readWholeFile(copy));
        EXPECT_EQ(messages.size(), readMessages(kept).size()) << "texts gone from the sources are still in " << name.toStdString();
        for (const Message &message : messages) {
            const std::string where = (message.context + QStringLiteral(": ") + message.source).toStdString();
            EXPECT_TRUE(message.finished && !message.translation.isEmpty()) << "untranslated: " << where;
            if (message.translation.isEmpty())
                continue;
            EXPECT_EQ(fillIns(message.translation), fillIns(message.source)) << where << "\n  " << message.translation.toStdString();
            EXPECT_EQ(accelerators(message.translation), accelerators(message.source)) << where << "\n  " << message.translation.toStdString();
        }
    }
}
