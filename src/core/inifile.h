#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace tav {

// A sectioned key=value file kept line by line, so comments, order, stray lines and the spelling of
// keys survive a rewrite. Sections and keys compare without regard to letter case (Unicode case
// folding, so "æ" and "Æ" match); values are plain text and backslashes are ordinary characters.
// Reads UTF-8, or Windows-1252 when the bytes are not valid UTF-8; always writes UTF-8.
class IniFile
{
public:
    // Replaces the content with the file's; a missing file gives an empty content and true.
    // False when the file exists but cannot be read (the content is then empty).
    bool load(const QString& path);
    void parse(const QByteArray& bytes);
    void clear();

    // Writes to a temporary file beside path and renames it over the old one.
    bool save(const QString& path) const;
    QByteArray toUtf8() const;

    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key) const; // missing: empty
    void setValue(const QString& section, const QString& key, const QString& value);

    static QString decode(const QByteArray& bytes); // UTF-8, else Windows-1252

private:
    struct Line
    {
        QString raw; // the line as read; empty once the entry is changed
        QString key; // empty for comments, blank and stray lines
        QString value;
    };
    struct Section
    {
        QString name;
        bool hasHeader = false; // the lines before the first header have none
        QString header;         // the header line as read
        std::vector<Line> lines;
        QHash<QString, int> keys; // folded key -> first line with it
    };

    const Line* find(const QString& section, const QString& key) const;
    Section& sectionFor(const QString& name);
    static QString fold(const QString& s) { return s.toCaseFolded(); }

    std::vector<Section> m_sections;
    QHash<QString, int> m_index; // folded section name -> first section with it
};

} // namespace tav
