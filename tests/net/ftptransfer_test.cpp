/*
 * Exercises FtpTransfer on three levels: path building as plain string work, failures that need
 * only loopback, and whole transfers against the FTP server named in TAV_TEST_FTP. A transfer is
 * judged by its result code, by the log lines that the fixture's sink collects and by the files
 * left in the local work folder. A failed fetch must leave the content of the local file as it
 * was, while a successful one puts the new version in its place and keeps the former one as .old.
 */
#include "net/ftptransfer.h"

#include "fakeftpserver.h"
#include "support/testhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

using namespace tav;

namespace {

// A file that cannot be opened gives <mangler>, so a missing file does not compare equal to an
// empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mangler>");
}

// The ASSERT leaves only this helper: a failed open marks the test as failed, but the calling test
// goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Sorted by name, so the result can be compared with a literal list. Folders and hidden files are
// left out.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Keeps start and status calls in one list, so their order can be checked. Progress keeps only its
// latest count, where -1 means that no progress was reported.
struct Recorder final : FtpObserver
{
    QStringList events;
    qint64 lastDone = -1;
    void transferStarted(const QString& name) override { events << QStringLiteral("start ") + name; }
    void transferStatus(const QString& text) override { events << text; }
    void transferProgress(qint64 done, qint64) override { lastDone = done; }
};

// A server on loopback nobody listens on.
int closedPort()
{
    // The system picks a free port, and the probe's destructor closes it again on return, which
    // leaves a port number without a listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

class FtpLocal : public ::testing::Test
{
protected:
    test::TestHome home;
    QStringList lines;
    // The sink writes to this fixture's list, so the fixture must outlive the transfers that use
    // it. The tests create them as locals, which are gone before the fixture is.
    FtpTransfer::LogSink sink = [this](const QString& l) { lines << l; };
    QString local(const QString& name) const { return home.file(QStringLiteral("work/") + name); }
};

// The real server of the test run (scripts/services/ftp.sh). Each test works in its own remote folder.
class FtpServerTest : public FtpLocal
{
protected:
    FtpServer server;
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests can rely on the
        // server being filled in.
        const QByteArray url = qgetenv("TAV_TEST_FTP");
        if (url.isEmpty())
            GTEST_SKIP() << "TAV_TEST_FTP er ikke satt";
        const QUrl u(QString::fromUtf8(url));
        server.name = QStringLiteral("Test");
        server.host = u.host();
        server.port = u.port(21);
        server.user = u.userName();
        server.password = u.password();
        // Relative to the login folder: the test server does not confine the login to it.
        server.folder = u.path().mid(1) + QStringLiteral("t-") +
                        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                        u'-' + QString::number(QCoreApplication::applicationPid());
    }
};

} // namespace

