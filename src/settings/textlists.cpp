/*
 * Reads and writes the plain-text lists of the settings dialog. textLists builds the entries
 * unloaded, loadTextList fills one in place and sets its flag, and saveTextList obeys that flag,
 * so a list has to be loaded before its edits can reach the disk.
 */
#include "textlists.h"

#include "core/inifile.h"
#include "core/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace tav {

QList<TextList> textLists()
{
    QString program = QFileInfo(settings().programPath()).completeBaseName();
    if (program.isEmpty())
        program = u"tavlorinken"_s;
    const QString folder = settings().settingsFolder();
    return {
        {u"Standardtekster"_s, folder + program + u".TXT"_s, {}, false},
        {u"Tekst for henting av vare"_s, folder + u"FIRMA.TXV"_s, {}, false},
        {u"Salgstekster"_s, folder + u"FIRMA.TXP"_s, {}, false},
        {u"Bransjer"_s, folder + u"FIRMA.TXB"_s, {}, false},
        {u"Leveringsmåte"_s, folder + u"FIRMA.TXL"_s, {}, false},
    };
}

bool loadTextList(TextList& list)
{
    list.lines.clear();
    list.loaded = false;
    if (!QFileInfo::exists(list.path)) {
        // An absent file counts as loaded so that a later save can create it.
        list.loaded = true;
        return true;
    }
    QFile file(list.path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = IniFile::decode(file.readAll());
    text.remove(u'\r');
    list.lines = text.split(u'\n');
    // Splitting "a\nb\n" ends in an empty entry, which goes here with other trailing blank lines;
    // blank lines further up stay.
    while (!list.lines.isEmpty() && list.lines.last().isEmpty())
        list.lines.removeLast();
    list.loaded = true;
    return true;
}

bool saveTextList(const TextList& list)
{
    if (!list.loaded)
        return true;
    QSaveFile file(list.path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : list.lines)
        bytes += line.toUtf8() + '\n';
    file.write(bytes);
    // An earlier write error makes commit fail too and leaves the old file in place.
    return file.commit();
}

} // namespace tav
