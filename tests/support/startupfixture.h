#pragma once

#include "core/appstate.h"
#include "core/log.h"
#include "core/settings.h"
#include "data/adminpassword.h"
#include "login/loginsettings.h"
#include "net/secretstore.h"
#include "scriptedprompter.h"
#include "support/globalstate.h"
#include "support/testfiles.h"
#include "testhome.h"
#include "widgets/dialogrunner.h"

#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace tav::test {

// A fresh home and settings store, a scripted prompter, passwords sealed under a key file in the
// home, and a clean run state for every test.
class StartupTest : public ::testing::Test
{
protected:
    StartupTest() : secrets(SecretStore::Backend::File, home.file(QStringLiteral("config/Kvadrelo")))
    {
        clean();
        setSecretStore(&secrets);
    }
    ~StartupTest() override
    {
        clean();
        setSecretStore(nullptr);
    }

    static void clean()
    {
        resetGlobalState();
        initWorkingPeriod();
        setDialogRunner({});
        clearTypedLoginPassword();
        AdminPassword::forget();
    }

    QString work() const { return home.file(QStringLiteral("work")); }
    QString etc() const { return work() + QStringLiteral("/"); }
    // The shared file helpers, by their short names in the tests of this fixture.
    static QByteArray readAll(const QString& path) { return test::readAll(path); }
    static void writeFile(const QString& path, const QByteArray& bytes) { test::writeFile(path, bytes); }
    static QStringList logLines() { return test::logLines(); }

    // Starts the store on a working-folder settings file with these lines in [STANDARD].
    void startWith(const QByteArray& standard, const QStringList& args = {})
    {
        writeFile(work() + QStringLiteral("/KVADRELO.INI"), "[STANDARD]\nLogToFile=1\n" + standard);
        appState().commandLine = parseCommandLine(args);
        settings().startUp(appState().commandLine, QStringLiteral("/opt/tav/bin/tavlorinken"));
    }

    template <typename T> static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    TestHome home;
    ScriptedPrompter script;
    SecretStore secrets;
};

} // namespace tav::test
