// Component libraries from anywhere: reading one and numbering the terminal rows of each of its types
// never crashes, whatever the numbering the dialog asks for.
#include "cables/componentlibrary.h"

#include <cstdint>

using namespace tav::cables;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the numbering; the rest is the file.
    const ComponentLibrary library =
        parseComponentLibrary(QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)));
    ComponentRequest request;
    request.sortByTerminal = data[0] & 1;
    request.pairCable = data[0] & 2;
    request.runningAddress = data[0] & 4;
    request.cableNumber = QStringLiteral("W1");
    request.controller = QStringLiteral("1");
    request.module = QString::number(data[0] >> 3);
    const qint64 startAddress = (data[0] & 8) ? 115 : 100;
    for (const ComponentLibrary::Type& type : library.types)
        terminalRows(type.lines, request, startAddress);
    return 0;
}
