/*
 * Carries out the user's commands on the current company: its folder, mail, web page, text message
 * and clipboard address, and the import and export of address files. Most functions read the
 * current record through one helper that gives an empty string when there is no record, ask the
 * user where a choice is needed, and then hand the work to the desktop, mail, synchronisation or
 * address file code. A new folder path goes into the record through one shared edit and save step.
 */
#include "companyactions.h"

#include "companies/companymail.h"
#include "companies/companyprints.h"
#include "core/messages.h"
#include "core/prompter.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/companyfolder.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "desktop/desktoptools.h"
#include "net/mailer.h"
#include "net/pswincomform.h"
#include "sync/synchronisefolders.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace tav::companyactions {

using table::Table;

namespace {

// A closed or empty table gives an empty string, so callers can treat "no record" and "no value"
// alike.
QString text(Table& t, const QString& field)
{
    return t.isOpen() && !t.isEmpty() ? t.field(field).asString() : QString();
}

// Edit, set and save in that order; false when any of the three fails.
bool storeFolder(Table& companies, const QString& path)
{
    if (!tableops::editRecord(companies))
        return false;
    try {
        companies.setValue(u"FirmaBane"_s, path);
    } catch (const table::TableError& e) {
        // Leaves edit mode before the message is shown, so the record is not held half changed
        // while the user reads it.
        tableops::cancelRecord(companies);
        showError(0, u"Kan ikke lagre mappen"_s, e.message());
        return false;
    }
    return tableops::saveRecord(companies);
}

bool yes(const QString& question, bool defaultYes)
{
    PromptRequest r;
    r.kind = PromptKind::Question;
    r.texts = {question};
    r.buttons = {u"&Ja"_s, u"&Nei"_s};
    r.details = {{u"dialog"_s, u"yesno"_s}, {u"defaultButton"_s, defaultYes ? 0 : 1}};
    // Button 0 is "Ja"; every other answer counts as no.
    return prompter().ask(r).button == 0;
}

} // namespace

void openCompanyFolder(Table& companies)
{
    if (!companies.isOpen() || companies.isEmpty())
        return;
    const QString path = text(companies, u"FirmaBane"_s);
    // A stored path is used only while its folder exists. A folder that has been moved or deleted
    // leads to the question below, as a missing path does.
    if (!path.isEmpty() && QDir(path).exists()) {
        openFolder(path);
        return;
    }
    if (!yes(u"Vil du opprette mappe ?"_s, true))
        return;
    // With no stored path a new folder is made from the name, number and supplier mark. With a
    // stored path the same folder is made again, parents included. Either way an empty string
    // afterwards means failure.
    QString folder = path;
    if (folder.isEmpty()) {
        folder = rules::createCompanyFolder(text(companies, u"Navn"_s), companies.field(u"Nr"_s).asInteger(),
                                            companies.field(u"Leverandor"_s).asBoolean());
    } else if (!QDir().mkpath(folder)) {
        folder.clear();
    }
    if (folder.isEmpty()) {
        message(u"Kan ikke opprette mappen"_s, path, QString(), MessageKind::Error);
        return;
    }
    // Only a new path needs storing; a folder made again is already the one in FirmaBane. When the
    // storing fails the folder stays on disk but is not opened.
    if (folder != path && !storeFolder(companies, folder))
        return;
    openFolder(folder);
}

void chooseCompanyFolder(Table& companies, const QString& start)
{
    if (!companies.isOpen() || companies.isEmpty())
        return;
    PromptRequest r;
    r.kind = PromptKind::ChooseFolder;
    r.caption = u"Velg mappe"_s;
    r.input = start;
    const PromptAnswer a = prompter().ask(r);
    // A confirmed but empty choice is ignored too, so this dialog cannot blank FirmaBane.
    if (!a.confirmed() || a.input.isEmpty())
        return;
    storeFolder(companies, a.input);
}

