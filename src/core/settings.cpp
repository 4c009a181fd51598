/*
 * Keeps one INI file in memory and reads or writes its values in a remembered current section.
 * startUp() must run first: it picks the settings folder and loads the main file, and the paths of
 * the user and database files build on that folder. While a user file is open, active() sends
 * reads, writes and flush() to it, and the main file waits in memory. The typed writers change
 * memory only; flush(), or a method that calls it, puts the changes on disk. Folder paths live in
 * the same store under "FOLDERS", so they too follow the active file.
 */
#include "settings.h"

#include "inifile.h"
#include "log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tav {

namespace {
const QString kStandard = QStringLiteral("STANDARD");
const QString kFolders = QStringLiteral("FOLDERS");
const QString kMainFileName = QStringLiteral("KVADRELO.INI");

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// True when path lies strictly below root (both compared as cleaned absolute paths).
bool isBelow(const QString& path, const QString& root)
{
    // Cleaning resolves ".." but not links. The added "/" keeps a sibling out: "/x/Kvadrelo2" does
    // not count as below "/x/Kvadrelo", and neither does the root itself.
    const QString p = QDir::cleanPath(QDir(path).absolutePath());
    const QString r = QDir::cleanPath(QDir(root).absolutePath());
    return p.startsWith(r + QLatin1Char('/'));
}

// A user or alias name becomes a file name beside the settings file and never a path elsewhere.
QString safeFileName(QString name)
{
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    name.replace(QChar(0), QLatin1Char('_'));
    // The separators are gone by now, so only an empty name and the two directory names are left
    // to replace; "A/B" has become "A_B".
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    return name;
}

// The owner's write bit plays the part of the read-only attribute (checked by bits, not by access(),
// so it also holds for root).
bool readOnlyOnDisk(const QString& path)
{
    // A file that does not exist yet counts as writable, so that the first save can create it.
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

// Asks the account database for the effective user first and falls back to the environment. The
// result may be empty, which chooseUserName() turns into "BRUKER".
QString systemUserName()
{
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString firstIpv4Address()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        if (!(iface.flags() & QNetworkInterface::IsUp) || (iface.flags() & QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = iface.addressEntries();
        for (const QNetworkAddressEntry& e : entries)
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.ip().isLoopback())
                return e.ip().toString();
    }
    return QStringLiteral("0.0.0.0");
}

// A parent must stand before its children, because createFolderTree() makes one level at a time
// with mkdir(): "export", then "export\\html", then "export\\html\\varer". The backslash form is
// also the start of the settings key; only the path on disk gets "/".
const char* const kTreeFolders[] = {"archive",
                                    "backup",
                                    "data",
                                    "data\\tessoril",
                                    "data\\pcalc",
                                    "data\\ff2",
                                    "data\\docs",
                                    "data\\tfm",
                                    "etc",
                                    "export",
                                    "export\\xml",
                                    "export\\pdf",
                                    "export\\csv",
                                    "export\\html",
                                    "export\\html\\varer",
                                    "import",
                                    "images",
                                    "spool",
                                    "tmp",
                                    "xml",
                                    "log",
                                    "maler",
                                    "maler\\docs",
                                    "maler\\ff2"};
} // namespace

// Everything the store remembers, gathered in one object so that reset() can replace it in one
// step.
struct Settings::State
{
    struct File
    {
        IniFile ini;
        QString path;
        bool readable = true; // false when the file existed but could not be read: never overwrite it

        void load(const QString& p)
        {
            path = p;
            readable = ini.load(p);
        }
    };
    File main;
    File user;
    bool userOpen = false;
    QString reportedFailure; // the file whose failed write is already in the log

    QString current = kStandard;
    QString previous = kStandard;
    QString settingsFolder;
    QString userName;
    QString commandLineUser;
    QString commandLineIp;
    // Tells an address given as empty from one not given at all; ipAddress() returns the given one
    // even when it is empty.
    bool ipGiven = false;
    bool verbose = false;
    QString programPath;

