// File names as the system holds them (bytes) and as the program holds them (text),
// without loss. A name in UTF-8 reads as UTF-8; each byte of a name that begins no
// valid UTF-8 sequence (a Latin-1 name copied from an old archive) becomes the lone
// surrogate U+DC80..U+DCFF, which gives the same byte back, so that such a file is
// listed, opened and written beside like any other. QFile::encodeName would turn
// those bytes into replacement characters and name another file. Pure; any thread.
#pragma once

#include <QByteArray>
#include <QString>

QString decodeFileName(const QByteArray &bytes);
QByteArray encodeFileName(const QString &name);

// Whether anything (a dangling link too) has that name, asked with its own bytes.
bool pathExists(const QString &path);
// Whether nothing has that name for sure; a name that could not be asked about (too
// long, in a folder nobody may enter) is not missing: opening it says why it fails.
bool pathIsMissing(const QString &path);

// Why a name could not be opened or asked about, from the call's errno. A path longer
// than the system allows says so; the system's own text would name no file at all.
QString openFailureText(int error);
