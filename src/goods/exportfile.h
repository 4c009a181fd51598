#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <functional>

namespace tav::goods {

// Told how far an export has come; returning false cancels it.
using ExportProgress = std::function<bool(int done, int total)>;

// One export file, written whole or not at all: the bytes go to a temporary file beside it that replaces
// the old file only when everything was written (without a sync to disk per file: a catalogue writes a
// page per product). A failure is reported once, in the box "FEIL", and leaves no partial file behind.
class ExportFile
{
public:
    explicit ExportFile(const QString& path);
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    bool open(); // reports "Feil under oppretting av ny fil: "
    void write(const QByteArray& bytes);
    bool failed() const { return m_failed; }
    bool commit(); // reports a failed write; false when anything failed
    void discard();

private:
    void flushBuffer();
    void report(const QString& what);

    QString m_path;
    QTemporaryFile m_file;
    QByteArray m_buffer;
    bool m_failed = false;
    bool m_reported = false;
    int m_code = 0; // the system's error number of a failed replace
};

// A small file written in one go in its place (the catalogue's product pages, many thousands of them); a
// failure is reported like ExportFile's and the partial file removed.
bool writeSmallFile(const QString& path, const QByteArray& bytes);

// A product number (or register name) as one file name stem in the export folder: letters, digits, "-"
// and "." are kept ("." not as the first character); every other character becomes "_" and the
// hexadecimal of its UTF-8 bytes, so different numbers never share a file and none reaches another folder.
QString safeFileStem(const QString& name);
// The stem as it stands in a link of a web page.
QByteArray linkTo(const QString& fileName);

} // namespace tav::goods
