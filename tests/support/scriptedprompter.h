#pragma once

#include "core/prompter.h"

#include <QList>

namespace tav::test {

// Answers the program's questions from a script, in order, and records every request. A request
// with no scripted answer left fails the running test and is answered with "closed" (-1).
class ScriptedPrompter final : public Prompter
{
public:
    ScriptedPrompter();  // installs itself
    ~ScriptedPrompter(); // restores the refusing default

    ScriptedPrompter& answer(int button, const QString& input = QString(), const QVariantMap& details = {});
    ScriptedPrompter& yes() { return answer(0); }
    ScriptedPrompter& no() { return answer(1); }
    ScriptedPrompter& ok() { return answer(0); }

    // When set, requests beyond the script are answered with this instead of failing the test.
    void setFallback(int button)
    {
        m_fallback = button;
        m_hasFallback = true;
    }

    PromptAnswer ask(const PromptRequest& request) override;

    const QList<PromptRequest>& asked() const { return m_asked; }
    int pending() const { return int(m_answers.size()); }

private:
    QList<PromptAnswer> m_answers;
    QList<PromptRequest> m_asked;
    int m_fallback = -1;
    bool m_hasFallback = false;
};

} // namespace tav::test
