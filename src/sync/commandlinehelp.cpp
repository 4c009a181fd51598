/*
 * Builds the Norwegian help page for the flyt32 command line as one HTML string; the text is
 * fixed, not derived from the code that reads the arguments, so a changed switch must be changed
 * here too.
 */
#include "commandlinehelp.h"

namespace tav::sync {

QString commandLineHelpPage()
{
    // The raw literal lets the quotes of the HTML attributes stand unescaped; it ends at the first
    // closing parenthesis followed by a double quote, so the page must not contain that pair.
    return QStringLiteral(R"(<!DOCTYPE html>
<html lang="no">
<head><meta charset="utf-8"><title>Flyt32 kommandolinje</title></head>
<body>
<h1>Flyt32 kommandolinje</h1>
<pre>flyt32 FraFilEllerMappe TilFileEllerMappe [-R] [-O] [-E type,type,type ...] [-I type,type,type] [-D] [-log logfilnavn] [-fake] [-C]  [-M]</pre>
<table>
<tr><td>-R</td><td>Ta med alle filer og mapper (de to navnene er mapper)</td></tr>
<tr><td>-O</td><td>Kopier bare fra den første til den andre</td></tr>
<tr><td>-E tekst,tekst</td><td>Ekskluder filnavn som inneholder en av tekstene</td></tr>
<tr><td>-I tekst,tekst</td><td>Inkluder kun filnavn som inneholder en av tekstene</td></tr>
<tr><td>-D</td><td>Samle alle filer i målmappen, uten undermapper</td></tr>
<tr><td>-log [logfilnavn]</td><td>Logg til fil</td></tr>
<tr><td>-fake</td><td>Test: kopierer ingen filer</td></tr>
<tr><td>-C</td><td>Lukk vinduet når synkroniseringen er ferdig</td></tr>
<tr><td>-M</td><td>Start minimert</td></tr>
</table>
<p>Uten argumenter brukes innstillingene fra vinduet «Innstillinger for synkronisering».</p>
<p>Avslutningskode: 0 ferdig, 1 avbrutt i innstillingene, 2 mappen finnes ikke, mappene ligger i hverandre eller en fil kunne ikke kopieres.</p>
</body>
</html>
)");
}

} // namespace tav::sync
