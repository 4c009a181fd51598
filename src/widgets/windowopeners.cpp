#include "windowopeners.h"

namespace tav {

WindowOpeners& windowOpeners()
{
    static WindowOpeners openers;
    return openers;
}

} // namespace tav
