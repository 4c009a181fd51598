#include "printfont.h"

#include <QStringList>

#include <cmath>

namespace tav {

namespace {
const QString kArialBlack = QStringLiteral("Arial Black");
} // namespace

void installPrintFontSubstitutions()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Liberation is metric-compatible, so fixed-width columns and right-aligned texts keep their
    // places; fontconfig usually aliases these already, the substitutions make it independent of that.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    // No free font matches Arial Black; a bold wide sans comes closest on paper.
    QFont::insertSubstitutions(kArialBlack,
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

QFont printFont(const QString& face, int points, int dpi, bool bold, bool italic, bool underline,
                bool strikeOut)
{
    installPrintFontSubstitutions();
    QFont font(face.isEmpty() ? QStringLiteral("Arial") : face);
    font.setPixelSize(qMax(1, int(std::lround(points * double(dpi) / 72.0))));
    const bool heavy = face.compare(kArialBlack, Qt::CaseInsensitive) == 0;
    font.setWeight(heavy ? QFont::Black : (bold ? QFont::Bold : QFont::Normal));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    font.setKerning(false); // fixed-width lists must not move characters
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace tav
