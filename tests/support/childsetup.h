// What a test's child process may be given before it runs its program (through
// testsupport::Run's inChild): a file-size limit standing in for a full disk, a
// file system that cannot hold files without a name, as FAT and FUSE mounts are,
// and the permissions of an ordinary user where the tests run as root.
// Called in the child after fork, so they only make system calls.
#pragma once

#include <cstdint>

namespace testsupport {

// Writes past bytes fail with EFBIG; the program must ignore SIGXFSZ itself.
void limitFileSize(uint64_t bytes);

// open with O_TMPFILE fails with EOPNOTSUPP from now on, in this process and its children.
void refuseUnnamedFiles();

// Gives up every capability, so that the permissions of files and folders hold
// even for root.
void dropCapabilities();

}  // namespace testsupport
