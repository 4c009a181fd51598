/*
 * File and log helpers for the tests. An unreadable file gives empty bytes, not a failure.
 */
#include "testfiles.h"

#include "core/log.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tav::test {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed assertion returns from this function only, so the calling test carries on without
    // the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QStringList logLines()
{
    const QString text = QString::fromUtf8(readAll(Log::instance().filePath()));
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& l : lines)
        l = l.mid(20); // after "dd.MM.yyyy HH:mm:ss "
    return lines;
}

} // namespace tav::test
