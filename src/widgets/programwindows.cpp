/*
 * Registers its own prompter and progress, and unregisters both before they are destroyed.
 */
#include "programwindows.h"

namespace tav {

ProgramWindows::ProgramWindows()
{
    setPrompter(&m_prompter);
    setProgress(&m_progress);
}

ProgramWindows::~ProgramWindows()
{
    setProgress(nullptr);
    setPrompter(nullptr);
}

} // namespace tav
