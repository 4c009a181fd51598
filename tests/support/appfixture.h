#pragma once

#include "core/log.h"
#include "core/settings.h"
#include "scriptedprompter.h"
#include "testhome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in assertion failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace tav::test {

// A fresh home, a clean settings store and log, and a scripted prompter for every test.
class AppTest : public ::testing::Test
{
protected:
    AppTest()
    {
        settings().reset();
        Log::instance().reset();
    }
    ~AppTest() override
    {
        settings().reset();
        Log::instance().reset();
    }

    QString root() const { return home.dataHome() + QStringLiteral("/Kvadrelo/"); }
    QString work() const { return home.file(QStringLiteral("work")); }
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QStringList logLines()
    {
        const QString text = QString::fromUtf8(readAll(Log::instance().filePath()));
        QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString& l : lines)
            l = l.mid(20); // after "dd.MM.yyyy HH:mm:ss "
        return lines;
    }
    // Starts the store on a working-folder settings file with these lines in [STANDARD].
    void startWith(const QByteArray& standard, const QStringList& args = {})
    {
        writeFile(work() + QStringLiteral("/KVADRELO.INI"), "[STANDARD]\n" + standard);
        settings().startUp(parseCommandLine(args), QStringLiteral("/opt/tav/bin/tavlorinken"));
    }

    TestHome home;
    ScriptedPrompter script;
};

} // namespace tav::test
