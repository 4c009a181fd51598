/*
 * Exercises the secret store directly, without the settings around it. With the file back end,
 * store() turns a secret into a one-line protected text that the caller keeps, and read() opens
 * that text again with the key file and the same id. read() also accepts older and hand-typed
 * texts and reports through its last argument whether the secret should be stored again. The tests
 * cover round trips, refusals, the empty secret, the key file's permissions and the choice of back
 * end when no session bus is available.
 */
#include "net/secretstore.h"

#include "support/testhome.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tav;

namespace {

// Writes a secret in the old form: each character raised by its 1-based position, between markers.
QString shifted(const QString& clear)
{
    QString out(SecretStore::shiftedLeadingMarker);
    // Because i starts at 0, the raise is i + 1: "ab" becomes "bd", one step for the first
    // character and two for the second.
    for (qsizetype i = 0; i < clear.size(); ++i)
        out += QChar(char16_t(clear.at(i).unicode() + i + 1));
    return out + SecretStore::shiftedTrailingMarker;
}

class SecretStoreTest : public ::testing::Test
{
protected:
    // Must stay declared before the store, whose initialiser asks it for a path.
    test::TestHome home;
    SecretStore store{SecretStore::Backend::File, home.file(QStringLiteral("config/Kvadrelo"))};
    const SecretId id{QStringLiteral("Tavlorinken"), QStringLiteral("Net_Passord"), QStringLiteral("OLA")};
};

} // namespace

TEST_F(SecretStoreTest, FileBackendRoundTripKeepsNoClearText)
{
    // The secret holds a quote, an equals sign, a semicolon and a line break, which could upset an
    // ini file if they came through unsealed.
    const QString secret = QStringLiteral("hemmelig-æøå\"=;\n");
    const QString stored = store.store(id, secret);
    ASSERT_FALSE(stored.isNull()) << store.lastError().toStdString();
    EXPECT_TRUE(SecretStore::isProtectedForm(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("hemmelig")));
    EXPECT_FALSE(stored.contains(u'\n'));

    // Starts as true so that the check below shows read() clearing it for a text already in the
    // current form.
    bool again = true;
    EXPECT_EQ(store.read(id, stored, &again), secret);
    EXPECT_FALSE(again);

    // The same secret sealed twice gives two different texts (fresh nonce each time).
    EXPECT_NE(store.store(id, secret), stored);

    QFile key(store.keyFilePath());
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    const QByteArray keyBytes = key.readAll();
    EXPECT_EQ(keyBytes.size(), 32);
    EXPECT_FALSE(keyBytes.contains("hemmelig"));
    // Masks away the owner's read and write bits. What is left must be nothing, so a single group,
    // other or execute bit fails the test.
    EXPECT_EQ(QFileInfo(key).permissions() &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
              QFileDevice::Permissions());

    // A second store over the same key file (the next run) still opens it.
    SecretStore later(SecretStore::Backend::File, home.file(QStringLiteral("config/Kvadrelo")));
    EXPECT_EQ(later.read(id, stored), secret);
}

TEST_F(SecretStoreTest, BoxOpensOnlyForItsOwnIdAndKey)
{
    const QString stored = store.store(id, QStringLiteral("abc"));
    // Service and key are unchanged and only the user differs, which shows that the whole id takes
    // part in opening the text.
    EXPECT_FALSE(store.read({id.service, id.key, QStringLiteral("KARI")}, stored).has_value());
    // A text missing its last two characters is refused outright instead of being opened in part.
    EXPECT_FALSE(store.read(id, stored.left(stored.size() - 2)).has_value());

    // A store over another path does not share the first one's key. The refusal must also leave an
    // explanation in lastError().
    SecretStore otherUser(SecretStore::Backend::File, home.file(QStringLiteral("elsewhere")));
    EXPECT_FALSE(otherUser.read(id, stored).has_value());
    EXPECT_FALSE(otherUser.lastError().isEmpty());
}

TEST_F(SecretStoreTest, OldAndHandTypedFormsAreReadAndMarkedForStoringAgain)
{
    struct Case
    {
        QString stored;
        QString clear;
    };
    const Case cases[] = {
        {shifted(QStringLiteral("anonymous")), QStringLiteral("anonymous")},
        {shifted(QStringLiteral("Pass ord 1!")), QStringLiteral("Pass ord 1!")},
        {shifted(QStringLiteral("blåbær")), QStringLiteral("blåbær")},
        {shifted(QString()), QString()},
        {QStringLiteral("skrevet-for-hand"), QStringLiteral("skrevet-for-hand")},
    };
    for (const Case& c : cases) {
        // Starts as false, the opposite of the round-trip test, so read() has to set it for each
        // form. That includes the two markers with nothing between them, which read as an empty
        // secret.
        bool again = false;
        EXPECT_EQ(store.read(id, c.stored, &again), c.clear) << c.stored.toStdString();
        EXPECT_TRUE(again) << c.stored.toStdString();
    }
    // Undoes the raise by position: b - 1, c - 2 and d - 3 all give a. Without the markers the
    // text is not taken as shifted, so decodeShifted returns no value.
    EXPECT_EQ(SecretStore::decodeShifted(QStringLiteral("<bcd>")), QStringLiteral("aaa"));
    EXPECT_FALSE(SecretStore::decodeShifted(QStringLiteral("bcd")).has_value());
    EXPECT_FALSE(SecretStore::decodeShifted(QStringLiteral("<\x01\x01>")).has_value()); // below its position
}

TEST_F(SecretStoreTest, EmptySecretStaysEmptyAndNeedsNoKeyFile)
{
    // QString compares null and empty as equal, so these checks accept either. No key file may
    // appear, and removing an id that was never stored counts as success.
    EXPECT_EQ(store.store(id, QString()), QString());
    EXPECT_EQ(store.read(id, QString()), QString());
    EXPECT_FALSE(QFile::exists(store.keyFilePath()));
    EXPECT_TRUE(store.remove(id));
}

TEST_F(SecretStoreTest, WiderKeyFilePermissionsAreNarrowed)
{
    const QString stored = store.store(id, QStringLiteral("x"));
    // setPermissions replaces the whole set, so the file is now readable by others. The next read
    // must still open the secret and, on its own, take that bit away again.
    QFile::setPermissions(store.keyFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_EQ(store.read(id, stored), QStringLiteral("x"));
    EXPECT_FALSE(QFileInfo(store.keyFilePath()).permissions() & QFile::ReadOther);
}

TEST_F(SecretStoreTest, AutomaticFallsBackToFileWithoutASessionBus)
{
    // The environment belongs to the whole process, so the old value is kept and put back for
    // later tests. A null value means the variable was not set, and it then stays unset. The
    // checks in between are EXPECTs because a failed ASSERT would return before the restore.
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    SecretStore automatic(SecretStore::Backend::Automatic, home.file(QStringLiteral("config/Kvadrelo")));
    EXPECT_EQ(automatic.backend(), SecretStore::Backend::File);
    EXPECT_EQ(automatic.read(id, automatic.store(id, QStringLiteral("pw"))), QStringLiteral("pw"));
    if (!bus.isNull())
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
}
