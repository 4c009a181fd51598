/*
 * Names, saves, reads and exports letters held in a QTextDocument. Both writing functions go
 * through a QSaveFile and share the two helpers that open and commit it. On failure they return
 * false and, if the caller passed an error string, fill it with the reason.
 */
#include "letterfiles.h"

#include "core/settings.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextDocument>
#include <QTextDocumentWriter>

using namespace Qt::StringLiterals;

namespace tav::tools {

namespace {

// commit() is what moves the temporary file into place. Without a successful commit, the file at
// the target path is not replaced.
bool commit(QSaveFile& file, QString* error)
{
    if (file.commit())
        return true;
    if (error)
        *error = u"Kan ikke skrive filen "_s + file.fileName() + u": "_s + file.errorString();
    return false;
}

bool openForWriting(QSaveFile& file, QString* error)
{
    if (file.open(QIODevice::WriteOnly))
        return true;
    if (error)
        *error = u"Kan ikke opprette filen "_s + file.fileName() + u": "_s + file.errorString();
    return false;
}

} // namespace

QString letterFolder()
{
    return settings().folder(u"data\\docs"_s);
}

QString suggestedLetterName(const QString& company, const QDate& date, const QString& suffix)
{
    QString name = u"Brev til "_s + company.simplified();
    // Control characters and the characters Windows forbids in file names become underscores:
    // company "A/B: C" gives "Brev til A_B_ C".
    for (QChar& c : name)
        if (c.unicode() < 32 || u"/\\:*?\"<>|"_s.contains(c))
            c = u'_';
    name = name.simplified();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // The cut to 120 characters comes before the date and suffix are added, so a long company name
    // cannot push either of them out.
    return name.left(120) + u' ' + date.toString(u"yyyy-MM-dd"_s) + suffix;
}

bool saveLetterHtml(const QTextDocument& letter, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!openForWriting(file, error))
        return false;
    // The result of write is not needed here: QSaveFile remembers a write error, and commit() then
    // returns false.
    file.write(letter.toHtml().toUtf8());
    return commit(file, error);
}

bool openLetterHtml(QTextDocument& letter, const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = u"Kan ikke lese filen "_s + path + u": "_s + file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // Letters are written as UTF-8; an older file may name its own encoding in a meta tag.
    auto decoder = QStringDecoder::decoderForHtml(bytes);
    // The decoder is invalid when the file names an encoding Qt does not support; the bytes are
    // then read as UTF-8.
    const QString html = decoder.isValid() ? QString(decoder(bytes)) : QString::fromUtf8(bytes);
    letter.setHtml(html);
    // Loading is not an edit, so a letter just opened counts as unchanged.
    letter.setModified(false);
    return true;
}

bool exportLetterOdf(const QTextDocument& letter, const QString& path, QString* error)
{
    // The ODF writer closes its device when done, which a temporary file must not be: the package is
    // made in memory first.
    QBuffer package;
    package.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&package, "ODF");
    if (!writer.write(&letter)) {
        if (error)
            *error = u"Kan ikke lage ODF-filen "_s + path;
        return false;
    }
    // The target is opened only once the whole package exists, so a failed conversion does not
    // touch the disk.
    QSaveFile file(path);
    if (!openForWriting(file, error))
        return false;
    file.write(package.data());
    return commit(file, error);
}

} // namespace tav::tools
