#pragma once

#include "core/log.h"
#include "core/settings.h"
#include "globalstate.h"
#include "scriptedprompter.h"
#include "testfiles.h"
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
    AppTest() { resetGlobalState(); }
    ~AppTest() override { resetGlobalState(); }

    QString root() const { return home.dataHome() + QStringLiteral("/Kvadrelo/"); }
    QString work() const { return home.file(QStringLiteral("work")); }
    // The shared file helpers, by their short names in the tests of this fixture.
    static QByteArray readAll(const QString& path) { return test::readAll(path); }
    static void writeFile(const QString& path, const QByteArray& bytes) { test::writeFile(path, bytes); }
    static QStringList logLines() { return test::logLines(); }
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
