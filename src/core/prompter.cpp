#include "prompter.h"

namespace tav {

namespace {
// Until a window prompter or a test prompter is installed, every request is refused: nothing is
// confirmed by accident.
class RefusingPrompter final : public Prompter
{
public:
    PromptAnswer ask(const PromptRequest&) override { return PromptAnswer{-1, {}, {}}; }
};

RefusingPrompter g_refusing;
Prompter* g_prompter = &g_refusing;
} // namespace

Prompter& prompter()
{
    return *g_prompter;
}

void setPrompter(Prompter* p)
{
    g_prompter = p ? p : &g_refusing;
}

} // namespace tav
