/*
 * Reads the component library and expands a type's lines into terminal rows. The bytes are
 * decoded, split into types at the "#" lines and kept as raw text; the prefixes in a line get
 * their meaning only in terminalRows, once the request's numbering choices are known. Each pass
 * there yields one terminal, which may take several lines, while counters for terminal, pair,
 * address and channel run on from row to row.
 */
#include "componentlibrary.h"

#include "core/settings.h"

#include <QFile>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace tav::cables {

namespace {

constexpr int kChannelsPerModule = 16;
constexpr int kModuleStep = 85; // from the last channel of one module to the first of the next (115 -> 200)

} // namespace

QStringList ComponentLibrary::typeNames() const
{
    QStringList names;
    for (const Type& t : types)
        names << t.name;
    return names;
}

// The comparison is exact, letter case and blanks included. The pointer leads into types, so it is
// valid only while that vector is unchanged.
const ComponentLibrary::Type* ComponentLibrary::find(const QString& name) const
{
    for (const Type& t : types)
        if (t.name == name)
            return &t;
    return nullptr;
}

QString componentLibraryPath()
{
    return settings().folder(u"data"_s) + u"KOMPONEN.TXT"_s;
}

QString decodeLibraryText(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes. UTF-8 has to be tried first, since Windows-1252 would turn valid UTF-8 into wrong
    // letters without complaint.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // A leading byte order mark must go, or the first line would not start with "#" and its type
    // would be lost.
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
}

ComponentLibrary parseComponentLibrary(const QByteArray& bytes)
{
    ComponentLibrary library;
    const QStringList lines = decodeLibraryText(bytes).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Only the test is trimmed. The line keeps its blanks, so "# X" gives the type name " X".
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith(u'#')) {
            library.types.push_back({line.mid(1), {}});
            continue;
        }
        // Lines before the first type belong to none.
        if (!library.types.empty())
            library.types.back().lines << line;
    }
    return library;
}

// error may be null and is written only on failure. A readable file with no "#" line gives an
// empty library, not an error.
std::optional<ComponentLibrary> readComponentLibrary(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = u"Kan ikke åpne komponentbiblioteket "_s + path + u": "_s + file.errorString();
        return std::nullopt;
    }
    return parseComponentLibrary(file.readAll());
}

QString terminalFunction(QChar code)
{
    switch (code.unicode()) {
    case '1':
        return u"FELLES"_s;
    case '2':
        return u"TILTREKT"_s;
    case '3':
        return u"NO"_s;
    case '4':
        return u"FRAFALT"_s;
    case '5':
        return u"NC"_s;
    case 'A':
        return u"RX"_s;
    case 'B':
        return u"TX"_s;
    case 'C':
        return u"COMMON"_s;
    case 'D':
        return u"DATA"_s;
    case 'G':
        return u"GATE"_s;
    case 'I':
        return u"ISDN"_s;
    case 'K':
        return u"KEY PROTECT"_s;
    case 'R':
        return u"RESET"_s;
    case 'S':
        return u"START"_s;
    case 'T':
        return u"TELE"_s;
    default:
        return QString();
    }
}

// The prefixes are taken off in a fixed order: colour line, ">", "-", "+", "@". With start address
// 100 and running addresses on, the lines "RØD (with its opening quote) and >@31 give one row:
// colour RØD, address 100, function NO, terminal 1. A prefix out of order stays in the name, so
// "->5" gives polarity "-" and terminal ">5".
std::vector<TerminalRow> terminalRows(const QStringList& lines, const ComponentRequest& request,
                                      qint64 startAddress)
{
    std::vector<TerminalRow> rows;
    int terminal = 1;
    int pair = 0;
    qint64 address = startAddress;
    int channels = 0;
    qsizetype next = 0;
    while (next < lines.size()) {
        TerminalRow row;
        row.cableNumber = request.cableNumber;
        QString line = lines.at(next++);
        bool complete = false;
        for (;;) {
            if (line.startsWith(u'"')) {
                row.colour = line.mid(1);
                if (next >= lines.size())
                    break; // a colour with no terminal after it
                line = lines.at(next++);
            }
            if (line.startsWith(u'>')) {
                line.remove(0, 1);
                if (request.runningAddress) {
                    row.controller = request.controller;
                    row.module = request.module;
                    row.address = QString::number(address);
                }
                // Sixteen channels are counted from the start address, not from a round hundred: a
                // start of 108 gives 108..123, and then 123 + 85 = 208.
                if (++channels == kChannelsPerModule) {
                    address += kModuleStep;
                    channels = 0;
                } else {
                    ++address;
                }
            }
            if (line.startsWith(u'-')) {
                row.polarity = u"-"_s;
                line.remove(0, 1);
            }
            if (line.startsWith(u'+')) {
                row.polarity = u"+"_s;
                line.remove(0, 1);
            }
            if (line.size() >= 2 && line.at(0) == u'@' && line.at(1) == u'@') {
                row.text = line.mid(2);
                if (next >= lines.size())
                    break; // a text with no terminal after it
                line = lines.at(next++);
                // Going round again lets the next line bring its own colour, channel and polarity,
                // while what the row has gathered so far stays.
                continue; // the next line names the same terminal
            }
            if (line.size() >= 2 && line.at(0) == u'@') {
                const QString function = terminalFunction(line.at(1));
                // An unknown code is left in place, so "@x7" becomes the terminal's name as it
                // stands.
                if (!function.isEmpty()) {
                    row.function = function;
                    line.remove(0, 2);
                }
            }
            complete = true;
            break;
        }
        if (!complete)
            break;
        // Pairs are counted once per terminal, however many lines it took.
        if (request.pairCable) {
            if (terminal % 2 == 1)
                ++pair;
            row.pair = QString::number(pair);
        }
        row.terminal = line;
        // Without an order the importer leaves SORTERNR unset.
        if (!request.sortByTerminal)
            row.order = terminal;
        rows.push_back(row);
        ++terminal;
    }
    return rows;
}

} // namespace tav::cables
