/*
 * Checks how the program's arguments become a CommandLine and that the help text names the
 * switches as they are spelt. Each case pairs an argument list with an expected value built by
 * `expected`, and both sides go through `describe`, so they are compared as text and a failure
 * shows the differing field by name. The parser is given only the arguments, without the program
 * name.
 */
#include "core/commandline.h"

#include <gtest/gtest.h>

#include <functional>

using tav::CommandLine;
using tav::parseCommandLine;

namespace {

// Decoded as UTF-8, so a case may hold Norwegian letters.
QStringList args(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list.append(QString::fromUtf8(t));
    return list;
}

// The fields a case checks, written out so a failing case names what differs.
std::string describe(const CommandLine& c)
{
    QStringList servers;
    // The position is part of the text, so a server found at the wrong place fails the case even
    // when its name is right.
    for (const tav::ServerArgument& s : c.servers)
        servers.append(QString::number(s.position) + u'=' + s.name);
    return QStringLiteral("autologon=%1 loginUser=%2 servers=[%3] user=%4 ip=%5/%6 debug=%7 install=%8 "
                          "demo=%9 help=%10 version=%11 productRegister=%12")
        .arg(c.autologon)
        .arg(c.loginUser, servers.join(u','), c.user, c.ip)
        .arg(c.ipGiven)
        .arg(c.debug)
        .arg(c.install)
        .arg(c.demoFirm)
        .arg(c.help)
        .arg(c.version)
        .arg(c.productRegisterOnly)
        .toStdString();
}

// Starts from a default CommandLine and applies the setters in order. A case therefore names only
// the fields that change, and the comparison still demands defaults in the others.
CommandLine expected(std::initializer_list<std::function<void(CommandLine&)>> setters)
{
    CommandLine c;
    for (const auto& set : setters)
        set(c);
    return c;
}

} // namespace

TEST(CommandLine, EachFormParsesToItsValue)
{
    const struct
    {
        QStringList arguments;
        CommandLine result;
    } cases[] = {
        {{}, {}},
        {args({"-autologon"}), expected({[](CommandLine& c) { c.autologon = true; }})},
        // Only as the first argument.
        {args({"--debug", "-autologon"}), expected({[](CommandLine& c) { c.debug = true; }})},
        {args({"-bruker:kari"}), expected({[](CommandLine& c) { c.loginUser = QStringLiteral("kari"); }})},
        // The last one with a name counts; an empty one changes nothing.
        {args({"-bruker:kari", "-bruker:ola", "-bruker:"}),
         expected({[](CommandLine& c) { c.loginUser = QStringLiteral("ola"); }})},
        {args({"-autologon", "srv@10.0.0.1", "--debug", "db@host"}), expected({[](CommandLine& c) {
             c.autologon = true;
             c.debug = true;
             c.servers = {{2, QStringLiteral("srv@10.0.0.1")}, {4, QStringLiteral("db@host")}};
         }})},
        {args({"--user", "ola"}), expected({[](CommandLine& c) { c.user = QStringLiteral("ola"); }})},
        // The value is the next argument, whatever it looks like.
        {args({"--user", "--debug"}), expected({[](CommandLine& c) { c.user = QStringLiteral("--debug"); }})},
        {args({"--user", QByteArray(70, 'a').constData()}),
         expected({[](CommandLine& c) { c.user = QString(63, u'a'); }})},
        {args({"-ip", "192.168.100.200999"}), expected({[](CommandLine& c) {
             // Cut to 15 characters, the longest a dotted IPv4 address can be, which drops the
             // trailing 999. The user name in the case above is likewise cut, from 70 characters
             // to 63.
             c.ip = QStringLiteral("192.168.100.200");
             c.ipGiven = true;
         }})},
        {args({"-install"}), expected({[](CommandLine& c) { c.install = true; }})},
        {args({"--demofirma"}), expected({[](CommandLine& c) { c.demoFirm = true; }})},
        // Unknown arguments and a switch without its value are ignored, and do not stop the rest.
        {args({"--unknown", "x", "-zz", "--debug", "--demofirma", "--user"}), expected({[](CommandLine& c) {
             // "x" is skipped along with the unknown switch before it, and --user at the end has
             // no value to take, so the user stays empty.
             c.debug = true;
             c.demoFirm = true;
         }})},
        {args({"--debug", "--demofirma", "-ip"}), expected({[](CommandLine& c) {
             // Without an address after it, -ip leaves ipGiven false as well as the address empty.
             c.debug = true;
             c.demoFirm = true;
         }})},
        {args({"--help"}), expected({[](CommandLine& c) { c.help = true; }})},
        {args({"-h"}), expected({[](CommandLine& c) { c.help = true; }})},
        {args({"--version"}), expected({[](CommandLine& c) { c.version = true; }})},
        // Compared exactly: other cases are unknown arguments.
        {args({"--DEBUG", "-Install", "-AUTOLOGON", "-Vareregister", "--vareregister"}), {}},
        {args({"--debug", "-vareregister"}), expected({[](CommandLine& c) {
             // This switch works in second place too, unlike -autologon. The case above shows that
             // neither a capital letter nor a second dash is accepted for it.
             c.debug = true;
             c.productRegisterOnly = true;
         }})},
    };
    // The arguments are added to the message because the cases have no names of their own.
    for (const auto& c : cases)
        EXPECT_EQ(describe(parseCommandLine(c.arguments)), describe(c.result))
            << c.arguments.join(u' ').toStdString();
}

TEST(CommandLine, ServerIsTheLastArgumentHoldingAnAt)
{
    EXPECT_TRUE(parseCommandLine({}).server().isEmpty());
    // Both arguments hold an at sign and a switch stands between them; the later one wins.
    EXPECT_EQ(parseCommandLine(args({"a@x", "--debug", "b@y"})).server(), QStringLiteral("b@y"));
}

TEST(CommandLine, HelpNamesEverySwitchAsSpelt)
{
    const QString help = tav::commandLineHelpText();
    // The value names are part of the search, so the help must show what follows a switch as well.
    for (const char* spelling : {"--help", "--version", "--user NAVN", "-ip ADRESSE", "--debug", "-install",
                                 "--demofirma", "-autologon", "-bruker:NAVN", "-vareregister", "NAVN@SERVER"})
        EXPECT_TRUE(help.contains(QLatin1String(spelling))) << spelling;
    // The search above also finds "-ip" inside "--ip", so a help text with one dash too many would
    // pass it. These two checks rule that out.
    EXPECT_FALSE(help.contains(QLatin1String("--ip")));
    EXPECT_FALSE(help.contains(QLatin1String("--install")));
}
