/*
 * Works out which keys differ between two INI-style settings files, presents the differences for
 * confirmation and writes accepted ones through the settings store. settingChanges parses both
 * files into flat entry lists, matches them by case-folded section and key, and marks each
 * difference as risky or secret. Those marks then steer the order and masking in
 * confirmSettingChanges and the sealing in applySettingChanges. Applying does not ask by itself,
 * so the caller must confirm first and have the intended file loaded in the store.
 */
#include "settingchanges.h"

#include "core/inifile.h"
#include "core/prompter.h"
#include "core/settings.h"
#include "net/secretsetting.h"
#include "net/secretstore.h"

#include <QFile>
#include <QMap>
#include <QStringList>
#include <QVariantList>

namespace tav {

namespace {

// One key with its section, in the spelling the file used; matching folds the case, but display
// and writing keep this spelling.
struct Entry
{
    QString section;
    QString key;
    QString value;
};

// Every section and key of a file, in file order, the first of a repeated key winning as in the store.
QList<Entry> readEntries(const QString& path)
{
    QList<Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QStringList lines = IniFile::decode(file.readAll()).split(u'\n');
    QString section;
    QMap<QString, bool> seen;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.contains(u']')) {
            // The name runs to the last bracket, so "[a]b]" gives the section "a]b", and text
            // after that bracket is dropped.
            section = line.mid(1, line.lastIndexOf(u']') - 1).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // A line without "=", or with nothing before it, has no key and is skipped. The split is
        // at the first "=", so "a=b=c" gives key "a" and value "b=c".
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // The newline cannot occur in either part, since the text was split on it, so section "a"
        // with key "bc" and section "ab" with key "c" get different ids.
        const QString id = section.toCaseFolded() + u'\n' + key.toCaseFolded();
        if (seen.contains(id))
            continue;
        seen.insert(id, true);
        entries.append({section, key, line.mid(eq + 1).trimmed()});
    }
    return entries;
}

// Builds the same form of id as readEntries, so the uniqueness established there also holds for
// the lookups in settingChanges.
QString folded(const Entry& e)
{
    return e.section.toCaseFolded() + u'\n' + e.key.toCaseFolded();
}

// Lines of the question; the full list is in the request's details.
constexpr qsizetype kShownLines = 40;

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const char* kindName(SettingChange::Kind k)
{
    switch (k) {
    case SettingChange::Kind::Added:
        return "ny";
    case SettingChange::Kind::Changed:
        return "endret";
    case SettingChange::Kind::Removed:
        return "fjernet";
    }
    return "";
}

} // namespace

// A substring match: "Net_Passord" qualifies, and so does a longer key that merely contains one of
// the words. The result decides both whether values are hidden and how they are written.
bool isSecretSetting(const QString& key)
{
    return key.contains(QStringLiteral("passord"), Qt::CaseInsensitive) ||
           key.contains(QStringLiteral("password"), Qt::CaseInsensitive);
}

bool isRiskySetting(const QString& section, const QString& key)
{
    // Every folder key: folders are created, written and, for "tmp", emptied.
    if (sameText(section, QStringLiteral("FOLDERS")))
        return true;
    if (sameText(section, QStringLiteral("Smtp")))
        return sameText(key, QStringLiteral("MailProgram")) ||
               sameText(key, QStringLiteral("ExternalProgram"));
    // A prefix test, so a section such as "FLYT32_OPTION2" is judged by the same list.
    if (section.startsWith(QStringLiteral("FLYT32_OPTION"), Qt::CaseInsensitive)) {
        static const QStringList sync = {QStringLiteral("SynkKilde"),   QStringLiteral("SynkMaal"),
                                         QStringLiteral("SynkBoth"),    QStringLiteral("SynkSamling"),
                                         QStringLiteral("SynkStoppPC"), QStringLiteral("SynkAutoStart")};
        return sync.contains(key, Qt::CaseInsensitive);
    }
    // Reached only by sections that none of the branches above matched; from here the key alone
    // decides, whatever the section is called.
    static const QStringList standard = {
        QStringLiteral("Tekstbehandling"), // programs started by the program
        QStringLiteral("Regneark"),
        QStringLiteral("DeleteTemporaryFiles"), // folders emptied at start
        QStringLiteral("DeleteSystemTemporaryFiles"),
        QStringLiteral("ClearLogFileOnStartup"),
        QStringLiteral("PsWinCom_Alarm"), // a file written
        QStringLiteral("DokumentBane"),   // folders documents are written to
        QStringLiteral("MineDokumenter"),
    };
    return standard.contains(key, Qt::CaseInsensitive);
}

