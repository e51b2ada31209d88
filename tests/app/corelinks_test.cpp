// The core never uses Qt Widgets: no symbol of the widgets library is wanted by any
// library of the core's layers, and a program made of the whole core does not load it.
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QSet<QByteArray> symbols(const QStringList &nmArguments)
{
    const auto listed = testsupport::run(QStringLiteral("nm"), nmArguments);
    EXPECT_EQ(listed.exitCode, 0) << listed.err.constData();
    QSet<QByteArray> symbols;
    for (const QByteArray &line : listed.out.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2)
            symbols.insert(fields.last());
    }
    return symbols;
}

}  // namespace

TEST(CoreLinks, TheCoreWantsNoSymbolOfTheWidgets)
{
    REQUIRE_TOOL("nm");
    const QSet<QByteArray> widgets = symbols({"-D", "--defined-only", QStringLiteral(QT_WIDGETS_LIBRARY)});
    ASSERT_GT(widgets.size(), 1000) << "the widgets library lists its symbols";
    for (const QString &library : QStringLiteral(MORVIK_CORE_LIBRARIES).split(u':')) {
        SCOPED_TRACE(library.toStdString());
        const QSet<QByteArray> wanted = symbols({"-u", library});
        ASSERT_FALSE(wanted.isEmpty());
        QStringList fromWidgets;
        for (const QByteArray &symbol : wanted)
            if (widgets.contains(symbol))
                fromWidgets << QString::fromLatin1(symbol);
        EXPECT_TRUE(fromWidgets.isEmpty()) << fromWidgets.join(u' ').toStdString();
    }
}

TEST(CoreLinks, AProgramOfTheCoreAloneDoesNotLoadTheWidgets)
{
    REQUIRE_TOOL("readelf");
    // This test program links the top layer of the core, and so every layer under it, and
    // the test support only.
    const auto dynamic = testsupport::run(QStringLiteral("readelf"), {"-d", QCoreApplication::applicationFilePath()});
    ASSERT_EQ(dynamic.exitCode, 0) << dynamic.err.constData();
    EXPECT_TRUE(dynamic.out.contains("libQt6Core")) << dynamic.out.constData();
    EXPECT_FALSE(dynamic.out.contains("libQt6Widgets")) << dynamic.out.constData();
}
