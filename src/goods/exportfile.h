#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <functional>

namespace tav::goods {

// Told how far an export has come; returning false cancels it.
using ExportProgress = std::function<bool(int done, int total)>;

// One export file, written whole or not at all: the bytes go to a temporary file beside it that replaces
// the old file only when everything was written. A failure is reported once, in the box "FEIL", and
// leaves no partial file behind.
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

    QSaveFile m_file;
    QByteArray m_buffer;
    bool m_failed = false;
    bool m_reported = false;
};

// A product number (or register name) as one file name stem in the export folder: letters, digits, "-"
// and "." are kept ("." not as the first character); every other character becomes "_" and the
// hexadecimal of its UTF-8 bytes, so different numbers never share a file and none reaches another folder.
QString safeFileStem(const QString& name);
// The stem as it stands in a link of a web page.
QByteArray linkTo(const QString& fileName);

} // namespace tav::goods
