#include "inifile.h"

#include "foldersync.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace tav {

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five unassigned bytes, which are
// kept as their Latin-1 control characters.
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A value or key must stay on its own line, or a typed text could add keys of its own.
QString oneLine(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}
} // namespace

QString IniFile::decode(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    // Every byte order mark at the start: one kept would lose its own at the next read.
    while (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    if (view.isValidUtf8())
        return QString::fromUtf8(view);
    QString out;
    out.resize(view.size());
    for (qsizetype i = 0; i < view.size(); ++i) {
        const auto b = static_cast<unsigned char>(view[i]);
        const char16_t high = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : 0;
        out[i] = QChar(high ? high : char16_t(b));
    }
    return out;
}

void IniFile::clear()
{
    m_sections.clear();
    m_index.clear();
}

bool IniFile::load(const QString& path)
{
    clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(file.readAll());
    return file.error() == QFileDevice::NoError;
}

void IniFile::parse(const QByteArray& bytes)
{
    clear();
    m_sections.push_back(Section{});
    const QStringList lines = decode(bytes).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString raw = lines[n];
        // Every carriage return before the line break: a stray one kept would come off at the next read.
        while (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        if (n == lines.size() - 1 && raw.isEmpty())
            break; // the line break after the last line
        const QString t = raw.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            Section s;
            // To the last "]", so a name holding one ("Kontor [gammel]") survives a rewrite.
            s.name = t.mid(1, t.lastIndexOf(QLatin1Char(']')) - 1).trimmed();
            s.hasHeader = true;
            s.header = raw;
            // A repeated section is kept for the rewrite, but the first one answers lookups.
            if (!m_index.contains(fold(s.name)))
                m_index.insert(fold(s.name), int(m_sections.size()));
            m_sections.push_back(std::move(s));
            continue;
        }
        Line line{raw, {}, {}};
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        const bool comment = t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
        if (!comment && eq > 0) {
            line.key = t.left(eq).trimmed();
            line.value = t.mid(eq + 1).trimmed();
        }
        Section& cur = m_sections.back();
        if (!line.key.isEmpty() && cur.hasHeader && !cur.keys.contains(fold(line.key)))
            cur.keys.insert(fold(line.key), int(cur.lines.size()));
        cur.lines.push_back(std::move(line));
    }
}

QByteArray IniFile::toUtf8() const
{
    QString out;
    for (const Section& s : m_sections) {
        if (s.hasHeader)
            out += s.header + QLatin1Char('\n');
        for (const Line& l : s.lines) {
            out += l.raw.isEmpty() && !l.key.isEmpty() ? l.key + QLatin1Char('=') + l.value : l.raw;
            out += QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

bool IniFile::save(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // commit() writes the new file to disk before renaming it over the old one; the folder follows, so
    // the new name itself outlives a power cut.
    if (!file.commit())
        return false;
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

const IniFile::Line* IniFile::find(const QString& section, const QString& key) const
{
    const auto s = m_index.constFind(fold(section));
    if (s == m_index.cend())
        return nullptr;
    const Section& sec = m_sections[size_t(*s)];
    const auto k = sec.keys.constFind(fold(key));
    return k == sec.keys.cend() ? nullptr : &sec.lines[size_t(*k)];
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return find(section, key);
}

QString IniFile::value(const QString& section, const QString& key) const
{
    const Line* l = find(section, key);
    return l ? l->value : QString();
}

IniFile::Section& IniFile::sectionFor(const QString& name)
{
    if (const auto s = m_index.constFind(fold(name)); s != m_index.cend())
        return m_sections[size_t(*s)];
    if (m_sections.empty())
        m_sections.push_back(Section{});
    // A blank line between sections, as people write them.
    Section& last = m_sections.back();
    const bool endsBlank =
        !last.lines.empty() && last.lines.back().raw.trimmed().isEmpty() && last.lines.back().key.isEmpty();
    if ((last.hasHeader || !last.lines.empty()) && !endsBlank)
        last.lines.push_back(Line{});
    Section s;
    s.name = oneLine(name);
    s.hasHeader = true;
    s.header = QLatin1Char('[') + s.name + QLatin1Char(']');
    m_index.insert(fold(name), int(m_sections.size()));
    m_sections.push_back(std::move(s));
    return m_sections.back();
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString k = oneLine(key).trimmed();
    if (k.isEmpty())
        return;
    Section& sec = sectionFor(section);
    if (const auto it = sec.keys.constFind(fold(k)); it != sec.keys.cend()) {
        Line& l = sec.lines[size_t(*it)];
        const QString v = oneLine(value).trimmed();
        if (l.value != v) {
            l.value = v;
            l.raw.clear();
        }
        return;
    }
    // New keys go after the section's last entry, so a trailing blank line stays the separator.
    size_t at = sec.lines.size();
    while (at > 0 && sec.lines[at - 1].key.isEmpty() && sec.lines[at - 1].raw.trimmed().isEmpty())
        --at;
    sec.lines.insert(sec.lines.begin() + qsizetype(at), Line{{}, k, oneLine(value).trimmed()});
    sec.keys.insert(fold(k), int(at));
}

} // namespace tav
