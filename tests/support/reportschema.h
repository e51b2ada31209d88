// The JSON reports judged against their installed schemas by Debian's own Python and
// python3-jsonschema (not whichever python3 comes first on PATH), as a script
// author's validator would judge them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

// The interpreter the checks run: the system's, with the packages the install script names.
inline constexpr char kSystemPython[] = "/usr/bin/python3";
// The folder of the schemas as the program installs them, in the source tree.
QString reportSchemaDir();
// What is wrong with the report's JSON lines against the schema of report ("info",
// "frames", "recordings", "health"), a problem a line; empty when every line is valid.
QString reportSchemaProblems(const QString &report, const QByteArray &jsonLines);
// The Python script that knows only the schemas' fields reads --info and --frames of
// each file; the facts they do not agree on, empty when they all agree.
QString reportFactsProblems(const QStringList &files);

}  // namespace testsupport

#define EXPECT_REPORT_MATCHES_SCHEMA(report, lines) \
    EXPECT_EQ(testsupport::reportSchemaProblems(QStringLiteral(report), lines).toStdString(), std::string())
