// Address files of other programs from anywhere: every reader takes any bytes without crashing.
#include "companies/addressimports.h"

#include <cstdint>

using namespace tav::companies;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    parseOutlookCsv(bytes);
    parseLotusNotes(bytes);
    parseLotusNotesContacts(bytes);
    parseVCards(bytes);
    return 0;
}
