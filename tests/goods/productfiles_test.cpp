/*
 * Checks how a stored path becomes a URL for the desktop. It builds a small folder tree in a test
 * home and passes paths that fit and paths that do not: a good one gives a file URL without a
 * message, a refused one gives an empty URL and a message.
 */
#include "core/settings.h"
#include "goods/productfiles.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tav::test {
namespace {

TEST(ProductFiles, OnlyAnExistingFileOrFolderIsHandedToTheDesktop)
{
    TestHome home;
    ScriptedPrompter script;
    script.setFallback(0);
    settings().reset();
    const QString docs = home.file(u"dokumenter"_s);
    QDir().mkpath(docs + u"/tavle"_s);
    QFile drawing(docs + u"/tavle/A1.pdf"_s);
    ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
    drawing.close();
    settings().writeString(u"DokumentBane"_s, docs);

    // A relative path is looked up under DokumentBane, an absolute one is used as it stands.
    EXPECT_EQ(goods::drawingFileToOpen(u"tavle/A1.pdf"_s), QUrl::fromLocalFile(docs + u"/tavle/A1.pdf"_s));
    EXPECT_EQ(goods::drawingFileToOpen(docs + u"/tavle/A1.pdf"_s),
              QUrl::fromLocalFile(docs + u"/tavle/A1.pdf"_s));
    EXPECT_TRUE(script.asked().isEmpty());
    EXPECT_TRUE(goods::drawingFileToOpen(QString()).isEmpty());
    EXPECT_TRUE(goods::drawingFileToOpen(u"tavle/B2.pdf"_s).isEmpty());
    EXPECT_TRUE(goods::drawingFileToOpen(u"tavle"_s).isEmpty()); // a folder is no drawing
    ASSERT_EQ(script.asked().size(), 3);
    EXPECT_EQ(script.asked()[0].texts.value(0), u"Ingen tegningsfil er angitt"_s);

    EXPECT_EQ(goods::productFolderToOpen(docs + u"/tavle"_s), QUrl::fromLocalFile(docs + u"/tavle"_s));
    EXPECT_TRUE(goods::productFolderToOpen(u"\\"_s).isEmpty());
    EXPECT_TRUE(goods::productFolderToOpen(docs + u"/tavle/A1.pdf"_s).isEmpty());
    // Entries 0 to 2 are the drawing refusals, so 3 is the first folder refusal.
    EXPECT_EQ(script.asked()[3].texts.value(0), u"Ingen mappe angitt!"_s);
    settings().reset();
}

} // namespace
} // namespace tav::test