void synchroniseCompanyFolder(Table& companies)
{
    // Needs no check for an open table: without a record the path is empty and ends in the error
    // message below.
    const QString path = text(companies, u"FirmaBane"_s);
    if (path.isEmpty() || !QDir(path).exists()) {
        message(
            u"Kan ikke synkronisere mappe"_s,
            u"Mappen finnes ikke eller er ikke opprettet. Endre eller legg til sti til mappe og prøv igjen."_s,
            QString(), MessageKind::Error);
        return;
    }
    // A path was found, so there is a current record and its number can be read.
    const QString target = rules::companySyncFolder(path, companies.field(u"Nr"_s).asInteger());
    if (target.isEmpty()) {
        message(u"Kan ikke synkronisere mappe"_s, path, QString(), MessageKind::Error);
        return;
    }
    if (yes(u"Synkronisere "_s + path + u" med "_s + target, true))
        sync::synchroniseFolders(path, target);
}

void mailCompany(Table& companies)
{
    const QString to = companies::mailRecipient(text(companies, u"Navn"_s), text(companies, u"E_Mail"_s));
    // An empty recipient ends the action before the mailer is called.
    if (to.isEmpty())
        return;
    sendMail(MailMessage{to, {}, {}, {}});
}

void mailAddress(const QString& address)
{
    const QString to = companies::checkedMailAddress(address);
    if (!to.isEmpty())
        sendMail(MailMessage{to, {}, {}, {}});
}

void openWebPage(const QString& http, bool sayWhenEmpty)
{
    const QUrl url = companies::webPage(http);
    if (url.isValid()) {
        QDesktopServices::openUrl(url);
        return;
    }
    // Only a blank address can pass in silence, and "blank" includes one of spaces alone. An
    // address that has text but is not usable is always reported.
    if (http.trimmed().isEmpty() && !sayWhenEmpty)
        return;
    message(http.trimmed().isEmpty() ? u"Ikke angitt internett-side for kunden/leverandøren."_s
                                     : u"Ikke en internett-side: "_s + http,
            u"Eks: https://www.eksempel.no"_s, QString(), MessageKind::Information);
}

void sendSms(const QString& number)
{
    TPsWinComForm::sendSms(number, QString());
}

void copyAddress(Table& companies)
{
    if (!companies.isOpen() || companies.isEmpty())
        return;
    // Only the fields of a postal address are filled; the rest keep their defaults.
    companies::CompanyAddress c;
    c.navn = text(companies, u"Navn"_s);
    c.postadresse = text(companies, u"Postadresse"_s);
    c.gateadresse = text(companies, u"Gateadresse"_s);
    c.postnr = text(companies, u"Postnr"_s);
    c.poststed = text(companies, u"Poststed"_s);
    c.kontakt = text(companies, u"Kontakt"_s);
    if (QGuiApplication::clipboard())
        QGuiApplication::clipboard()->setText(companies::clipboardAddress(c).join(u'\n'));
}

// Serves both directions: the format decides whether the dialog opens or saves a file and which
// routine gets the chosen path.
void runAddressRoutine(TDataFiler& module, companies::AddressFormat format)
{
    const companies::AddressRoutine& routine = companies::addressRoutine(format);
    const bool import = companies::isImport(format);
    PromptRequest r;
    r.kind = import ? PromptKind::OpenFile : PromptKind::SaveFile;
    r.caption = routine.item;
    r.input = companies::proposedFile(routine);
    // For FaxWorks the file chosen last time takes the place of the proposed one, unless none is
    // stored.
    if (format == companies::AddressFormat::FaxWorks &&
        !settings().readString(u"OS2FaxWorksTelefonFil"_s).isEmpty())
        r.input = settings().readString(u"OS2FaxWorksTelefonFil"_s);
    r.details = {{u"filter"_s, routine.filter}};
    const PromptAnswer a = prompter().ask(r);
    if (!a.confirmed() || a.input.isEmpty())
        return;
    // Remembered as soon as the choice is confirmed, before the export runs, so it is kept even if
    // the export fails.
    if (format == companies::AddressFormat::FaxWorks)
        settings().writeString(u"OS2FaxWorksTelefonFil"_s, a.input);
    if (import) {
        const int added = companies::importAddresses(module, format, a.input);
        // A count of 0 is still reported as a result; a negative one gets no message here.
        if (added >= 0)
            message(QString::number(added) + u" poster er lagt til."_s, QString(), QString(),
                    MessageKind::Information);
        return;
    }
    // The export is the left operand and so runs for every format. Only a FaxWorks export that
    // succeeded moves the table to its first record.
    if (companies::exportAddresses(module, format, a.input) && format == companies::AddressFormat::FaxWorks)
        tableops::firstRecord(module.FirmaTable);
}

} // namespace tav::companyactions
