// The zip container of the OpenDocument and Office Open XML documents: parts
// gathered in memory, zipped in the order added and written in one go through a
// temporary file renamed over the destination. One thread at a time.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class TZipPackage {
public:
    // Adds a part under its name inside the package. A stored part is kept
    // uncompressed: the OpenDocument "mimetype" must be, and pictures gain nothing.
    void Add(const QString &name, QByteArray bytes, bool stored = false);

    // The package as zip bytes; the reason when libzip refused it.
    std::optional<QString> Zip(QByteArray &zipped) const;
    // Zips the package and puts it at destination, whose earlier file stays whole
    // until the new one is complete; the reason when it could not.
    std::optional<QString> WriteTo(const QString &destination) const;

private:
    struct Part {
        QString name;
        QByteArray bytes;
        bool stored = false;
    };
    std::vector<Part> parts_;
};
