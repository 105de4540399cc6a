#pragma once

namespace platform {

// A write past the file size limit (ulimit -f) comes back as a short write (EFBIG) instead of
// ending the program with SIGXFSZ. Done once per process; a handler someone else installed stays.
void IgnoreFileSizeSignal();

} // namespace platform