TEST(FtpPaths, RemotePathHasExactlyOneSlashBetweenFolderAndFile)
{
    // An empty folder adds no slash, so the path stays relative to the login folder. Trailing
    // slashes shrink to one, and a folder of just "/" keeps it, so the path stays absolute.
    const struct
    {
        const char* folder;
        const char* file;
        const char* expected;
    } cases[] = {
        {"", "KVADRELO.INI", "KVADRELO.INI"},
        {"oppsett", "KVADRELO.INI", "oppsett/KVADRELO.INI"},
        {"oppsett/", "a.ini", "oppsett/a.ini"},
        {"oppsett//", "a.ini", "oppsett/a.ini"},
        {"/pub/kvadrelo", "a.ini", "/pub/kvadrelo/a.ini"},
        {"/", "a.ini", "/a.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FtpTransfer::remotePath(QString::fromUtf8(c.folder), QString::fromUtf8(c.file)),
                  QString::fromUtf8(c.expected))
            << c.folder;
    EXPECT_EQ(FtpTransfer::withExtension(QStringLiteral("/a/KVADRELO.INI"), QStringLiteral("tmp")),
              QStringLiteral("/a/KVADRELO.tmp"));
    // The dot in the folder a.b is not the start of an extension: only the file name counts, and a
    // name without a dot gets the new extension added at its end.
    EXPECT_EQ(FtpTransfer::withExtension(QStringLiteral("/a.b/README"), QStringLiteral("old")),
              QStringLiteral("/a.b/README.old"));
}

TEST_F(FtpLocal, SendWithoutReadableLocalFileFailsBeforeConnecting)
{
    // Nothing listens on this port, so a transfer that tried to connect first would give a connect
    // code instead of FtpLocalSizeUnknown.
    FtpTransfer t({QStringLiteral("x"),
                   QStringLiteral("127.0.0.1"),
                   {},
                   QStringLiteral("a"),
                   QStringLiteral("b"),
                   closedPort()},
                  nullptr, sink);
    EXPECT_EQ(t.sendFile(local(QStringLiteral("finnes-ikke.ini"))), FtpLocalSizeUnknown);
    EXPECT_EQ(lines.last(), QStringLiteral("FTP: Kan ikke finne filstørrelse, avbryter."));
    EXPECT_EQ(t.sendFile(home.file(QStringLiteral("work"))), FtpLocalSizeUnknown); // a folder has no size
}

TEST_F(FtpLocal, UnreachableServerGivesTheConnectCodes)
{
    // The file must exist, or the upload would stop at its size and never reach the connection.
    writeFile(local(QStringLiteral("a.ini")), "[STANDARD]\n");
    FtpTransfer t({QStringLiteral("x"),
                   QStringLiteral("127.0.0.1"),
                   {},
                   QStringLiteral("ola"),
                   QStringLiteral("pw"),
                   closedPort()},
                  nullptr, sink);
    EXPECT_EQ(t.sendFile(local(QStringLiteral("a.ini"))), FtpSendConnectFailed);
    // contains matches a whole line here, so the upload's message ends after "koble til", while
    // the download's message below also gives the host and the user.
    EXPECT_TRUE(lines.contains(QStringLiteral("FTP: Feil nr. 502, kunne ikke koble til")));
    lines.clear();
    EXPECT_EQ(t.fetchFile(local(QStringLiteral("a.ini"))), FtpFetchConnectFailed);
    EXPECT_TRUE(lines.contains(
        QStringLiteral("FTP: Feil nr. 501, kunne ikke koble til 127.0.0.1 med brukernavn ola")));
    EXPECT_EQ(readAll(local(QStringLiteral("a.ini"))), "[STANDARD]\n");
    // A fetch that never connected must not leave a .tmp or .old file either.
    EXPECT_EQ(filesIn(home.file(QStringLiteral("work"))), QStringList{QStringLiteral("a.ini")});
}

TEST_F(FtpLocal, ServerDyingMidDownloadLeavesTheLocalFileAlone)
{
    writeFile(local(QStringLiteral("a.ini")), "gammel");
    // Announces 100000 bytes and sends 1000, so 99000 are missing when the connection closes.
    // Declared before the transfer, it is destroyed after it, and its destructor waits for the
    // session to end.
    test::FakeFtpServer dying(100000, 1000);
    FtpTransfer t({QStringLiteral("x"), QStringLiteral("127.0.0.1"), QStringLiteral("/"),
                   QStringLiteral("ola"), QStringLiteral("pw"), dying.port()},
                  nullptr, sink);
    EXPECT_EQ(t.fetchFile(local(QStringLiteral("a.ini"))), FtpDownloadFailed);
    // The logged size shows that the session got past login and SIZE, so the failure below belongs
    // to the transfer itself.
    EXPECT_TRUE(lines.contains(QStringLiteral("FTP: filstørrelse 100000")));
    EXPECT_TRUE(lines.contains(QStringLiteral("FTP: Feil nr. 500, kan ikke laste ned filen ") +
                               local(QStringLiteral("a.ini")) +
                               QStringLiteral(". Sjekk at filen ikke er i bruk.")));
    EXPECT_EQ(readAll(local(QStringLiteral("a.ini"))), "gammel");
    EXPECT_EQ(filesIn(home.file(QStringLiteral("work"))), QStringList{QStringLiteral("a.ini")});
}

TEST_F(FtpLocal, ServerDyingMidUploadIsAFailedUpload)
{
    // 4 << 20 is 4194304 bytes, against the one read of at most 512 that the server does, so the
    // client is very likely still sending when the connection closes.
    writeFile(local(QStringLiteral("stor.bin")), QByteArray(4 << 20, 'z'));
    test::FakeFtpServer dying;
    FtpTransfer t({QStringLiteral("x"),
                   QStringLiteral("127.0.0.1"),
                   {},
                   QStringLiteral("ola"),
                   QStringLiteral("pw"),
                   dying.port()},
                  nullptr, sink);
    EXPECT_EQ(t.sendFile(local(QStringLiteral("stor.bin"))), FtpUploadFailed);
    EXPECT_TRUE(lines.contains(QStringLiteral("FTP: Feil nr. 506, kan ikke laste opp filen ") +
                               local(QStringLiteral("stor.bin"))));
}

TEST_F(FtpServerTest, SendThenFetchReplacesTheFileAndKeepsTheOldOne)
{
    // The upload is read from its own folder, so the work folder holds only what the download puts
    // there.
    const QString upFolder = home.file(QStringLiteral("opp"));
    QDir().mkpath(upFolder);
    writeFile(upFolder + QStringLiteral("/KVADRELO.INI"), "[STANDARD]\nversjon=2\n");
    Recorder watch;
    FtpTransfer up(server, &watch, sink);
    ASSERT_EQ(up.sendFile(upFolder + QStringLiteral("/KVADRELO.INI")), FtpOk)
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.first(), QStringLiteral("FTP: Starter ny sesjon for opplasting av ") + upFolder +
                                 QStringLiteral("/KVADRELO.INI"));
    EXPECT_EQ(lines.at(1), QStringLiteral("FTP: Kobler til ") + server.host + QStringLiteral(" som bruker ") +
                               server.user);
    EXPECT_EQ(lines.last(), QStringLiteral("FTP: Kobler fra."));
    // The observer gets the bare file name, while the log gives the full local path.
    EXPECT_EQ(watch.events,
              (QStringList{QStringLiteral("start KVADRELO.INI"), QStringLiteral("Laster opp data")}));

    const QString target = local(QStringLiteral("KVADRELO.INI"));
    // A different local version, so the fetch has something to keep as KVADRELO.old.
    writeFile(target, "[STANDARD]\nversjon=1\n");
    lines.clear();
    server.folder += u'/'; // a trailing slash on the folder changes nothing
    FtpTransfer down(server, &watch, sink);
    ASSERT_EQ(down.fetchFile(target), FtpOk) << lines.join(u'\n').toStdString();
    // The folder already ends in a slash here, so the name follows directly.
    const QString remote = server.folder + QStringLiteral("KVADRELO.INI");
    const QString work = home.file(QStringLiteral("work"));
    // The whole log is compared, so the order counts: the connection is closed before the local
    // files change places, and the old version is kept before the new one takes its name. The size
    // 21 is 10 for [STANDARD], 9 for versjon=2 and 2 line breaks.
    EXPECT_EQ(
        lines,
        (QStringList{
            QStringLiteral("FTP: Starter ny sesjon for nedlasting av KVADRELO.INI til ") + work,
            QStringLiteral("FTP: filstørrelse 21"),
            QStringLiteral("FTP: Tilkoblet, henter filen ") + remote,
            QStringLiteral("FTP: Kobler fra."),
            QStringLiteral("FTP: beholder forrige versjon som ") + work + QStringLiteral("/KVADRELO.old"),
            QStringLiteral("FTP: endret navn på ") + work + QStringLiteral("/KVADRELO.tmp til ") + target,
        }));
    EXPECT_EQ(readAll(target), "[STANDARD]\nversjon=2\n");
    EXPECT_EQ(readAll(work + QStringLiteral("/KVADRELO.old")), "[STANDARD]\nversjon=1\n");
    EXPECT_EQ(watch.lastDone, 21);

    // The next fetch drops the earlier old copy first.
    lines.clear();
    ASSERT_EQ(down.fetchFile(target), FtpOk);
    EXPECT_TRUE(lines.contains(QStringLiteral("FTP: slettet midlertidig fil: ") + work +
                               QStringLiteral("/KVADRELO.old")));
    // Both files now hold versjon=2: the target from the first fetch became the old copy, and the
    // copy with versjon=1 is gone.
    EXPECT_EQ(readAll(work + QStringLiteral("/KVADRELO.old")), "[STANDARD]\nversjon=2\n");
    EXPECT_EQ(filesIn(work), (QStringList{QStringLiteral("KVADRELO.INI"), QStringLiteral("KVADRELO.old")}));
}

