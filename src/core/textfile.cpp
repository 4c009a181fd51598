/*
 * Wraps one QFile for reading or writing lines of UTF-8 text and turns its failures into the
 * program's own error numbers. result() stores each outcome in one variable shared by all objects,
 * so a later success sets lastError() back to 0. Failed opens, reads and closes also show a box
 * through prompter().
 */
#include "textfile.h"

#include "prompter.h"

#include <QDir>
#include <QFileInfo>

namespace tav {

namespace {
int g_lastError = 0;

// The numbers of the program's error table: 2 no such file, 3 no such folder, 5 no access,
// 100 read error, 101 write error or disk full, 103 not open.
int openErrorNumber(const QString& path, bool forWriting)
{
    const QFileInfo info(path);
    // The folder is tested first, since a file in a missing folder is missing too. What neither
    // test explains is reported as 5.
    if (!info.dir().exists())
        return 3;
    if (!forWriting && !info.exists())
        return 2;
    return 5;
}

void showFailure(const QString& text)
{
    PromptRequest r;
    r.kind = PromptKind::Confirm;
    r.caption = QStringLiteral("FEIL");
    r.texts = {text};
    r.buttons = {QStringLiteral("OK")};
    prompter().ask(r);
}
} // namespace

int TextFile::lastError()
{
    return g_lastError;
}

int TextFile::result(int code)
{
    g_lastError = code;
    return code;
}

int TextFile::openFailed(const QString& text)
{
    // Reads the stored number, so result() must have run before this call.
    showFailure(text + QStringLiteral("  (") + QString::number(g_lastError) + QLatin1Char(')'));
    return g_lastError;
}

int TextFile::openRead(const QString& path)
{
    m_file.setFileName(path);
    if (m_file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result(0);
    result(openErrorNumber(path, false));
    return openFailed(QStringLiteral("Feil under åpning av ") + path);
}

int TextFile::openAppend(const QString& path)
{
    m_file.setFileName(path);
    if (QFileInfo(path).isFile() && m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return result(0);
    // Appending needs an existing file, so a missing one is reported as 2, as when reading.
    result(openErrorNumber(path, false));
    return openFailed(QStringLiteral("Feil under åpning av ") + path);
}

int TextFile::create(const QString& path)
{
    m_file.setFileName(path);
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return result(0);
    result(openErrorNumber(path, true));
    return openFailed(QStringLiteral("Feil under oppretting av ny fil: ") + path);
}

int TextFile::writeLine(const QString& line)
{
    if (!m_file.isOpen())
        return result(103);
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    return result(m_file.write(bytes) == bytes.size() ? 0 : 101);
}

int TextFile::readLine(QString& line)
{
    line.clear();
    if (!m_file.isOpen()) {
        showFailure(QStringLiteral("Lesefeil i fil "));
        return result(103);
    }
    // At the end of the file this gives an empty line and 0, just like a blank line; callers use
    // atEnd() to tell them apart.
    const QByteArray bytes = m_file.readLine();
    if (m_file.error() != QFileDevice::NoError) {
        showFailure(QStringLiteral("Lesefeil i fil "));
        return result(100);
    }
    line = QString::fromUtf8(bytes).trimmed();
    return result(0);
}

int TextFile::close()
{
    if (!m_file.isOpen())
        return result(0);
    // Written lines may still be buffered, so a full disk can show up first here.
    const bool flushed = m_file.flush();
    m_file.close();
    if (flushed && m_file.error() == QFileDevice::NoError)
        return result(0);
    showFailure(QStringLiteral("Feil under lukking av fil"));
    return result(101);
}

int TextFile::appendLine(const QString& path, const QString& line)
{
    TextFile file;
    const int opened = QFileInfo(path).exists() ? file.openAppend(path) : file.create(path);
    if (opened != 0)
        return opened;
    const int written = file.writeLine(line);
    const int closed = file.close();
    // close() has overwritten the shared error, so the write error, which came first, is stored
    // again.
    return result(written ? written : closed);
}

} // namespace tav
