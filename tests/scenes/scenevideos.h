// Generated DV videos for the scene tests and the frame number the generator draws
// into each picture, read back from a scene's thumbnail.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A DV AVI made by morvik-mkdv in the folder with these options.
QString makeDv(const QTemporaryDir &dir, const QString &name, const QStringList &options);

// The frame number drawn into a picture, read at the generator's full size.
int frameNumberOf(const QImage &thumbnail);
