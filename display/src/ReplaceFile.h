#pragma once

#include <QString>
#include <string_view>

// Writes the bytes as the whole new content of the file at path: into a new
// file beside it, flushed and synced to disk, then renamed over the old one,
// so that a crash or a full disk leaves either the old file or the new one,
// never a part. A symlink keeps pointing where it did: its target is what
// gets replaced. An existing file this process may not write stays as it is,
// and the new file takes over the old one's permissions. False when anything
// failed; the old file is then untouched.
bool ReplaceFile(const QString& path, std::string_view bytes);