// A crash can come at any moment of a fetch: the local file must never be away from its path, so no
// event of its folder may delete or move away its name while the new version takes its place.
TEST_F(FtpServerTest, AFetchNeverLeavesTheLocalPathEmpty)
{
    const QString upFolder = home.file(QStringLiteral("opp"));
    QDir().mkpath(upFolder);
    writeFile(upFolder + QStringLiteral("/KONFIG.INI"), "ny\n");
    FtpTransfer t(server, nullptr, sink);
    ASSERT_EQ(t.sendFile(upFolder + QStringLiteral("/KONFIG.INI")), FtpOk);
    const QString work = home.file(QStringLiteral("work"));
    const QString target = local(QStringLiteral("KONFIG.INI"));
    writeFile(target, "gammel\n");

    // Non-blocking, so the read loop below ends with -1 once the queue is empty instead of waiting
    // for more events.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The watch is added after the target is written, so that write gives no events. It is on the
    // folder because the test is about names; a watch on the file would follow the file itself
    // when another one takes over its name.
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(work).constData(),
                                  IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO),
              0);
    ASSERT_EQ(t.fetchFile(target), FtpOk) << lines.join(u'\n').toStdString();
    QStringList events;
    // The kernel writes records of varying length back to back, and they are read in place, so the
    // buffer needs the alignment of the struct.
    alignas(inotify_event) char buffer[65536];
    ssize_t n = 0;
    while ((n = ::read(watch, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            // len is 0 when the record carries no name, and the name field must not be read then.
            const QString name = QFile::decodeName(e->len ? e->name : "");
            // Only four kinds of event were asked for, so the last arm stands for IN_MOVED_TO.
            const char* what = (e->mask & IN_CREATE)       ? "ny "
                               : (e->mask & IN_DELETE)     ? "slettet "
                               : (e->mask & IN_MOVED_FROM) ? "flyttet fra "
                                                           : "flyttet til ";
            events << QString::fromLatin1(what) + name;
            // len counts the name with its padding, so this lands on the start of the next record.
            at += ssize_t(sizeof(inotify_event) + e->len);
        }
    }
    ::close(watch);
    // KONFIG.old must appear as a new name, not through a move: moving KONFIG.INI away would add
    // "flyttet fra KONFIG.INI" and leave the path empty for a moment. The rename of KONFIG.tmp
    // over KONFIG.INI replaces it in one step, so there is no "slettet" event.
    EXPECT_EQ(events, (QStringList{QStringLiteral("ny KONFIG.tmp"), QStringLiteral("ny KONFIG.old"),
                                   QStringLiteral("flyttet fra KONFIG.tmp"),
                                   QStringLiteral("flyttet til KONFIG.INI")}));
    EXPECT_EQ(readAll(target), "ny\n");
    EXPECT_EQ(readAll(work + QStringLiteral("/KONFIG.old")), "gammel\n");
}

