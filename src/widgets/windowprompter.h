#pragma once

#include "core/prompter.h"

#include <memory>

class QWidget;

namespace tav {

class TMsgForm;

// The program's prompter: the message window, the error window, the yes/no dialog, plain boxes and
// the file and folder pickers.
class WindowPrompter final : public Prompter
{
public:
    WindowPrompter();
    ~WindowPrompter() override;

    PromptAnswer ask(const PromptRequest& request) override;

private:
    PromptAnswer box(const PromptRequest& request);
    PromptAnswer pick(const PromptRequest& request);
    TMsgForm& msgForm();

    std::unique_ptr<TMsgForm> m_msgForm; // created once and reused
};

} // namespace tav
