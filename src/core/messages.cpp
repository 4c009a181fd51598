/*
 * Builds the program's message, question, search and error windows as prompt requests and turns
 * the answers into plain results. Each function fills a request, passes it to the installed
 * prompter and reads the confirmation or typed text from the answer. Error messages also go to the
 * log. State kept between calls is the last typed input, the last search and the switch that
 * silences showError; none of it is locked, so concurrent calls would need their own protection.
 */
#include "messages.h"

#include "appstate.h"
#include "errorcodes.h"
#include "log.h"
#include "messagelayout.h"
#include "prompter.h"
#include "settings.h"

#include <QFontMetrics>
#include <QGuiApplication>

namespace tav {

namespace {
QString g_lastInput;
bool g_openingAllTables = false;
SearchResult g_search; // the search box keeps its text and "Hurtigsøk" between calls

int textWidth(const QString& text)
{
    // Font metrics need a QGuiApplication. Without one the width counts as 0, and the layout keeps
    // its default width of 202.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    return QFontMetrics(QGuiApplication::font()).horizontalAdvance(text);
}

PromptKind promptKind(MessageKind kind)
{
    // There is no default case, so a compiler can warn when a new kind is added but not mapped
    // here.
    switch (kind) {
    case MessageKind::Question:
        return PromptKind::Question;
    case MessageKind::Information:
        return PromptKind::Information;
    case MessageKind::Input:
        return PromptKind::Input;
    case MessageKind::Error:
        break;
    }
    return PromptKind::Error;
}
} // namespace

bool message(const QString& text1, const QString& text2, const QString& text3, MessageKind kind)
{
    PromptRequest r;
    r.kind = promptKind(kind);
    r.caption = kind == MessageKind::Error ? QStringLiteral("Feilmelding...") : QStringLiteral("Melding...");
    const bool twoButtons = kind == MessageKind::Question || kind == MessageKind::Input;
    r.buttons = twoButtons ? QStringList{QStringLiteral("Ja"), QStringLiteral("Nei")}
                           : QStringList{QStringLiteral("Ok")};
    // For Input the third text is the preset of the field and not a line to show, yet its width is
    // still measured below because the field must fit it.
    if (kind == MessageKind::Input) {
        r.texts = {text1, text2};
        r.input = text3;
    } else {
        r.texts = {text1, text2, text3};
    }
    const MessageLayout layout = messageLayout(kind, {textWidth(text1), textWidth(text2), textWidth(text3)});
    r.details = {{QStringLiteral("kind"), int(kind)},
                 {QStringLiteral("width"), layout.width},
                 {QStringLiteral("inputWidth"), layout.inputWidth},
                 {QStringLiteral("inputTop"), layout.inputTop}};

    const PromptAnswer answer = prompter().ask(r);
    // Stored whether or not the user confirmed, so check the return value of message before using
    // lastInput. Other kinds leave the previous input in place.
    if (kind == MessageKind::Input)
        g_lastInput = answer.input.left(255);
    // This line is written only after the window has been answered.
    if (kind == MessageKind::Error)
        log(QStringLiteral("FEILMELDING (") + settings().storedUserName() + QStringLiteral("): ") + text1 +
            QLatin1Char(' ') + text2 + QLatin1Char(' ') + text3);
    return answer.confirmed();
}

QString lastInput()
{
    return g_lastInput;
}

bool askYesNo(const QString& question, const QString& caption)
{
    PromptRequest r;
    r.kind = PromptKind::Question;
    r.caption = caption.isEmpty() ? appState().title : caption;
    r.texts = {question};
    r.buttons = {QStringLiteral("Ja"), QStringLiteral("Nei")};
    r.details = {{QStringLiteral("dialog"), QStringLiteral("yesno")}};
    return prompter().ask(r).confirmed();
}

SearchResult searchPrompt(bool prepareOnly, const QString& preset)
{
    // Null and empty differ here: the default null argument keeps the previous search text, while
    // an empty non-null string clears it.
    if (!preset.isNull())
        g_search.text = preset.toUpper();
    g_search.fromStart = false;
    // Returns before any prompt, with the remembered text and quick search setting, and marks the
    // stored search as confirmed.
    if (prepareOnly) {
        g_search.search = true;
        return g_search;
    }
    PromptRequest r;
    r.kind = PromptKind::Search;
    r.caption = QStringLiteral("Søk etter....");
    r.texts = {QStringLiteral("Søkekriterie")};
    r.buttons = {QStringLiteral("Søk"), QStringLiteral("Avbryt")};
    r.input = g_search.text;
    r.details = {{QStringLiteral("width"), kSearchWindowWidth},
                 {QStringLiteral("inputWidth"), kSearchInputWidth},
                 {QStringLiteral("inputTop"), kSearchInputTop},
                 {QStringLiteral("Hurtigsøk"), g_search.quickSearch},
                 {QStringLiteral("Søk fra start"), g_search.fromStart}};
    const PromptAnswer answer = prompter().ask(r);
    g_search.search = answer.confirmed();
    // After a cancel the text and quick search setting stay as they were, so the next prompt
    // starts from them. A preset given to this call has already replaced the older text.
    if (g_search.search) {
        g_search.text = answer.input.toUpper();
        // A prompter that returns no value for this box leaves the remembered setting alone,
        // whereas a missing "Søk fra start" counts as false.
        g_search.quickSearch =
            answer.details.value(QStringLiteral("Hurtigsøk"), g_search.quickSearch).toBool();
        g_search.fromStart = answer.details.value(QStringLiteral("Søk fra start"), false).toBool();
    }
    return g_search;
}

void showError(int code, const QString& text, const QString& detail)
{
    if (g_openingAllTables)
        return;
    const ErrorWindowTexts w = errorWindowTexts(code, text, detail);
    // The first line carries category and panel text, the second the caller's own words. Code 5
    // logs "FEIL NR.5: WIN/DOS Ikke tilgang til fil/mappe" and then text and detail. Both are
    // logged before the window opens, so they do not depend on how it is left.
    log(QStringLiteral("FEIL NR.") + w.panel1 + QStringLiteral(": ") + w.panel0 + QLatin1Char(' ') +
        w.panel2);
    log(QStringLiteral("FEIL NR.") + QString::number(code) + QStringLiteral(": ") + text + QLatin1Char(' ') +
        detail);

    PromptRequest r;
    r.kind = PromptKind::FatalError;
    r.caption = QStringLiteral("FEIL");
    r.texts = {w.label1, w.label2};
    r.buttons = {QStringLiteral("O&k")};
    r.details = {{QStringLiteral("code"), code},
                 {QStringLiteral("panel0"), w.panel0},
                 {QStringLiteral("panel1"), w.panel1},
                 {QStringLiteral("panel2"), w.panel2}};
    prompter().ask(r);
}

void setOpeningAllTables(bool on)
{
    g_openingAllTables = on;
}

bool openingAllTables()
{
    return g_openingAllTables;
}

} // namespace tav
