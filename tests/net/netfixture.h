#pragma once

#include "net/secretstore.h"
#include "support/appfixture.h"

namespace tav::test {

// The app fixture plus a secret store on the file back end inside the test home, and a started
// settings store with logging on, so log lines can be read back.
class NetTest : public AppTest
{
protected:
    NetTest() : secrets(SecretStore::Backend::File, home.file(QStringLiteral("config/Kvadrelo")))
    {
        setSecretStore(&secrets);
    }
    ~NetTest() override { setSecretStore(nullptr); }

    void start(const QByteArray& standard = QByteArray(), const QByteArray& moreSections = QByteArray())
    {
        startWith("LogToFile=1\n" + standard + moreSections);
    }
    QString iniText() const
    {
        settings().flush();
        return QString::fromUtf8(readAll(settings().settingsFilePath()));
    }

    SecretStore secrets;
};

} // namespace tav::test
