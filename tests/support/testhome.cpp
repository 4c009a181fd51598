/*
 * Moves the process into a temporary home for as long as the object lives: the constructor saves
 * five variables and the working folder before it changes them, and the destructor puts them back.
 */
#include "testhome.h"

#include <QDir>
#include <QStandardPaths>

namespace tav::test {

namespace {
const char* const kVars[5] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                              "XDG_RUNTIME_DIR"};
}

TestHome::TestHome() : m_oldCwd(QDir::currentPath())
{
    for (int i = 0; i < 5; ++i)
        m_old[i] = qgetenv(kVars[i]);
    const QString root = m_dir.path();
    QDir(root).mkpath(QStringLiteral("share"));
    QDir(root).mkpath(QStringLiteral("config"));
    QDir(root).mkpath(QStringLiteral("cache"));
    QDir(root).mkpath(QStringLiteral("runtime"));
    QDir(root).mkpath(QStringLiteral("work"));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toUtf8());
    // Test mode would make QStandardPaths ignore the XDG variables set above.
    QStandardPaths::setTestModeEnabled(false);
    QDir::setCurrent(root + QStringLiteral("/work"));
}

TestHome::~TestHome()
{
    // Leave the temporary folder first; m_dir removes it only after this body has run.
    QDir::setCurrent(m_oldCwd);
    for (int i = 0; i < 5; ++i) {
        // A null value means the variable was unset, which differs from set but empty.
        if (m_old[i].isNull())
            qunsetenv(kVars[i]);
        else
            qputenv(kVars[i], m_old[i]);
    }
}

QString TestHome::dataHome() const
{
    return m_dir.path() + QStringLiteral("/share");
}

} // namespace tav::test
