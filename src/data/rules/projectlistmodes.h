#pragma once

namespace tav {
class TDataFiler;
}

namespace tav::rules {

// List modes: switch the hours, goods and postings lists between project and equipment columns
// and set the booking contexts (the last-entry memory) that new records take as defaults.
void SetTimeListeProsjekt(TDataFiler& module);
void SetTimeListeUtstyr(TDataFiler& module);
void SetVareListeProsjekt(TDataFiler& module);
void SetVareListeUtstyr(TDataFiler& module);
void SetVareListeNormal(TDataFiler& module);
void SetPosteringListeProsjekt(TDataFiler& module);
void SetPosteringListeUtstyr(TDataFiler& module);

} // namespace tav::rules
