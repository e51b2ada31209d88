// The zip container of the openDocument and Office Open XML documents: parts
// gathered in memory, zipped in the order added and written in one go through a
// temporary file renamed over the destination. One thread at a time.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class ZipPackage {
public:
    // Adds a part under its name inside the package. A stored part is kept
    // uncompressed: the openDocument "mimetype" must be, and pictures gain nothing.
    void add(const QString &name, QByteArray bytes, bool stored = false);

    // The package as zip bytes; the reason when libzip refused it.
    std::optional<QString> zip(QByteArray &zipped) const;
    // Zips the package and puts it at destination, whose earlier file stays whole
    // until the new one is complete; the reason when it could not.
    std::optional<QString> writeTo(const QString &destination) const;

private:
    struct Part {
        QString name;
        QByteArray bytes;
        bool stored = false;
    };
    std::vector<Part> parts_;
};
