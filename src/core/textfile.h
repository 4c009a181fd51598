#pragma once

#include <QFile>
#include <QString>

namespace tav {

// The small text-file routines the log is written through. Each returns the I/O result (0 when it
// worked) and keeps it as the last I/O error; a failure also shows a "FEIL" box with one OK button.
class TextFile
{
public:
    int openRead(const QString& path);
    int openAppend(const QString& path);
    int create(const QString& path); // creates or overwrites
    int writeLine(const QString& line);
    int readLine(QString& line); // the line without leading and trailing blanks
    int close();
    bool atEnd() const { return m_file.atEnd(); }

    // Opens for appending when the file exists, else creates it; writes the line and closes.
    static int appendLine(const QString& path, const QString& line);
    static int lastError();

private:
    static int result(int code);
    static int openFailed(const QString& text);
    QFile m_file;
};

} // namespace tav
