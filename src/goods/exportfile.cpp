/*
 * Writes export files through a buffer and a temporary file that takes the target's name only on
 * commit, and builds file names and links for them. Callers use open(), then write() as often as
 * needed, then commit(). A failure is remembered, so later writes do nothing and commit() returns
 * false. An ExportFile destroyed without a commit leaves the old target as it was.
 */
#include "exportfile.h"

#include "core/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace tav::goods {

namespace {

constexpr qsizetype kBufferSize = 1 << 16;

void reportFileError(const QString& what, const QString& path, int code, const QString& reason)
{
    PromptRequest request;
    request.kind = PromptKind::Error;
    request.caption = u"FEIL"_s;
    request.texts = {what + QFileInfo(path).fileName() + u"  ("_s + QString::number(code) + u")"_s, reason};
    request.buttons = {u"OK"_s};
    prompter().ask(request);
}

} // namespace

// The temporary file lies in the target's own directory because a rename is a single step only
// within one file system. For "/ut/liste.html" the template is "/ut/.liste.html.XXXXXX", where Qt
// fills in the X's.
ExportFile::ExportFile(const QString& path)
    : m_path(path),
      m_file(QFileInfo(path).absolutePath() + u"/."_s + QFileInfo(path).fileName() + u".XXXXXX"_s)
{}

ExportFile::~ExportFile()
{
    discard();
}

bool ExportFile::open()
{
    if (m_file.open())
        return true;
    m_failed = true;
    report(u"Feil under oppretting av ny fil: "_s);
    return false;
}

void ExportFile::write(const QByteArray& bytes)
{
    if (m_failed)
        return;
    m_buffer += bytes;
    if (m_buffer.size() >= kBufferSize)
        flushBuffer();
}

void ExportFile::flushBuffer()
{
    if (m_failed || m_buffer.isEmpty())
        return;
    // A short write, as on a full disk, counts as a failure too.
    if (m_file.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
}

bool ExportFile::commit()
{
    if (!m_file.isOpen())
        return false;
    flushBuffer();
    if (!m_failed && !m_file.flush())
        m_failed = true;
    if (!m_failed) {
        // Replaces the old file in one step, so a reader never sees half a file.
        m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                              QFileDevice::ReadOther);
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(m_file.fileName()).toStdString(),
                                QFile::encodeName(m_path).toStdString(), error);
        if (!error) {
            m_file.setAutoRemove(false);
            m_file.close();
            return true;
        }
        m_failed = true;
        m_code = error.value();
    }
    report(u"Feil under skriving til fil: "_s);
    discard();
    return false;
}

void ExportFile::discard()
{
    m_buffer.clear();
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

void ExportFile::report(const QString& what)
{
    if (m_reported)
        return;
    // Only the first failure is shown; a later one on the same file stays silent.
    m_reported = true;
    reportFileError(what, m_path, m_code != 0 ? m_code : int(m_file.error()), m_file.errorString());
}

bool writeSmallFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reportFileError(u"Feil under oppretting av ny fil: "_s, path, int(file.error()), file.errorString());
        return false;
    }
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    reportFileError(u"Feil under skriving til fil: "_s, path, int(file.error()), file.errorString());
    file.close();
    // This function writes straight into the target, so an incomplete file is removed rather than
    // left behind.
    file.remove();
    return false;
}

QString safeFileStem(const QString& name)
{
    QString stem;
    const QByteArray utf8 = name.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // The underscore is not kept, since it marks an escaped byte; that way different names
        // give different stems. "Rør_1" becomes "R_C3_B8r_5F1", as ø is two bytes in UTF-8. A
        // leading dot becomes "_2E".
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || (c == '.' && i > 0);
        if (kept)
            stem += QChar::fromLatin1(c);
        else
            stem += u'_' + QString::number(uchar(c), 16).toUpper().rightJustified(2, u'0');
    }
    return stem.isEmpty() ? u"_"_s : stem;
}

QByteArray linkTo(const QString& fileName)
{
    // Takes a single file name, not a path: a slash would be encoded as %2F.
    return QUrl::toPercentEncoding(fileName, "._-");
}

} // namespace tav::goods
