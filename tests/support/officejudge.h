// The judges of the office documents: LibreOffice converting them headless, with a
// profile of the judge's own so that tests running at once never share one;
// Poppler reading the PDFs it prints; and tests/support/officecheck.py, which
// checks packages and reads LibreOffice's flat XML with Python's standard library.
// One thread.
#pragma once

#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

bool haveLibreOffice();

class OfficeJudge {
public:
    // The files converted by LibreOffice with the filter ("csv", "pdf", "fods" or a
    // full filter with its options) into the judge's folder: the files made for each
    // source, sorted. A conversion that fails or makes nothing fails the test.
    QList<QStringList> convert(const QStringList &files, const QString &filter);
    // The first file made for each source.
    QStringList convertEach(const QStringList &files, const QString &filter);

    QString folder() const { return output_.path(); }

private:
    QTemporaryDir profile_;
    QTemporaryDir output_;
    int batch_ = 0;
};

// officecheck.py's answer for the command ("ooxml", "pictures", "cells", "tables");
// the problems it printed in *problems when it found some.
QJsonDocument officeCheck(const QString &command, const QString &path, QString *problems = nullptr);
// The problems officecheck.py finds in an Office Open XML package; empty when none.
QString ooxmlProblems(const QString &path);

// pdftotext's text of the PDF, with -layout when asked.
QString pdfText(const QString &pdf, bool layout = false);
// The pictures of the PDF as pdfimages lists them.
int pdfPictureCount(const QString &pdf);
// The rows of a CSV file as LibreOffice writes it (quotes doubled inside quoted fields).
QList<QStringList> readCsv(const QString &path);

}  // namespace testsupport

// Skips the test, saying so plainly, when LibreOffice is not installed.
#define REQUIRE_LIBREOFFICE()                                                                               \
    if (!testsupport::haveLibreOffice())                                                                    \
    GTEST_SKIP() << "LibreOffice (soffice) is not installed, so nothing can judge the office documents; " \
                    "scripts/install-deps.sh installs it"
