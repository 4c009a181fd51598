/*
 * Reads a password from standard input, with echo off on a terminal; prompts go to standard error,
 * which keeps them out of redirected output.
 */
#include "passwordinput.h"

#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace tav::admin {

namespace {

std::string readLine(bool echo)
{
    termios old{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (terminal && !echo) {
        termios silent = old;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal && !echo) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
        // The Enter key was not echoed, so the line break is written here.
        std::cerr << '\n';
    }
    return line;
}

} // namespace

QString readPassword(const QString& prompt, bool confirm)
{
    const bool terminal = isatty(STDIN_FILENO);
    for (;;) {
        if (terminal)
            std::cerr << prompt.toStdString() << std::flush;
        const QString first = QString::fromStdString(readLine(false));
        // An empty entry, which end of input also gives, returns without confirmation, so closed
        // input cannot keep the loop going.
        if (!terminal || !confirm || first.isEmpty())
            return first;
        std::cerr << "Gjenta passordet: " << std::flush;
        if (QString::fromStdString(readLine(false)) == first)
            return first;
        std::cerr << "Passordene er ikke like; prøv igjen.\n";
    }
}

} // namespace tav::admin
