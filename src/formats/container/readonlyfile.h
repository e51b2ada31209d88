// The opening of a video file for reading, shared by the container readers: a regular
// file only (a named pipe would block the reader, a folder or a device is no video),
// its descriptor and size, or a sentence saying why not. Any thread.
#pragma once

#include "formats/bytes.h"

#include <QString>

#include <cstdint>

struct ReadOnlyFile {
    int fd = -1;  // owned by the caller when not -1
    uint64_t size = 0;
    QString error;  // a sentence for the user when fd is -1
};

ReadOnlyFile openReadOnlyFile(const QString &path);

// Reads out.size() bytes from the position, again where a read is interrupted or gives
// less; the bytes read, fewer at the end of the file or on an error, whose errno then
// goes to *error when it is given (else it is left as it was).
size_t readFileAt(int fd, uint64_t position, MutableByteSpan out, int *error = nullptr);
