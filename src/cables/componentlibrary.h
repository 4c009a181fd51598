#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tav::cables {

// The component library "KOMPONEN.TXT": component types, each a "#" line with the type's name followed
// by its terminal lines. The file may be UTF-8 or Windows-1252; CR line ends and blank lines count
// for nothing.
struct ComponentLibrary
{
    struct Type
    {
        QString name = {};
        QStringList lines; // the terminal lines in order, none blank
    };
    std::vector<Type> types;

    QStringList typeNames() const;
    // The first type of that name; null when the library has none.
    const Type* find(const QString& name) const;
};

// The library file in the data folder.
QString componentLibraryPath();
// Reads a library; an error text (Norwegian) when the file cannot be read.
std::optional<ComponentLibrary> readComponentLibrary(const QString& path, QString* error);
ComponentLibrary parseComponentLibrary(const QByteArray& bytes);
// The text of a file's bytes: UTF-8 when they are valid UTF-8, else Windows-1252.
QString decodeLibraryText(const QByteArray& bytes);

// What the component dialog asks for one new component.
struct ComponentRequest
{
    QString type = {};
    QString cabinet = {};
    QString component = {};
    QString text = {};
    QString equipmentNumber = QStringLiteral("0");
    bool sortByTerminal = false; // "Sorter etter klemmenr.": no SORTERNR from the library order
    bool pairCable = false;      // "Parkabel"
    QString cableNumber = {};
    bool runningAddress = false; // "løpende IR-adresse"
    QString controller = QStringLiteral("0");
    QString module = QStringLiteral("0");
    QString startAddress = QStringLiteral("0");
};

// One terminal row the library gives a component.
struct TerminalRow
{
    QString terminal = {};
    QString cableNumber = {};
    QString colour = {};
    QString pair = {};
    QString controller = {};
    QString module = {};
    QString address = {};
    QString polarity = {};
    QString function = {}; // KLEMTYPE
    QString text = {};
    std::optional<int> order = {}; // SORTERNR
};

// The terminal rows of a type's lines under the request's numbering: pairs numbered 1, 1, 2, 2, ...;
// controller addresses sixteen to a module (100..115, then 200..); "@<code>" sets the terminal's
// function, "@@" makes the rest of the line the text of the terminal on the next line. A colour or
// "@@" line with no terminal line after it ends the type.
std::vector<TerminalRow> terminalRows(const QStringList& lines, const ComponentRequest& request,
                                      qint64 startAddress);

// The KLEMTYPE of an "@" code, empty for an unknown code.
QString terminalFunction(QChar code);

} // namespace tav::cables