TEST_F(FtpServerTest, MissingRemoteFileLeavesNoTmpOrOldFile)
{
    const QString target = local(QStringLiteral("OLA.INI"));
    writeFile(target, "lokal");
    FtpTransfer t(server, nullptr, sink);
    EXPECT_EQ(t.fetchFile(target), FtpRemoteFileMissing); // the folder is missing too

    // Sending another file creates the remote folder, so the second fetch can only fail on the
    // missing file.
    const QString other = home.file(QStringLiteral("annen.ini"));
    writeFile(other, "x");
    ASSERT_EQ(t.sendFile(other), FtpOk);
    lines.clear();
    EXPECT_EQ(t.fetchFile(target), FtpRemoteFileMissing); // the folder exists, the file does not
    // mid(1) skips the line that announces the session.
    EXPECT_EQ(lines.mid(1),
              (QStringList{QStringLiteral("FTP: finner ikke filen ") + server.folder +
                               QStringLiteral("/OLA.INI, avbryter forbindelse"),
                           QStringLiteral("FTP: ") + server.host + QStringLiteral(" frakoblet")}));
    EXPECT_EQ(readAll(target), "lokal");
    EXPECT_EQ(filesIn(home.file(QStringLiteral("work"))), QStringList{QStringLiteral("OLA.INI")});
}

TEST_F(FtpServerTest, EmptyRemoteFileDoesNotReplaceTheLocalOne)
{
    const QString empty = home.file(QStringLiteral("tom.ini"));
    writeFile(empty, QByteArray());
    FtpTransfer t(server, nullptr, sink);
    ASSERT_EQ(t.sendFile(empty), FtpOk);
    const QString target = local(QStringLiteral("tom.ini"));
    writeFile(target, "innhold");
    // The upload of 0 bytes above is accepted; it is the download that refuses them, with a code
    // of its own, so an empty file is told apart from a missing one.
    EXPECT_EQ(t.fetchFile(target), FtpEmptyDownload);
    EXPECT_EQ(readAll(target), "innhold");
    EXPECT_EQ(filesIn(home.file(QStringLiteral("work"))), QStringList{QStringLiteral("tom.ini")});
}

TEST_F(FtpServerTest, RefusedLoginGivesTheConnectCodes)
{
    server.user = QStringLiteral("ola");
    // Host and port stay those of the working server, so only the login can fail. The password is
    // in lower case so that the search at the end does not hit the "Feil nr." log lines.
    server.password = QStringLiteral("feil");
    const QString file = local(QStringLiteral("a.ini"));
    writeFile(file, "x");
    FtpTransfer t(server, nullptr, sink);
    EXPECT_EQ(t.sendFile(file), FtpSendConnectFailed);
    EXPECT_EQ(t.fetchFile(file), FtpFetchConnectFailed);
    EXPECT_TRUE(lines.contains(QStringLiteral("FTP: Feil nr. 501, kunne ikke koble til ") + server.host +
                               QStringLiteral(" med brukernavn ola")));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("feil"))); // the password is never logged
    EXPECT_EQ(readAll(file), "x");
}
