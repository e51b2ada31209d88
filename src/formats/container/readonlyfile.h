// The opening of a video file for reading, shared by the container readers: a regular
// file only (a named pipe would block the reader, a folder or a device is no video),
// its descriptor and size, or a sentence saying why not. Any thread.
#pragma once

#include <QString>

#include <cstdint>

struct ReadOnlyFile {
    int fd = -1;  // owned by the caller when not -1
    uint64_t size = 0;
    QString error;  // a sentence for the user when fd is -1
};

ReadOnlyFile openReadOnlyFile(const QString &path);
