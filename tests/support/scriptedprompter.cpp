/*
 * Serves prompts from a queue of prepared answers while it is the installed prompter. Each request
 * is recorded first, even one that finds the queue empty. After that the fallback button is
 * returned, with a test failure unless a fallback was set.
 */
#include "scriptedprompter.h"

#include <gtest/gtest.h>

namespace tav::test {

ScriptedPrompter::ScriptedPrompter()
{
    setPrompter(this);
}

ScriptedPrompter::~ScriptedPrompter()
{
    setPrompter(nullptr);
}

ScriptedPrompter& ScriptedPrompter::answer(int button, const QString& input, const QVariantMap& details)
{
    m_answers.append(PromptAnswer{button, input, details});
    return *this;
}

PromptAnswer ScriptedPrompter::ask(const PromptRequest& request)
{
    m_asked.append(request);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    if (!m_hasFallback)
        ADD_FAILURE() << "unscripted prompt: " << request.caption.toStdString() << " / "
                      << request.texts.join(QStringLiteral(" | ")).toStdString();
    return PromptAnswer{m_fallback, {}, {}};
}

} // namespace tav::test
