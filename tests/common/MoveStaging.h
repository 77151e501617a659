// Staged system calls for moves across file systems, for tests of what a failed move leaves behind.
#pragma once

#include "platform/FileCopy.h"

#include <cerrno>

#include <unistd.h>

namespace quiv::test {

// Stages a move across file systems whose source, once copied, can or cannot
// be removed: what a source folder without write permission does to anyone
// but root.
inline MoveCalls acrossFileSystems(bool sourceRemovable)
{
    return {[](const char*, const char*, Collision) {
                errno = EXDEV;
                return -1;
            },
            [sourceRemovable](const char* path) {
                if (sourceRemovable)
                    return ::unlink(path);
                errno = EACCES;
                return -1;
            }};
}

} // namespace quiv::test
