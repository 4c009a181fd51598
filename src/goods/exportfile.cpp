#include "exportfile.h"

#include "core/prompter.h"

#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace tav::goods {

namespace {
constexpr qsizetype kBufferSize = 1 << 16;
}

ExportFile::ExportFile(const QString& path) : m_file(path) {}

ExportFile::~ExportFile()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
}

bool ExportFile::open()
{
    if (m_file.open(QIODevice::WriteOnly))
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
    if (m_file.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
}

bool ExportFile::commit()
{
    if (!m_file.isOpen())
        return false;
    flushBuffer();
    if (!m_failed && m_file.commit())
        return true;
    m_failed = true;
    if (m_file.isOpen())
        m_file.cancelWriting();
    report(u"Feil under skriving til fil: "_s);
    return false;
}

void ExportFile::discard()
{
    m_buffer.clear();
    if (m_file.isOpen())
        m_file.cancelWriting();
}

void ExportFile::report(const QString& what)
{
    if (m_reported)
        return;
    m_reported = true;
    PromptRequest request;
    request.kind = PromptKind::Error;
    request.caption = u"FEIL"_s;
    request.texts = {what + QFileInfo(m_file.fileName()).fileName() + u"  ("_s +
                         QString::number(int(m_file.error())) + u")"_s,
                     m_file.errorString()};
    request.buttons = {u"OK"_s};
    prompter().ask(request);
}

QString safeFileStem(const QString& name)
{
    QString stem;
    const QByteArray utf8 = name.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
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
    return QUrl::toPercentEncoding(fileName, "._-");
}

} // namespace tav::goods
