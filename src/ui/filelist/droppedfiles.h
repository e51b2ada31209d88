// The files a drop or the clipboard offers: the local files of a text/uri-list, and
// the list of copied files that GNOME's file manager puts on the clipboard. Pure over
// the data; UI thread (the data belongs to a drop or to the clipboard).
#pragma once

#include <QStringList>

class QMimeData;

// The local paths offered, in order; empty when there are none.
QStringList offeredFiles(const QMimeData *mime);
