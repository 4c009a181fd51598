#pragma once

#include "commandline.h"

#include <QDate>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

namespace tav {

class IniFile;

// A window position record as kept in section "VINDU-" + name of the per-user file.
struct WindowRecord
{
    QRect geometry;  // the geometry to apply (screen rules already applied)
    QString diverse; // the window's own extra text, cut to the asked length
};

// The process-wide settings store: one INI file in memory with a current section, the per-user and
// per-database variants, the folder scheme and the identity helpers. Used from the UI thread only.
class Settings
{
public:
    static Settings& instance();

    // Start-up and shutdown of the store (once per process).
    void startUp(const CommandLine& commandLine, const QString& programPath);
    void shutDown();

    // Typed access in the current section of the loaded file.
    QString readString(const QString& key) const;               // missing: "", cut to 255
    int readInt(const QString& key) const;                      // missing or not a whole number: 0
    bool readBool(const QString& key) const;                    // missing: false
    double readFloat(const QString& key) const;                 // missing or not a number: 0.0
    void writeString(const QString& key, const QString& value); // value cut to 255
    void writeInt(const QString& key, int value);
    void writeBool(const QString& key, bool value);
    void writeFloat(const QString& key, double value);
    bool hasKey(const QString& key) const;
    // Whole values, for texts that a cut would spoil (a sealed password is longer than 255).
    QString readWholeString(const QString& key) const;
    void writeWholeString(const QString& key, const QString& value);

    void setSection(const QString& name); // remembers the previous current section
    void resetSection();                  // back to "STANDARD"
    QString section() const;
    QString previousSection() const;

    // File switching.
    void openUserFile();
    void closeUserFile();
    void switchToDatabaseFile(const QString& alias);
    bool flush(); // false when the file is read-only, unreadable at load, or cannot be written
    QString settingsFolder() const; // with trailing "/"
    QString settingsFilePath() const;
    QString userFilePath() const;

    // Window geometry (the widget helpers in appui apply these to a QWidget).
    WindowRecord restoreWindowRecord(const QString& name, const QRect& designed, const QSize& screen,
                                     int maxLength);
    void storeWindowRecord(const QString& name, const QRect& geometry, const QString& diverse);
    static QRect placement(int place, const QSize& screen); // quick placements 1..5

    // Folder scheme: every result ends with "/".
    QString appDataRoot() const; // the XDG data folder + "Kvadrelo/"
    QString folder(const QString& name);
    void setFolder(const QString& name, const QString& path);
    QString binFolder();
    QString logFolder();
    void createFolderTree();
    bool deleteFolderContents(const QString& path); // refuses folders outside appDataRoot()
    void deleteTemporaryFiles(bool includeSystemFolders);

    // Identity.
    QString userName();
    void setUserName(const QString& name);
    QString storedUserName() const;
    QString computerName() const;
    QString domain() const;
    QString ipAddress() const;
    QString systemVersion() const;

    bool verbose() const;
    void setVerbose(bool on);
    QString programPath() const;

    // Bookkeeping helpers.
    int lastAccountIn() const;
    QString lastAccountOut() const;
    void setLastAccountIn(int account);
    void setLastAccountOut(const QString& account);

    // Discard all state (tests start each case from a clean store).
    void reset();

private:
    friend class SectionScope;
    Settings();
    ~Settings();
    struct State;
    std::unique_ptr<State> d;
};

inline Settings& settings()
{
    return Settings::instance();
}

// The user name rule: the "--user" value, else the system's login name, upper-case and at most 63
// characters; "BRUKER" when both are empty.
QString chooseUserName(const QString& commandLineUser, const QString& systemUser);

// Plain helpers of the store.
QDate addDays(int days);
bool isLeapYear(int year);

} // namespace tav
