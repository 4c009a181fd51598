#pragma once

#include "windowprogress.h"
#include "windowprompter.h"

namespace tav {

// The windows through which a program asks its questions and shows its progress (the message windows,
// the pickers and the progress window), installed for as long as this object lives. Every program of
// the suite makes one before its first window.
class ProgramWindows
{
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

private:
    WindowPrompter m_prompter;
    WindowProgress m_progress;
};

} // namespace tav
