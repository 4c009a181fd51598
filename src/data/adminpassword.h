#pragma once

#include <QString>

namespace tav {

// The admin password that unlocks the staff table. Only a salted one-way digest is stored, under
// "Admin_Passord"; a stored value in any other form counts as no password.
class AdminPassword
{
public:
    // The digest of password (libsodium's crypto_pwhash_str); empty when hashing fails.
    static QString digest(const QString& password);
    static bool isDigest(const QString& stored);
    static bool matches(const QString& stored, const QString& password);

    // True when a password is set (a digest is stored).
    static bool isSet();

    // Checks an entered password: with none set, a non-empty entry becomes the password and is
    // accepted; otherwise only the matching one is. An accepted entry is remembered for the run.
    static bool verify(const QString& entered);

    // The last accepted entry of this run (the dialog offers it again); empty at start.
    static QString remembered();
    static void forget(); // tests start from a clean run

    static constexpr const char* kKey = "Admin_Passord";
};

} // namespace tav
