// The two address books kept in settings files: updated in place, the old export's entries cleared first.

#include "addressexports.h"
#include "namesplit.h"
#include "textfiles.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace tav::companies {

namespace {

// False for empty text and for digits beyond the range of int; a sign is accepted, so "-1" counts
// as a number.
bool isNumber(const QString& s)
{
    bool ok = false;
    s.trimmed().toInt(&ok);
    return ok;
}

// Empty means the line is no header. "[]" gives empty too, so sectionsOf leaves it as an ordinary
// line of the section it stands in.
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

// A line without "=" gives an empty key, which neither test passed to dropKeys matches, so headers
// and blank lines survive.
QString keyOf(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

struct Section
{
    QString name;
    QStringList lines; // the header first, unless the file's start before any section
};

QList<Section> sectionsOf(const QByteArray& bytes)
{
    // Starts with a nameless section, so lines before the first header have a place and are
    // written back at the top.
    QList<Section> sections{Section{}};
    const QString text = decodeText(bytes);
    for (const QString& raw : text.split(u'\n')) {
        QString line = raw;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!sectionName(line).isEmpty())
            sections << Section{sectionName(line), {}};
        sections.last().lines << line;
    }
    // The text after the last line end is no line of its own.
    if (!sections.last().lines.isEmpty() && sections.last().lines.last().isEmpty())
        sections.last().lines.removeLast();
    return sections;
}

// The whole file is written anew in Windows-1252 with CRLF, whatever character set and line ends
// it was read with.
QByteArray joined(const QList<Section>& sections)
{
    QStringList lines;
    for (const Section& s : sections)
        lines << s.lines;
    return encodeLines(lines, FileCharset::Windows1252, LineEnd::CrLf);
}

// A missing section is added at the end with its header, so the result is never null. The pointer
// goes into the list and may dangle once the list grows.
Section* find(QList<Section>& sections, const QString& name)
{
    for (Section& s : sections) {
        if (!s.name.isEmpty() && s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    sections << Section{name, {u'[' + name + u']'}};
    return &sections.last();
}

void dropKeys(Section& s, const std::function<bool(const QString&)>& stale)
{
    QStringList kept;
    for (const QString& line : s.lines) {
        if (!stale(keyOf(line)))
            kept << line;
    }
    s.lines = kept;
}

} // namespace

QByteArray telesFaxFile(const QByteArray& existing, const CompanyAddresses& companies)
{
    QList<Section> sections = sectionsOf(existing);
    Section& s = *find(sections, u"ETB-Lite"_s);
    dropKeys(s, [](const QString& key) {
        return isNumber(key) || key.compare(u"LastID"_s, Qt::CaseInsensitive) == 0;
    });
    int n = 0;
    for (const CompanyAddress& c : companies) {
        if (c.telefax.isEmpty())
            continue;
        ++n;
        const NameParts p = splitGivenFirst(c.kontakt);
        // Every entry keeps a key of its own, also beyond 999.
        s.lines << QString::number(n) + u'=' + oneLine(p.surname + u',' + p.given, u'|') + u'|' +
                       oneLine(c.navn, u'|') + u'|' + oneLine(c.telefax, u'|');
    }
    // One above the last key used: two entries give LastID=3, none gives LastID=1.
    s.lines << u"LastID="_s + QString::number(n + 1);
    return joined(sections);
}

QByteArray smsSenderFile(const QByteArray& existing, const CompanyAddresses& companies)
{
    QList<Section> sections = sectionsOf(existing);
    // Sections named by a number are taken as contacts of an earlier export and dropped whole; the
    // others keep their order.
    QList<Section> kept;
    for (const Section& s : sections) {
        if (s.name.isEmpty() || !isNumber(s.name))
            kept << s;
    }
    Section& general = *find(kept, u"General"_s);
    dropKeys(general,
             [](const QString& key) { return key.compare(u"NumOfContacts"_s, Qt::CaseInsensitive) == 0; });
    int n = 0;
    auto entry = [&](const QString& name, const QString& number) {
        ++n;
        kept << Section{QString::number(n),
                        {u'[' + QString::number(n) + u']', u"DisplayedName="_s + oneLine(name),
                         u"CellNumber="_s + oneLine(number)}};
    };
    for (const CompanyAddress& c : companies) {
        if (!c.mobil.isEmpty())
            entry(c.navn, c.mobil);
        for (const ContactAddress& k : c.contacts) {
            if (!k.mobil.isEmpty())
                entry(k.kontakt, k.mobil);
        }
    }
    // Looked up again, since entry() has appended to kept and the reference general may no longer
    // be valid.
    Section* g = find(kept, u"General"_s);
    g->lines.insert(1, u"NumOfContacts="_s + QString::number(n));
    return joined(kept);
}

} // namespace tav::companies
