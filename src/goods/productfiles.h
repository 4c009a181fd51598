#pragma once

#include <QUrl>

namespace tav::goods {

// What "Åpne tegningsfil" hands to the desktop: the stored drawing file (a relative name taken under the
// folder "DokumentBane") as a file URL, only when that file exists; otherwise the reason is shown
// ("Ingen tegningsfil er angitt", or the file that is missing) and the URL is empty.
QUrl drawingFileToOpen(const QString& stored);
// The same for "Åpne mappen til varen": only an existing folder ("Ingen mappe angitt!" when none is set).
QUrl productFolderToOpen(const QString& stored);

} // namespace tav::goods
