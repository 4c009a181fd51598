/*
 * Builds the HTML pages of the product catalogue as Latin-1 bytes and writes them to one folder. A
 * Page collects the bytes, htmlText escapes what comes from the table, and the name functions give
 * both the file names and the links, so the two agree. The small pages are built whole and written
 * in one go, while the list page is streamed row by row through an ExportFile. The index writes
 * its frame pages first, then the register catalogue, which writes the list page and then a page
 * per product; the first failure or cancel ends the chain.
 */
#include "htmlcatalogue.h"

#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "productwalk.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace tav::goods {

namespace {

using table::Table;

// One page in the making.
class Page
{
public:
    void line(const QByteArray& bytes) { m_bytes += bytes + '\n'; }
    void raw(const QByteArray& bytes) { m_bytes += bytes; }
    // Leaves the page empty, so the same Page can be filled again for the next row or file.
    QByteArray take() { return std::exchange(m_bytes, QByteArray()); }

    void head(const QString& title)
    {
        line(R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2//EN"><HTML><HEAD>)");
        // The charset must match htmlText, which writes characters below 0x100 as one byte.
        // Changing one without the other would garble letters such as "ø" (0xF8).
        line(R"(<META HTTP-EQUIV="CONTENT-TYPE" CONTENT="text/html; charset=iso-8859-1">)");
        line("<TITLE>" + htmlText(title) + "</TITLE>");
        line(R"(<META NAME="GENERATOR" CONTENT="Tavlorinken">)");
        line("</HEAD><BODY>");
    }
    // Closes a paragraph, cell, row and table as well as the body; productPage relies on this and
    // leaves its last cell open for the note.
    void end() { line("</P></TD></TR></TABLE><P><BR><BR></P></BODY></HTML>"); }

private:
    QByteArray m_bytes;
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    return writeSmallFile(path, bytes);
}

QString inFolder(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

QByteArray text(const Table& t, const QString& field)
{
    return htmlText(t.field(field).asString());
}

QByteArray productPage(const Table& t)
{
    const QString number = t.field(u"Varenr"_s).asString();
    const QByteArray varenr = htmlText(number);
    Page p;
    p.head(number);
    p.line(R"(<TABLE WIDTH=100% BORDER=0 CELLPADDING=0 CELLSPACING=0 STYLE="page-break-before: always">)");
    p.line("<COL WIDTH=128*><COL WIDTH=128*><TR VALIGN=TOP>");
    p.line(R"(<TD WIDTH=70% BGCOLOR="#99ccff">)");
    p.line(R"(<P><FONT FACE="Arial, sans-serif"><FONT SIZE=4>)");
    p.line(R"(<SPAN STYLE="font-weight: medium">)" + varenr + "</SPAN><B>");
    p.line(text(t, u"Tekst"_s) + "</B></FONT></FONT></P></TD>");
    p.line(R"(<TD WIDTH=30% BGCOLOR="#99ccff">)");
    p.line(R"(<P ALIGN=RIGHT><FONT FACE="Arial, sans-serif"><FONT SIZE=4>)");
    p.line("<B>kr " + text(t, u"Utpris"_s) + "</B></FONT></FONT></P>");
    p.line("</TD></TR></TABLE><P><BR><BR></P>");
    p.line("<TABLE WIDTH=100% BORDER=0 CELLPADDING=0 CELLSPACING=0> ");
    p.line("<TR> <TD WIDTH=48% VALIGN=TOP> ");
    // The picture is expected beside the page under the product's own file stem. It is only linked
    // to here, not written or looked for.
    p.line(R"(<P ALIGN=CENTER> <IMG SRC=")" + linkTo(safeFileStem(number) + u".jpg"_s) +
           R"(" NAME="Graphic1" )");
    p.line("ALIGN=BOTTOM WIDTH=100% BORDER=0> </P> </TD> ");
    p.line("<TD WIDTH=4%> </TD>");
    p.line("<TD WIDTH=48% VALIGN=TOP><P> ");
    p.raw(text(t, u"Notat"_s));
    p.end();
    return p.take();
}

void listRow(Page& p, const Table& t, bool odd)
{
    // The row colour alternates with the caller's flag: white for odd, grey for even. The link
    // target "detalj" must match the frame of that name in index.html, so that a click on a
    // product leaves the list standing.
    const QByteArray colour = odd ? "#FFFFFF" : "#E6E6E6";
    const QString number = t.field(u"Varenr"_s).asString();
    p.line("<tr>");
    p.line(R"(<th valign="bottom" width="15%" bgcolor=")" + colour + R"(">)");
    p.line(R"(<p align="left"><a href=")" + linkTo(productPageName(number)) +
           R"(" target="detalj"><font color="#000000">)" + htmlText(number) + "</font></p></th>");
    p.line(R"(<th valign="top" width="70%" bgcolor=")" + colour + R"(">)");
    p.line(R"(<p align="left"><font color="#000000">)" + text(t, u"Tekst"_s) + "</font></p></th>");
    p.line(R"(<th valign="bottom" width="15%" bgcolor=")" + colour + R"(">)");
    p.line(R"(<p align="right"><font color="#000000">)" + text(t, u"Utpris"_s) + "</font></p></th>");
    p.line("</tr>");
}

} // namespace

QByteArray htmlText(const QString& s)
{
    QByteArray out;
    out.reserve(s.size());
    for (auto it = s.begin(); it != s.end(); ++it) {
        char32_t c = it->unicode();
        // A surrogate pair is joined to one code point, since a reference must name the whole
        // character: U+1F600 becomes "&#128512;" and not two references. The test against end()
        // comes first so the next unit is not read past the string.
        if (it->isHighSurrogate() && it + 1 != s.end() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Code points up to 0xFF have the same value in ISO-8859-1 and go out as one byte.
            // Higher ones become decimal references, for example the euro sign U+20AC as
            // "&#8364;".
            if (c < 0x100)
                out += char(c);
            else
                out += "&#" + QByteArray::number(uint(c)) + ';';
        }
    }
    return out;
}

QString productPageName(const QString& productNumber)
{
    return safeFileStem(productNumber) + u".htm"_s;
}

QString listPageName(const QString& registerName)
{
    return safeFileStem(registerName) + u".htm"_s;
}

bool writeProductPage(const Table& products, const QString& folder)
{
    // The page is made from the record the table stands on, without moving it, so the caller
    // chooses the product by position.
    if (!products.isOpen())
        return false;
    return writeFile(inFolder(folder, productPageName(products.field(u"Varenr"_s).asString())),
                     productPage(products));
}

bool writeListPage(Table& products, const QString& folder, const ExportProgress& progress)
{
    if (!products.isOpen())
        return false;
    ExportFile file(inFolder(folder, listPageName(products.databaseName())));
    if (!file.open())
        return false;
    // The page is only a buffer here: it is emptied into the file after the head and after each
    // row, so memory use does not grow with the number of products.
    Page p;
    p.head(u"Tavlorinken Vareliste"_s);
    p.line(R"(<table border="0" cellpadding="4" cellspacing="0" width="100%")");
    p.line(R"(style="page-break-before: always">)");
    file.write(p.take());
    bool odd = true;
    const bool walked = walkProducts(products, progress, [&](const Table& t) {
        listRow(p, t, odd);
        odd = !odd;
        file.write(p.take());
        // A failed write ends the walk at once instead of running through the rest of the
        // register.
        return !file.failed();
    });
    // The walk ends early on a cancel as well as on a failed write. The unfinished list is
    // dropped, and a list page from an earlier export stays as it was.
    if (!walked) {
        file.discard();
        return false;
    }
    p.end();
    file.write(p.take());
    return file.commit();
}

bool writeRegisterCatalogue(Table& products, const QString& folder, const ExportProgress& progress)
{
    // The list and the product pages are two separate walks, each given the same progress
    // function. A cancel in the second leaves the finished list page and the product pages written
    // so far in the folder.
    if (!writeListPage(products, folder, progress))
        return false;
    return walkProducts(products, progress, [&](const Table& t) {
        return writeFile(inFolder(folder, productPageName(t.field(u"Varenr"_s).asString())), productPage(t));
    });
}

bool writeCatalogueIndex(Table& products, const QStringList& registers, const QString& folder,
                         const ExportProgress& progress)
{
    Page p;
    p.head(u"Tavlorinken"_s);
    p.end();
    // Both content frames of index.html load this empty page until a link fills them.
    if (!writeFile(inFolder(folder, u"blank.htm"_s), p.take()))
        return false;

    p.line(R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2//EN"><HTML><HEAD>)");
    p.line(R"(<META HTTP-EQUIV="CONTENT-TYPE" CONTENT="text/html; charset=iso-8859-1">)");
    p.line("<TITLE>Tavlorinken</TITLE>");
    p.line(R"(<META NAME="GENERATOR" CONTENT="Tavlorinken">)");
    p.line("</HEAD>");
    p.line(R"(<frameset rows="20%,79%" frameborder="YES">)");
    p.line(R"(<frame src="logo.htm" name="logo" noresize>)");
    p.line(R"(<frameset cols="20%,79%" frameborder="YES">)");
    p.line(R"(<frame src="alias.htm" name="alias" noresize>)");
    p.line(R"(<frameset rows="50%,50%">)");
    // These frame names are the link targets: alias.htm opens a register in "liste", and the list
    // page opens a product in "detalj". Renaming a frame means changing the links too.
    p.line(R"(<frame src="blank.htm" name="liste">)");
    p.line(R"(<frame src="blank.htm" name="detalj">)");
    p.line("</frameset>");
    p.line("</frameset>");
    p.line("<noframes>");
    p.line("<body>");
    p.line("</body>");
    p.line("</noframes>");
    p.line("</frameset>");
    p.end();
    if (!writeFile(inFolder(folder, u"index.html"_s), p.take()))
        return false;

    p.head(u"Tavlorinken Databaser"_s);
    p.line(R"(<p><font size="4"><strong>Produkter:</strong></font></p>)");
    for (const QString& alias : registers) {
        if (alias.isEmpty())
            continue;
        // The link uses the same name function as writeListPage, so it finds the list if the alias
        // equals that register's databaseName().
        p.line(R"(<p><a href=")" + linkTo(listPageName(alias)) +
               R"(" target="liste"><font color="#004080" size="3">)");
        p.line("<strong>" + htmlText(alias) + R"(</strong></font></a><font color="#004080" size="3">)");
        p.line("<br></strong></font>");
    }
    p.end();
    if (!writeFile(inFolder(folder, u"alias.htm"_s), p.take()))
        return false;
    // The catalogue is written for the register in use only. Links to the other registers lead
    // somewhere once their catalogues have been made in the same folder.
    return writeRegisterCatalogue(products, folder, progress);
}

} // namespace tav::goods
