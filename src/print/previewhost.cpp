/*
 * Holds the installed preview window pointer, which starts out null.
 */
#include "previewhost.h"

namespace tav {

namespace {
PreviewHost* g_host = nullptr;
} // namespace

PreviewHost* previewHost()
{
    return g_host;
}

void setPreviewHost(PreviewHost* host)
{
    g_host = host;
}

} // namespace tav
