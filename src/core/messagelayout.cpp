/*
 * Computes window and button positions from text widths by pure arithmetic.
 */
#include "messagelayout.h"

namespace tav {

MessageLayout messageLayout(MessageKind kind, const std::array<int, 3>& labelWidths)
{
    MessageLayout m;
    // The window grows only when a label leaves under 20 pixels spare: from 202, a label of 200
    // gives 230, and a following one of 205 changes nothing.
    for (int w : labelWidths)
        if (w > m.width - 20)
            m.width = w + 30;
    if (kind == MessageKind::Input) {
        // The third width is the preset input text; 200 against a window of 230 gives 280.
        if (labelWidths[2] > m.width - 60)
            m.width = labelWidths[2] + 80;
        m.inputTop = 50;
    }
    m.inputWidth = m.width - 21;
    return m;
}

int okButtonLeft(int windowWidth, int buttonWidth)
{
    return (windowWidth - buttonWidth) / 2;
}

int yesButtonLeft(int windowWidth, int buttonWidth)
{
    return windowWidth / 2 - 15 - buttonWidth;
}

int noButtonLeft(int windowWidth)
{
    return windowWidth / 2 + 15;
}

} // namespace tav
