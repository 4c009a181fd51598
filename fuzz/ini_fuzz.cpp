// Settings files from anywhere: reading never crashes, and a file once rewritten reads back to the same
// text (nothing of it drifts with every save).
#include "core/inifile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tav::IniFile ini;
    ini.parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray once = ini.toUtf8();
    tav::IniFile again;
    again.parse(once);
    if (again.toUtf8() != once) {
        std::fprintf(stderr, "a rewritten file changes when read and written again\n");
        std::abort();
    }
    return 0;
}
