// The choice of a reader by what a file holds, told from its first bytes and never from
// its name: a ".dv" that is an AVI opens as AVI, an ".avi" that is raw DV as raw DV.
// Pure functions of the file; any thread.
#pragma once

#include "formats/bytes.h"
#include "formats/container/containerreader.h"

#include <optional>

// Enough of a file's start to recognise every kind: a DV frame of the larger system and
// the block after it.
inline constexpr size_t kContainerHeadBytes = 144'000 + 80;

// The container the bytes begin, or none for a file that is none of those read here.
std::optional<ContainerKind> recogniseContainer(ByteSpan head);

// Why a file that is no container read here cannot be read, for the user: HDV's transport
// stream is named as such.
QString unrecognisedContentText(ByteSpan head);

// Opens an AVI or raw DV file with its reader. A QuickTime or Matroska file is read by the
// media layer's opener (media/containers), which calls this one for the rest; here it gets
// a sentence naming its container.
ContainerOpenResult openContainer(const QString &path);
