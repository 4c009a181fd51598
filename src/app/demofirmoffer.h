#pragma once

namespace tav {

class TDataFiler;

// The demo firm for a newcomer: offered once on an empty embedded database, or filled at once with the
// command-line switch "--demofirma" (asked). A database that holds data is never touched. True when
// filled.
bool offerDemoFirm(TDataFiler& data, bool embeddedDatabase, bool asked);

} // namespace tav
