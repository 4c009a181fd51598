#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tav::test {

// A throwaway HOME with its own XDG folders and working folder, so a test never touches a user's
// files or another test's. The previous environment and working folder come back on destruction.
class TestHome
{
public:
    TestHome();
    ~TestHome();
    QString path() const { return m_dir.path(); }
    QString dataHome() const; // XDG_DATA_HOME
    QString file(const QString& relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
    QByteArray m_old[5];
};

} // namespace tav::test
