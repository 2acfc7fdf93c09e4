// An anonymous temporary file: no name in any folder while it is open, gone
// when its descriptor is closed.
#pragma once

namespace archive {

// A descriptor open for reading and writing on a new, empty file in $TMPDIR
// when that is set and not empty, else in /var/tmp (on disk, where the
// system keeps larger temporary files) or, failing that, /tmp; readable by
// this user alone; -1 when the folder cannot take one. The file is made unnamed (O_TMPFILE), or
// where the file system lacks that, made under a random name and unlinked at
// once.
int OpenTemporaryFile();

}  // namespace archive