QList<SettingChange> settingChanges(const QString& currentPath, const QString& fetchedPath)
{
    const QList<Entry> current = readEntries(currentPath);
    const QList<Entry> fetched = readEntries(fetchedPath);
    // The pointers refer to elements of current, which is const and outlives the map, so they stay
    // valid throughout.
    QMap<QString, const Entry*> currentById;
    for (const Entry& e : current)
        currentById.insert(folded(e), &e);
    QMap<QString, bool> inFetched;

    QList<SettingChange> changes;
    auto add = [&](SettingChange::Kind kind, const Entry& e, const QString& oldValue,
                   const QString& newValue) {
        changes.append({kind, e.section, e.key, oldValue, newValue, isRiskySetting(e.section, e.key),
                        isSecretSetting(e.key)});
    };
    for (const Entry& e : fetched) {
        const QString id = folded(e);
        // Marks presence, not difference, so a key whose value is equal in both files is not taken
        // for a removed one in the second pass.
        inFetched.insert(id, true);
        // A password sealed on another machine cannot be opened here; the local one stays.
        if (isSecretSetting(e.key) && SecretStore::isProtectedForm(e.value))
            continue;
        // Values are compared exactly, unlike keys: "Data=/A/" against "data=/a/" is a change. A
        // key with no local entry counts as added even when its fetched value is empty.
        const Entry* before = currentById.value(id);
        if (!before)
            add(SettingChange::Kind::Added, e, QString(), e.value);
        else if (before->value != e.value)
            add(SettingChange::Kind::Changed, e, before->value, e.value);
    }
    // A key that is already empty locally is left out: removal is written as an empty value, so it
    // would otherwise be offered again at the next fetch. Passwords the server's file lacks stay
    // in place.
    for (const Entry& e : current) {
        if (!inFetched.contains(folded(e)) && !e.value.isEmpty() && !isSecretSetting(e.key))
            add(SettingChange::Kind::Removed, e, e.value, QString());
    }
    return changes;
}

QString describeChange(const SettingChange& c)
{
    // Only non-empty secrets are masked, so the line still tells setting from clearing: a password
    // set for the first time shows nothing before the arrow and "(skjult)" after it.
    const QString hidden = QStringLiteral("(skjult)");
    const QString from = c.secret && !c.oldValue.isEmpty() ? hidden : c.oldValue;
    const QString to = c.secret && !c.newValue.isEmpty() ? hidden : c.newValue;
    return (c.risky ? QStringLiteral("(!) ") : QString()) + u'[' + c.section + QStringLiteral("] ") + c.key +
           QStringLiteral(": ") + from + QStringLiteral(" -> ") + to;
}

bool confirmSettingChanges(const QList<SettingChange>& changes, const QString& fileLabel)
{
    PromptRequest r;
    r.kind = PromptKind::Confirm;
    r.caption = QStringLiteral("Bruk oppsett på server");
    r.texts << QStringLiteral("Oppsettet fra serveren endrer ") + QString::number(changes.size()) +
                   QStringLiteral(" innstillinger i ") + fileLabel + u':';
    // The risky keys first, so a long list cannot bury them below what the window shows.
    QList<SettingChange> ordered;
    for (const SettingChange& c : changes) {
        if (c.risky)
            ordered << c;
    }
    const bool anyRisky = !ordered.isEmpty();
    // Two passes instead of a sort keep the order of the change list within each group.
    for (const SettingChange& c : changes) {
        if (!c.risky)
            ordered << c;
    }
    QVariantList details;
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const SettingChange& c = ordered.at(i);
        // With 45 changes, the first 40 get a line each, the 41st becomes "... og 5 til" and the
        // last four add no text, while details receives all 45.
        if (i < kShownLines)
            r.texts << describeChange(c);
        else if (i == kShownLines)
            r.texts << QStringLiteral("... og ") + QString::number(ordered.size() - kShownLines) +
                           QStringLiteral(" til");
        details.append(QVariantMap{{QStringLiteral("section"), c.section},
                                   {QStringLiteral("key"), c.key},
                                   {QStringLiteral("old"), c.secret ? QString() : c.oldValue},
                                   {QStringLiteral("new"), c.secret ? QString() : c.newValue},
                                   {QStringLiteral("kind"), QString::fromLatin1(kindName(c.kind))},
                                   {QStringLiteral("risky"), c.risky}});
    }
    if (anyRisky)
        r.texts << QStringLiteral(
            "(!) betyr at innstillingen starter programmer, skriver til eller tømmer mapper, "
            "eller slår av PC-en.");
    r.texts << QStringLiteral("Vil du bruke disse innstillingene?");
    r.buttons = {QStringLiteral("&Bruk"), QStringLiteral("&Avbryt")};
    r.details.insert(QStringLiteral("changes"), details);
    return prompter().ask(r).confirmed();
}

void applySettingChanges(const QList<SettingChange>& changes)
{
    Settings& s = settings();
    // The loop moves the store's current section, which is shared with other users of the store,
    // so it is remembered here and put back at the end.
    const QString before = s.section();
    for (const SettingChange& c : changes) {
        s.setSection(c.section);
        // A password that the fetched file empties takes the plain branch, since there is nothing
        // to seal.
        if (c.secret && !c.newValue.isEmpty()) {
            // A fetched password (clear or in the old shifted form) is sealed as the program's own are;
            // the login keeps its password under the user's name.
            const QString user = sameText(c.key, QStringLiteral("Net_Passord")) ? s.userName() : QString();
            // When decodeShifted gives no result, the fetched value is used as it stands, as clear
            // text.
            const QString clear = SecretStore::decodeShifted(c.newValue).value_or(c.newValue);
            writeSecretSetting(c.key, clear, user);
        } else {
            s.writeString(c.key, c.newValue);
        }
    }
    s.setSection(before);
}

} // namespace tav
