#pragma once

#include "messages.h"

#include <array>

namespace tav {

// The geometry rules of the message window, given the measured widths of its three label texts
// (measured with the window's own font).
struct MessageLayout
{
    int width = 202;
    int inputWidth = 181; // width - 21
    int inputTop = 24;    // 50 in kind Input
};
MessageLayout messageLayout(MessageKind kind, const std::array<int, 3>& labelWidths);

// Button left edges for a window width: "Ok" centred, "Ja" ending 15 pixels left of the centre,
// "Nei" starting 15 pixels right of it.
int okButtonLeft(int windowWidth, int buttonWidth);
int yesButtonLeft(int windowWidth, int buttonWidth);
int noButtonLeft(int windowWidth);

// The search box set-up.
inline constexpr int kSearchWindowWidth = 202;
inline constexpr int kSearchInputWidth = 177;
inline constexpr int kSearchInputTop = 24;

} // namespace tav
