// The test program's environment, set before main, so before any test opens a display; a value
// given from outside is kept.
// - Mesa's shader cache stays off: the tests keep out of the user's own folders, ~/.cache too.
// - Under the address sanitizer the software rasteriser draws on the calling thread. Its worker
//   threads, still alive as a test program ends, make LeakSanitizer's exit-time tracer crash
//   ("Tracer caught signal 11"), so that a drawn test fails after it passed.
#include <cstdlib>

namespace {

const bool environment_set = [] {
    bool ok = setenv("MESA_SHADER_CACHE_DISABLE", "true", 0) == 0;
#if defined(__SANITIZE_ADDRESS__)
    ok = setenv("LP_NUM_THREADS", "0", 0) == 0 && ok;
#endif
    return ok;
}();

}  // namespace