    // Decides which file each read, write and flush() works on, so the moment userOpen changes
    // matters to the steps around it.
    File& active() { return userOpen ? user : main; }
    const File& active() const { return userOpen ? user : main; }
};

// Switches the current section for one operation and restores both remembered names afterwards.
class SectionScope
{
public:
    SectionScope(Settings::State& d, const QString& section)
        : m_d(d), m_current(d.current), m_previous(d.previous)
    {
        // Set directly and not through setSection(), so the name is not cut to 63 characters and
        // the remembered previous section stays as it was.
        d.current = section;
    }
    ~SectionScope()
    {
        m_d.current = m_current;
        m_d.previous = m_previous;
    }

private:
    Settings::State& m_d;
    QString m_current;
    QString m_previous;
};

Settings::Settings() : d(std::make_unique<State>()) {}

// Defined here because unique_ptr needs the complete State to destroy it, and the header only
// declares that type. Nothing is saved on destruction: changes not flushed by then are lost.
Settings::~Settings() = default;

Settings& Settings::instance()
{
    static Settings s;
    return s;
}

// Drops unsaved changes without writing them. References from instance() stay valid, since only
// the inner State is replaced.
void Settings::reset()
{
    d = std::make_unique<State>();
}

// ---- typed access

QString Settings::readString(const QString& key) const
{
    return d->active().ini.value(d->current, key).left(255);
}

// Text that is not a whole number in the range of int gives 0: "12,5" and "3000000000" both do. A
// caller who must tell a stored 0 from a missing key has to ask hasKey().
int Settings::readInt(const QString& key) const
{
    bool ok = false;
    const int v = readString(key).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Goes by the number, so "1" and "2" are true, while a word such as "true" is not a number and
// reads as false.
bool Settings::readBool(const QString& key) const
{
    return readInt(key) != 0;
}

double Settings::readFloat(const QString& key) const
{
    // Files written under a Norwegian locale use a decimal comma.
    QString text = readString(key).trimmed();
    // "1,5" becomes "1.5". Text that already has a point keeps its commas, so "1.234,5" does not
    // parse and gives 0.0.
    if (!text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0.0;
}

void Settings::writeString(const QString& key, const QString& value)
{
    d->active().ini.setValue(d->current, key, value.left(255));
}

QString Settings::readWholeString(const QString& key) const
{
    return d->active().ini.value(d->current, key);
}

void Settings::writeWholeString(const QString& key, const QString& value)
{
    d->active().ini.setValue(d->current, key, value);
}

void Settings::writeInt(const QString& key, int value)
{
    writeString(key, QString::number(value));
}

void Settings::writeBool(const QString& key, bool value)
{
    writeString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void Settings::writeFloat(const QString& key, double value)
{
    // Fifteen significant digits keep 0.1 as "0.1" instead of showing its binary rounding. The
    // decimal sign written is a point in every locale, which readFloat() accepts.
    writeString(key, QString::number(value, 'g', 15));
}

bool Settings::hasKey(const QString& key) const
{
    return d->active().ini.contains(d->current, key);
}

// Only one earlier name is kept: after going from A to B to C, previousSection() gives B and A is
// forgotten.
void Settings::setSection(const QString& name)
{
    d->previous = d->current;
    d->current = name.left(63);
}

// Leaves the previous section alone, unlike setSection(), so previousSection() does not tell which
// section was left here.
void Settings::resetSection()
{
    d->current = kStandard;
}

QString Settings::section() const
{
    return d->current;
}

QString Settings::previousSection() const
{
    return d->previous;
}

// ---- files

bool Settings::flush()
{
    State::File& f = d->active();
    // No path means nothing has been loaded yet. A file that could not be read at load must not be
    // written either, since memory then lacks what it holds on disk.
    if (f.path.isEmpty() || !f.readable || readOnlyOnDisk(f.path))
        return false;
    if (f.ini.save(f.path))
        return true;
    // folder() flushes on each lookup, so a file that cannot be written would fill the log. The
    // failure is logged again only after another file has failed in between.
    if (d->reportedFailure != f.path) {
        d->reportedFailure = f.path;
        log(QStringLiteral("FEIL: kan ikke skrive innstillingsfilen ") + f.path);
    }
    return false;
}

void Settings::openUserFile()
{
    if (d->userOpen)
        closeUserFile();
    // Saves the main file, because userOpen is still false here. After the switch below, the same
    // call would go to the user file.
    flush();
    // The settings file stays in memory meanwhile, so changes that cannot be written (a read-only
    // file) are still there when the user file is closed again.
    d->user.load(userFilePath());
    d->userOpen = true;
}

void Settings::closeUserFile()
{
    if (!d->userOpen)
        return;
    // Must come before userOpen is cleared and the file object is replaced, or the user's changes
    // would be dropped and the main file written instead.
    flush();
    d->user = State::File{};
    d->userOpen = false;
}

void Settings::switchToDatabaseFile(const QString& alias)
{
    closeUserFile();
    // closeUserFile() has written the user file at most. The main file needs its own save before
    // load() puts the database's file in its place; from then on that file is the main one.
    flush();
    d->main.load(d->settingsFolder + safeFileName(alias) + QStringLiteral(".ini"));
}

QString Settings::settingsFolder() const
{
    return d->settingsFolder;
}

QString Settings::settingsFilePath() const
{
    return d->main.path;
}

QString Settings::userFilePath() const
{
    // userName() fills its cache on first use and so is not const, hence the cast. A login "kari"
    // gives "KARI.INI" in the settings folder.
    return d->settingsFolder + safeFileName(const_cast<Settings*>(this)->userName().toUpper()) +
           QStringLiteral(".INI");
}

// ---- window records

WindowRecord Settings::restoreWindowRecord(const QString& name, const QRect& designed, const QSize& screen,
                                           int maxLength)
{
    // The record lives in the per-user file, so that file is active for the whole read. One the
    // caller already had open is saved and reloaded here, and is closed on return.
    openUserFile();
    WindowRecord r;
    {
        SectionScope scope(*d, QStringLiteral("VINDU-") + name);
        QRect g = designed;
        int left = readInt(QStringLiteral("Left"));
        // Only a position beyond the screen edge is moved. With a screen 1920 wide, a stored left
        // of 2500 and a designed width of 800, the window goes to 1120. A missing key reads as 0,
        // so a window without a record starts in the upper left corner.
        if (screen.width() < left)
            left = screen.width() - g.width();
        g.moveLeft(left);
        int top = readInt(QStringLiteral("Top"));
        if (screen.height() < top)
            top = screen.height() - g.height();
        g.moveTop(top);
        // A missing or zero size keeps the designed one. Setting the size after the move leaves
        // the upper left corner where it is.
        if (const int h = readInt(QStringLiteral("Height")); h > 0)
            g.setHeight(h);
        if (const int w = readInt(QStringLiteral("Width")); w > 0)
            g.setWidth(w);
        r.geometry = g;
        // A negative maxLength means no cut beyond the 255 characters of readString().
        r.diverse = maxLength >= 0 ? readString(QStringLiteral("Diverse")).left(maxLength)
                                   : readString(QStringLiteral("Diverse"));
    }
    closeUserFile();
    return r;
}

void Settings::storeWindowRecord(const QString& name, const QRect& geometry, const QString& diverse)
{
    // Follows the same open and close as restoreWindowRecord(); the closing call is what writes
    // the record to disk.
    openUserFile();
    {
        SectionScope scope(*d, QStringLiteral("VINDU-") + name);
        writeInt(QStringLiteral("Left"), geometry.left());
        writeInt(QStringLiteral("Top"), geometry.top());
        writeInt(QStringLiteral("Height"), geometry.height());
        writeInt(QStringLiteral("Width"), geometry.width());
        writeString(QStringLiteral("Diverse"), diverse);
    }
    closeUserFile();
}

// Places 1 to 4 are the upper, lower, left and right half, and 5 is the middle ninth. On 1920 x
// 1080, place 2 is {0, 540, 1920, 514}: it ends at 1054 and leaves 26 pixels free at the bottom,
// as 3 and 4 also do. Other numbers give a null rectangle.
QRect Settings::placement(int place, const QSize& screen)
{
    const int w = screen.width();
    const int h = screen.height();
    switch (place) {
    case 1:
        return {0, 0, w, h / 2};
    case 2:
        return {0, h / 2, w, h / 2 - 26};
    case 3:
        return {0, 0, w / 2, h - 26};
    case 4:
        return {w / 2, 0, w / 2, h - 26};
    case 5:
        return {w / 3, h / 3, w / 3, h / 3};
    default:
        return {};
    }
}

// ---- folder scheme

QString Settings::appDataRoot() const
{
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
           QStringLiteral("Kvadrelo/");
}

// Looks up the stored path, falls back to the default under the root, creates the folder if
// allowed, and saves the path back. A lookup therefore changes the settings and writes the active
// file. An empty name gives the root and stores nothing.
QString Settings::folder(const QString& name)
{
    const QString root = appDataRoot();
    if (name.isEmpty())
        return root;
    QString path;
    {
        SectionScope scope(*d, kFolders);
        const QString key = name + QStringLiteral("_folder");
        path = d->active().ini.value(kFolders, key);
        // A Windows path from a copied settings file means nothing here: use the default.
        if (path.isEmpty() || !QDir::isAbsolutePath(path))
            path = root + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')) + QLatin1Char('/');
        // "bin" is where the program lies and is not created. Others are made only below the root,
        // so a stored path elsewhere is returned even when no such folder exists.
        if (name.compare(QLatin1String("bin"), Qt::CaseInsensitive) != 0 && !QFileInfo(path).isDir() &&
            isBelow(path, root) && QDir().mkpath(path))
            log(QStringLiteral("hs_reg.kvadrelopath(") + name + QStringLiteral("): Lager mappen ") + path);
        path = withSlash(path);
        d->active().ini.setValue(kFolders, key, path);
    }
    flush();
    return path;
}

// Changes memory only, in the file active at the moment; the caller flushes, or leaves it to the
// next folder() call.
void Settings::setFolder(const QString& name, const QString& path)
{
    d->active().ini.setValue(kFolders, name + QStringLiteral("_folder"), withSlash(path));
}

// Sets the key from the running program before reading it, so a "bin" path left from another
// installation is overwritten.
QString Settings::binFolder()
{
    setFolder(QStringLiteral("bin"), QFileInfo(programPath()).absolutePath());
    return folder(QStringLiteral("bin"));
}

QString Settings::logFolder()
{
    QString path = folder(QStringLiteral("log"));
    // Reached when a stored log path lies outside the root, where folder() creates nothing, or
    // when creating it failed. The default takes its place in the settings too.
    if (!QFileInfo(path).isDir()) {
        path = appDataRoot() + QStringLiteral("log/");
        setFolder(QStringLiteral("log"), path);
        QDir().mkpath(path);
    }
    return path;
}

void Settings::createFolderTree()
{
    const QString root = appDataRoot();
    // With the program in "/opt/k/bin/", "../doc" is cleaned to "/opt/k/doc", and setFolder() adds
    // the closing "/".
    setFolder(QStringLiteral("doc"), QDir::cleanPath(binFolder() + QStringLiteral("../doc")));
    QDir().mkpath(root);
    for (const char* entry : kTreeFolders) {
        const QString name = QString::fromLatin1(entry);
        const QString path =
            root + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')) + QLatin1Char('/');
        if (!QFileInfo(path).isDir()) {
            // mkdir() is called directly because its errno goes into the log line. It makes one
            // level only, so the root must exist first.
            if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
                log(QStringLiteral("Oppretter mappen ") + path);
            else
                log(QStringLiteral("FEIL: [mkdirsafe:") + QString::number(errno) +
                    QStringLiteral("] kan ikke opprette mappen ") + path);
        }
        // Registered even when the folder could not be made, and any earlier path for the same
        // name is replaced by the default.
        setFolder(name, path);
    }
    flush();
}

namespace {
// Empties dir depth first and leaves dir itself in place. It must end with "/", since names are
// added straight onto it. A failure is logged and the rest is still tried; the result is true only
// when everything went.
bool removeContents(const QString& dir, bool verbose)
{
    bool ok = true;
    // Hidden and System bring in dot files and broken links. Left out, they would stay behind and
    // make rmdir() fail on the folder above.
    const auto entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        // isDir() is also true for a link to a folder. Such a link is removed as a file further
        // down, so its target keeps its contents.
        if (e.isDir() && !e.isSymLink()) {
            const QString sub = dir + e.fileName() + QLatin1Char('/');
            // The call stands before "&& ok", so that an earlier failure does not skip the rest of
            // the tree.
            ok = removeContents(sub, verbose) && ok;
            if (verbose)
                log(QStringLiteral("Sletter mappen ") + sub);
            if (!QDir().rmdir(sub)) {
                log(QStringLiteral("FEIL: kan ikke slette mappen ") + sub);
                ok = false;
            }
            continue;
        }
        if (verbose)
            log(QStringLiteral("Sletter ") + dir + e.fileName());
        QFile file(e.filePath());
        // Changing permissions through a link would change its target, so links are left out.
        if (!e.isSymLink())
            file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
        if (!file.remove()) {
            log(QStringLiteral("FEIL: kan ikke slette filen ") + dir + e.fileName());
            ok = false;
        }
    }
    return ok;
}
} // namespace

bool Settings::deleteFolderContents(const QString& path)
{
    const QFileInfo info(path);
    // Very short paths are refused before anything else; "/home/" is six characters and stops
    // here.
    if (path.size() <= 6 || !info.isDir())
        return false;
    // Only folders inside the program's own tree are ever emptied; links are resolved first so a
    // link inside the tree cannot lead the deletion out of it.
    const QString canonical = info.canonicalFilePath();
    const QString root = QFileInfo(appDataRoot()).canonicalFilePath();
    // Without the test for an empty root, a missing root folder would leave just "/" to compare
    // with, which every absolute path matches. The added "/" also refuses the root itself.
    if (root.isEmpty() || !canonical.startsWith(root + QLatin1Char('/'))) {
        log(QStringLiteral("ADVARSEL: sletter ikke innholdet i ") + path +
            QStringLiteral(", mappen ligger utenfor programmets mapper"));
        return false;
    }
    return removeContents(withSlash(canonical), d->verbose);
}

void Settings::deleteTemporaryFiles(bool includeSystemFolders)
{
    // There is no system temp or spool folder of ours to empty here; only the program's own "tmp".
    Q_UNUSED(includeSystemFolders)
    log(QStringLiteral("Sletter midlertidige filer opprettet av Kvadrelo programmer"));
    const QString tmp = folder(QStringLiteral("tmp"));
    // The "tmp" path can be set in the settings file, so it must have "tmp" somewhere in it, in
    // either case, before its contents are deleted.
    if (tmp.size() > 3 && tmp.toUpper().contains(QLatin1String("TMP")))
        deleteFolderContents(tmp);
}

// ---- identity

QString chooseUserName(const QString& commandLineUser, const QString& systemUser)
{
    const QString name = !commandLineUser.isEmpty() ? commandLineUser : systemUser;
    return name.isEmpty() ? QStringLiteral("BRUKER") : name.left(63).toUpper();
}

QString Settings::userName()
{
    // Settled at the first call and then kept, so startUp() must have stored the command-line name
    // before anyone asks.
    if (d->userName.isEmpty())
        d->userName = chooseUserName(d->commandLineUser, systemUserName());
    return d->userName;
}

void Settings::setUserName(const QString& name)
{
    writeString(QStringLiteral("Brukernavn"), name.left(63));
    // The new name also changes userFilePath(), so the next openUserFile() opens another file. The
    // stored text keeps its case, the remembered one is upper-case.
    d->userName = name.left(63).toUpper();
}

QString Settings::storedUserName() const
{
    return readString(QStringLiteral("Brukernavn"));
}

QString Settings::computerName() const
{
    return QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0);
}

QString Settings::domain() const
{
    const QString domain = QHostInfo::localDomainName();
    // Takes what follows the first point in the host name when Qt knows no domain:
    // "pc1.kontor.lan" gives "kontor.lan", while computerName() gives "pc1".
    return domain.isEmpty() ? QSysInfo::machineHostName().section(QLatin1Char('.'), 1) : domain;
}

QString Settings::ipAddress() const
{
    if (d->ipGiven)
        return d->commandLineIp;
    if (domain().isEmpty())
        return QString();
    return firstIpv4Address();
}

// A kernel version "1.2.3-4" is shown as "Version: 1.2 Build: 3-4". value() gives an empty text
// for a missing part, so a shorter version is no problem.
QString Settings::systemVersion() const
{
    const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    return QSysInfo::prettyProductName() + QStringLiteral(" Version: ") + parts.value(0) + QLatin1Char('.') +
           parts.value(1) + QStringLiteral(" Build: ") + parts.mid(2).join(QLatin1Char('.'));
}

bool Settings::verbose() const
{
    return d->verbose;
}

void Settings::setVerbose(bool on)
{
    d->verbose = on;
}

QString Settings::programPath() const
{
    if (d->programPath.isEmpty() && QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return d->programPath;
}

// ---- bookkeeping

int Settings::lastAccountIn() const
{
    const QString text = readString(QStringLiteral("Konto_Sistekontoinn")).trimmed();
    return text.isEmpty() ? 0 : text.toInt();
}

QString Settings::lastAccountOut() const
{
    return readString(QStringLiteral("Konto_Sistekontout"));
}

void Settings::setLastAccountIn(int account)
{
    if (account != 0)
        writeInt(QStringLiteral("Konto_Sistekontoinn"), account);
}

void Settings::setLastAccountOut(const QString& account)
{
    // Text that is not a number counts as 0 and leaves the last account unchanged. The text itself
    // is stored, so "0150" keeps its leading zero.
    if (account.trimmed().toInt() != 0)
        writeString(QStringLiteral("Konto_Sistekontout"), account.trimmed());
}

// ---- start-up and shutdown

void Settings::startUp(const CommandLine& commandLine, const QString& programPath)
{
    d->programPath = programPath;
    d->commandLineIp = commandLine.ip;
    d->ipGiven = commandLine.ipGiven;
    d->commandLineUser = commandLine.user;
    const bool verboseByArgument = commandLine.debug || commandLine.install;
    d->verbose = verboseByArgument;

    const QString root = appDataRoot();
    QString folderPath = root + QStringLiteral("etc/");
    // A settings file in the working folder goes before the one under the root, and its folder
    // becomes the settings folder for user and database files as well.
    if (QFileInfo(QDir::current().filePath(kMainFileName)).isFile())
        folderPath = withSlash(QDir::current().absolutePath());
    if (!QFileInfo(folderPath).isDir()) {
        folderPath = root + QStringLiteral("etc/");
        QDir().mkpath(folderPath);
    }
    d->settingsFolder = folderPath;
    d->main.load(folderPath + kMainFileName);
    // The tree is made after loading, so its folder keys land in the file that is kept, and before
    // "etc" is registered, so a settings file in the working folder stays the registered one.
    if (commandLine.install || !QFileInfo(root + QStringLiteral("data")).isDir())
        createFolderTree();
    setFolder(QStringLiteral("etc"), folderPath);

    SectionScope scope(*d, kStandard);
    const bool logging = readBool(QStringLiteral("LogToFile"));
    // The log is set up before the steps below, which clear it or write to it.
    Log::instance().configure(logging, logFolder() + QFileInfo(this->programPath()).completeBaseName() +
                                           QStringLiteral(".log"));
    if (readBool(QStringLiteral("ClearLogFileOnStartup")))
        Log::instance().clear();
    if (readBool(QStringLiteral("DeleteTemporaryFiles")))
        deleteTemporaryFiles(readBool(QStringLiteral("DeleteSystemTemporaryFiles")));
    // The command line wins: --debug or --install style arguments keep verbose on whatever the
    // file says. Otherwise both "VerboseLogging" and "LogToFile" must be on.
    if (!verboseByArgument)
        d->verbose = readBool(QStringLiteral("VerboseLogging")) && logging;
    if (logging) {
        log(QStringLiteral("START: ") + this->programPath());
        log(QStringLiteral("INIFIL: ") + d->main.path);
        log(QStringLiteral("BRUKER: ") + userName());
        if (d->verbose)
            Log::instance().loginLine();
    }
}

void Settings::shutDown()
{
    // Saves the user file and makes the main file active again, so that the flush() below writes
    // the main one.
    closeUserFile();
    const QString file = d->main.path;
    const bool readOnly = !d->main.readable || readOnlyOnDisk(file);
    // flush() also returns false for a protected file. Testing that first keeps the crash line for
    // a save that was expected to work.
    if (!readOnly && !file.isEmpty() && !flush())
        log(QStringLiteral("INI-CRASH i HS_REG"));
    d->main.ini.clear();
    if (d->verbose) {
        log(readOnly ? QStringLiteral("ADVARSEL: ") + file +
                           QStringLiteral(" er skrivebeskyttet og vil ikke bli lagret.")
                     : QStringLiteral("Oppdaterer ") + file);
        const Log& l = Log::instance();
        log(QStringLiteral("AVSLUTTER PROGRAM. ") + QString::number(l.errorCount()) +
            QStringLiteral(" feilmeldinger og ") + QString::number(l.warningCount()) +
            QStringLiteral(" advarsler"));
    }
}

QDate addDays(int days)
{
    return QDate::currentDate().addDays(days);
}

bool isLeapYear(int year)
{
    // 2024 and 2000 are leap years, 1900 is not: a century year counts only when 400 divides it.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace tav
