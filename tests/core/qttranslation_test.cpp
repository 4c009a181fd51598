/*
 * Installs the translation and reads the texts back from real Qt widgets, a button box and the
 * context menu of a line edit.
 */
#include "core/qttranslation.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

// Qt's texts read Bokmål whatever the locale says: the test runs under an English default locale.
TEST(QtTranslation, StandardButtonsAndEditMenuReadBokmaal)
{
    // Set before the installation, so the Norwegian texts cannot come from the default locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(tav::installQtTranslation());

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No | QDialogButtonBox::Save | QDialogButtonBox::Close);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Avbryt"));
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text(), QStringLiteral("&Nei"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Lagre"));
    EXPECT_EQ(box.button(QDialogButtonBox::Close)->text(), QStringLiteral("Lukk"));

    QLineEdit edit;
    // The caller owns the menu that Qt creates here.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    // Qt puts the shortcut after a tab in the action text, so the part before the tab is the label
    // alone.
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            texts.append(a->text().section(u'\t', 0, 0));
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("&Angre"), QStringLiteral("&Gjør om"), QStringLiteral("Klipp &ut"),
                           QStringLiteral("&Kopier"), QStringLiteral("&Lim inn"), QStringLiteral("Slett"),
                           QStringLiteral("Merk alt")}));
    // The default locale is shared by the whole process, so it is put back for later tests.
    QLocale::setDefault(QLocale::system());
}
