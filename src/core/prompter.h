#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tav {

// Every question, message, error and picker of the program is one request to the prompter. The
// program shows its windows; tests install a scripted prompter that answers in order and records.
enum class PromptKind {
    Question,    // yes/no (message window kind 0 and the yes/no dialog)
    Information, // message window kind 1
    Input,       // message window kind 2
    Error,       // message window kind 3
    Search,      // the search prompt
    FatalError,  // the error window "FEIL"
    Confirm,     // an OK/cancel dialog of its own (delete dialog "Slett", warning "ADVARSEL")
    ChooseFolder,
    OpenFile,
    SaveFile,
};

struct PromptRequest
{
    PromptKind kind = PromptKind::Information;
    QString caption;
    QStringList texts;   // the lines shown, in order
    QStringList buttons; // labels in order; button 0 confirms
    QString input;       // preset text of an input field, or the start path of a picker
    QVariantMap details; // kind-specific extras (error code and panels, window width, search boxes)
};

struct PromptAnswer
{
    int button = 0;      // index into the request's buttons; -1 when closed without a choice
    QString input;       // typed text or chosen path
    QVariantMap details; // kind-specific extras chosen by the user
    bool confirmed() const { return button == 0; }
};

class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual PromptAnswer ask(const PromptRequest& request) = 0;
};

// The installed prompter; never null once the program or a test has set one up.
Prompter& prompter();
void setPrompter(Prompter* prompter); // not owned

} // namespace tav
