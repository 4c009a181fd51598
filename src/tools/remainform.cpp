/*
 * Runs the letter editor's window, from an empty or addressed letter to the saved, exported or
 * printed one. The text lives in the editor's document, and the document's modified flag decides
 * whether the user is asked before the letter is replaced or the window closes. The letter's path
 * is empty until it has been saved or opened, which also decides whether saving asks for a name.
 * Menu items call the window's public methods or the editor directly, while the toolbar changes
 * character formats through one shared merge step and follows the format at the cursor. File work,
 * letter heads and page painting are left to the tools functions.
 */
#include "remainform.h"

#include "core/applicationidentity.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/prompter.h"
#include "core/settings.h"
#include "letterfiles.h"
#include "letterprint.h"
#include "print/printdestination.h"
#include "print/standardsettings.h"
#include "widgets/dialogrunner.h"
#include "widgets/windowgeometry.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// The window's place is stored and restored under this one name, so both calls must use the same.
const QString kWindowName = u"REMAINFORM"_s;
const QString kCaption = u"Rich Editor"_s;
const QString kHtmlFilter = u"Brev (*.html *.htm);;Alle filer (*)"_s;

QString withSuffix(const QString& path, const QString& suffix)
{
    // A suffix the user typed is kept, even another one: "brev" becomes "brev.html", but
    // "brev.txt" stays as it is.
    return QFileInfo(path).suffix().isEmpty() ? path + suffix : path;
}

} // namespace

TReMainForm::TReMainForm(QWidget* parent) : QMainWindow(parent, Qt::Window)
{
    setObjectName(u"TReMainForm"_s);
    setWindowTitle(kCaption);
    // The editor is made first, because the menus, the toolbar, fitPage and showPath all use it.
    m_editor = new QTextEdit(this);
    m_editor->setObjectName(u"Editor"_s);
    m_editor->setAcceptRichText(true);
    m_editor->document()->setDefaultFont(QFont(u"Arial"_s, 11));
    m_editor->document()->setDocumentMargin(24);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar is shown even for a short letter, so its width, which fitPage reckons in,
    // does not come and go as the text grows.
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The sheet lies on a grey desk, as wide as the printed sheet's text column and its margins.
    auto* desk = new QWidget(this);
    desk->setObjectName(u"Skrivebord"_s);
    desk->setAutoFillBackground(true);
    QPalette grey = desk->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    desk->setPalette(grey);
    auto* row = new QHBoxLayout(desk);
    row->setContentsMargins(0, 8, 0, 0);
    row->addStretch();
    row->addWidget(m_editor);
    row->addStretch();
    setCentralWidget(desk);
    buildMenus();
    buildToolBar();
    statusBar();
    // The window's modified flag follows the document's, and Qt shows it at the "[*]" that
    // showPath puts in the title.
    connect(m_editor->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    resize(900, 700);
    fitPage();
    showPath();
    m_editor->document()->setModified(false); // the page set-up is no change of the letter
}

TReMainForm::~TReMainForm()
{
    // The child widgets are still alive here, since QWidget deletes them after this body has run.
    // A letter given up in leaveLetter has its modified flag cleared and so is not kept.
    if (!m_editor->document()->isModified() || m_editor->document()->isEmpty())
        return;
    // The time down to the second keeps letters from different sessions apart. The outcome goes to
    // the log and not to a dialog, as the window is already being taken down.
    const QString path = tools::letterFolder() + u"Ulagret brev "_s +
                         QDateTime::currentDateTime().toString(u"yyyy-MM-dd HHmmss"_s) + u".html"_s;
    QString error;
    if (tools::saveLetterHtml(*m_editor->document(), path, &error))
        log(u"BREV: ulagret brev lagret som "_s + path);
    else
        log(u"FEIL: ulagret brev kunne ikke lagres: "_s + error);
}

void TReMainForm::buildMenus()
{
    // The slot is a template parameter, so an item can take a lambda as well as a member function.
    // The object name is fixed apart from the shown text, and an item without keys gets an empty
    // shortcut.
    const auto item = [this](QMenu* menu, const QString& text, const QString& name, auto slot,
                             const QKeySequence& keys = {}) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* fil = menuBar()->addMenu(u"&Fil"_s);
    item(
        fil, u"&Nytt brev"_s, u"NyttBrev"_s, [this] { newLetter(tools::LetterRecipient()); },
        QKeySequence::New);
    item(fil, u"&Åpne ..."_s, u"Aapne"_s, &TReMainForm::openLetter, QKeySequence::Open);
    item(fil, u"&Lagre"_s, u"Lagre"_s, &TReMainForm::saveLetter, QKeySequence::Save);
    item(fil, u"Lagre &som ..."_s, u"LagreSom"_s, &TReMainForm::saveLetterAs);
    item(fil, u"&Eksporter til tekstbehandler (ODF) ..."_s, u"EksporterOdf"_s, &TReMainForm::exportOdf);
    fil->addSeparator();
    item(fil, u"Skriv &ut ..."_s, u"SkrivUt"_s, &TReMainForm::printLetter, QKeySequence::Print);
    item(fil, u"Lagre som &PDF ..."_s, u"LagrePdf"_s, &TReMainForm::exportPdf);
    fil->addSeparator();
    // Closing from the menu passes through closeEvent, so unsaved changes are asked about there
    // too.
    item(fil, u"&Lukk"_s, u"Lukk"_s, &QWidget::close);

    QMenu* rediger = menuBar()->addMenu(u"&Rediger"_s);
    item(
        rediger, u"&Angre"_s, u"Angre"_s, [this] { m_editor->undo(); }, QKeySequence::Undo);
    item(
        rediger, u"&Gjør om"_s, u"GjorOm"_s, [this] { m_editor->redo(); }, QKeySequence::Redo);
    rediger->addSeparator();
    item(
        rediger, u"Klipp &ut"_s, u"KlippUt"_s, [this] { m_editor->cut(); }, QKeySequence::Cut);
    item(
        rediger, u"&Kopier"_s, u"Kopier"_s, [this] { m_editor->copy(); }, QKeySequence::Copy);
    item(
        rediger, u"&Lim inn"_s, u"LimInn"_s, [this] { m_editor->paste(); }, QKeySequence::Paste);
    item(
        rediger, u"&Merk alt"_s, u"MerkAlt"_s, [this] { m_editor->selectAll(); }, QKeySequence::SelectAll);

    QMenu* hjelp = menuBar()->addMenu(u"&Hjelp"_s);
    item(hjelp, u"&Om Rich Editor"_s, u"OmRichEditor"_s, &TReMainForm::showAbout);
}

void TReMainForm::buildToolBar()
{
    QToolBar* bar = addToolBar(u"Format"_s);
    bar->setObjectName(u"FormatBar"_s);
    bar->setMovable(false);
    m_family = new QFontComboBox(bar);
    m_family->setObjectName(u"Skrift"_s);
    m_family->setCurrentFont(QFont(u"Arial"_s));
    bar->addWidget(m_family);
    m_size = new QComboBox(bar);
    m_size->setObjectName(u"Storrelse"_s);
    m_size->setEditable(true);
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36})
        m_size->addItem(QString::number(points));
    m_size->setCurrentText(u"11"_s);
    bar->addWidget(m_size);
    // currentFontChanged is also emitted when code sets the font, which is why the handler that
    // follows the cursor has to block this box's signals.
    connect(m_family, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        QTextCharFormat f;
        f.setFontFamilies({font.family()});
        mergeFormat(f);
    });
    // textActivated comes from the user's choice or Enter, not from setCurrentText. The box is
    // editable, so a text that is no number becomes 0 and is ignored.
    connect(m_size, &QComboBox::textActivated, this, [this](const QString& text) {
        const double points = text.toDouble();
        if (points <= 0)
            return;
        QTextCharFormat f;
        f.setFontPointSize(points);
        mergeFormat(f);
    });
    bar->addSeparator();

    const auto toggle = [this, bar](const QString& text, const QString& tip, const QKeySequence& keys,
                                    auto apply) {
        QAction* a = bar->addAction(text);
        a->setToolTip(tip);
        a->setShortcut(keys);
        a->setCheckable(true);
        // triggered is emitted when the user acts but not by setChecked, so showing the format at
        // the cursor does not write it back into the letter.
        connect(a, &QAction::triggered, this, apply);
        return a;
    };
    QAction* bold = toggle(u"F"_s, u"Fet (Ctrl+B)"_s, QKeySequence::Bold, [this](bool on) {
        QTextCharFormat f;
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        mergeFormat(f);
    });
    QAction* italic = toggle(u"K"_s, u"Kursiv (Ctrl+I)"_s, QKeySequence::Italic, [this](bool on) {
        QTextCharFormat f;
        f.setFontItalic(on);
        mergeFormat(f);
    });
    QAction* underline = toggle(u"U"_s, u"Understreket (Ctrl+U)"_s, QKeySequence::Underline, [this](bool on) {
        QTextCharFormat f;
        f.setFontUnderline(on);
        mergeFormat(f);
    });
    // Each button wears the style it sets: F bold, K italic and U underlined.
    for (auto [action, style] : {std::pair{bold, 0}, std::pair{italic, 1}, std::pair{underline, 2}}) {
        QFont font = action->font();
        font.setBold(style == 0);
        font.setItalic(style == 1);
        font.setUnderline(style == 2);
        action->setFont(font);
    }
    bar->addSeparator();
    const auto align = [this, bar](const QString& text, const QString& tip, Qt::Alignment a) {
        connect(bar->addAction(text), &QAction::triggered, this, [this, a] { m_editor->setAlignment(a); });
        // The action just added is the last one on the bar, so the tip must be set before anything
        // else is added.
        bar->actions().last()->setToolTip(tip);
    };
    // AlignAbsolute keeps left as left and right as right, even in a paragraph that runs from
    // right to left.
    align(u"Venstre"_s, u"Venstrejuster"_s, Qt::AlignLeft | Qt::AlignAbsolute);
    align(u"Midtstill"_s, u"Midtstill"_s, Qt::AlignHCenter);
    align(u"Høyre"_s, u"Høyrejuster"_s, Qt::AlignRight | Qt::AlignAbsolute);
    connect(bar->addAction(u"Punktliste"_s), &QAction::triggered, this, [this] {
        QTextCursor cursor = m_editor->textCursor();
        // A paragraph already in a list is left alone, so a second click neither nests the list
        // nor removes it.
        if (cursor.currentList())
            return;
        cursor.createList(QTextListFormat::ListDisc);
    });

    // Keeps the toolbar in step with the text as the cursor moves or the format changes.
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this,
            [this, bold, italic, underline](const QTextCharFormat& f) {
                bold->setChecked(f.fontWeight() >= QFont::Bold);
                italic->setChecked(f.fontItalic());
                underline->setChecked(f.fontUnderline());
                // Without the blockers, moving the cursor into text of another font would emit
                // currentFontChanged, and mergeFormat would then change the letter.
                const QSignalBlocker b1(m_family);
                const QSignalBlocker b2(m_size);
                if (!f.fontFamilies().toStringList().isEmpty())
                    m_family->setCurrentFont(QFont(f.fontFamilies().toStringList().first()));
                // The size is 0 when the format does not name one, as in text that uses the
                // document's default font. The box then keeps what it showed, and so does the
                // family box when no family is named.
                if (f.fontPointSize() > 0)
                    m_size->setCurrentText(QString::number(f.fontPointSize()));
            });
}

// Applies just the properties set in the format, so making a word bold keeps its font and size.
// Without a selection the word under the cursor is changed. That selection is made on a copy of
// the cursor, so the user does not see it or lose their place.
void TReMainForm::mergeFormat(const QTextCharFormat& format)
{
    QTextCursor cursor = m_editor->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // The editor's own current format is merged as well, so that text typed next gets the new
    // style even where there was no word to change.
    m_editor->mergeCurrentCharFormat(format);
    // Choosing a font or size moves the keyboard focus to the toolbar, and this gives it back to
    // the letter.
    m_editor->setFocus();
}

// The editor breaks lines at the width of the printed text column, so what is seen is what prints.
void TReMainForm::fitPage()
{
    // The wrap width includes the document margin on both sides, so the margin is added to leave
    // the full text column. A column of 640 pixels with a margin of 24 gives 640 + 2 * 24 = 688.
    // The widget is then made wider by its frame and the scroll bar, so neither covers the text.
    const int margin = int(m_editor->document()->documentMargin());
    const int width = tools::letterTextWidth(m_editor->logicalDpiX()) + 2 * margin;
    m_editor->setLineWrapMode(QTextEdit::FixedPixelWidth);
    m_editor->setLineWrapColumnOrWidth(width);
    m_editor->setFixedWidth(width + 2 * m_editor->frameWidth() +
                            m_editor->verticalScrollBar()->sizeHint().width());
}

void TReMainForm::showPath()
{
    // Qt replaces "[*]" with an asterisk while the window is marked modified and with nothing
    // otherwise. The title has the file name alone, the status bar the full path.
    setWindowTitle(kCaption + u" - "_s + (m_path.isEmpty() ? u"Nytt brev"_s : QFileInfo(m_path).fileName()) +
                   u"[*]"_s);
    statusBar()->showMessage(m_path);
}

// A letter with a file keeps that file's name: "tilbud.v2.html" with ".pdf" becomes
// "tilbud.v2.pdf", as only the last suffix is dropped. A new letter is named from the company and
// today's date. With an empty suffix the result serves as the title of a print job or PDF.
QString TReMainForm::suggestedName(const QString& suffix) const
{
    if (!m_path.isEmpty())
        return QFileInfo(m_path).completeBaseName() + suffix;
    return tools::suggestedLetterName(m_company, QDate::currentDate(), suffix);
}

// An empty result means that the user did not confirm, and the callers then stop without an error
// message.
QString TReMainForm::askPath(bool save, const QString& caption, const QString& start,
                             const QString& filter) const
{
    PromptRequest r;
    r.kind = save ? PromptKind::SaveFile : PromptKind::OpenFile;
    r.caption = caption;
    r.input = start;
    r.details.insert(u"filter"_s, filter);
    const PromptAnswer a = prompter().ask(r);
    return a.confirmed() ? a.input : QString();
}

// Must be called before the letter is replaced or the window closes; true means the caller may go
// on. When the user wants to save, the answer is that of saveLetter, so a cancelled file dialog or
// a failed write keeps the letter open.
bool TReMainForm::leaveLetter()
{
    if (!m_editor->document()->isModified())
        return true;
    if (askYesNo(u"Brevet er endret, vil du lagre endringene?"_s, kCaption))
        return saveLetter();
    m_editor->document()->setModified(false); // given up: not kept at the program's end either
    return true;
}

bool TReMainForm::newLetter(const tools::LetterRecipient& to)
{
    if (!leaveLetter())
        return false;
    // Without a path the next save asks for a name instead of overwriting the previous letter's
    // file. The company is kept for the name suggested then.
    m_path.clear();
    m_company = to.name;
    // The menu's new letter comes with an empty recipient and gets a blank sheet. One filled field
    // among name, postal address and street address is enough for a letter head.
    if (to.name.isEmpty() && to.postAddress.isEmpty() && to.streetAddress.isEmpty())
        m_editor->clear();
    else
        m_editor->setHtml(
            tools::letterHeadHtml(to, tools::FirmDetails::fromSettings(), QDate::currentDate()));
    m_editor->moveCursor(QTextCursor::End);
    // Filling in the head is no change by the user, so an untouched new letter can be left without
    // a question.
    m_editor->document()->setModified(false);
    fitPage();
    showPath();
    return true;
}

bool TReMainForm::openLetter()
{
    if (!leaveLetter())
        return false;
    const QString path = askPath(false, u"Åpne brev"_s, tools::letterFolder(), kHtmlFilter);
    if (path.isEmpty())
        return false;
    QString error;
    if (!tools::openLetterHtml(*m_editor->document(), path, &error)) {
        message(u"Brevet kan ikke åpnes"_s, error, QString(), MessageKind::Error);
        return false;
    }
    // The path changes after a successful read, so a failed opening does not point the next save
    // at a file that was not read. The company is cleared because names are now suggested from the
    // path.
    m_path = path;
    m_company.clear();
    showPath();
    return true;
}

// Shared by both ways of saving. The path and the modified flag change only once the file is
// written; after a failure the letter still counts as unsaved, and leaveLetter and the destructor
// treat it so.
bool TReMainForm::saveTo(const QString& path)
{
    QString error;
    if (!tools::saveLetterHtml(*m_editor->document(), path, &error)) {
        message(u"Brevet er ikke lagret"_s, error, QString(), MessageKind::Error);
        return false;
    }
    m_path = path;
    m_editor->document()->setModified(false);
    showPath();
    return true;
}

bool TReMainForm::saveLetter()
{
    return m_path.isEmpty() ? saveLetterAs() : saveTo(m_path);
}

bool TReMainForm::saveLetterAs()
{
    // A letter that has a file starts the dialog at that file, a new one in the letter folder
    // under a suggested name.
    const QString start = m_path.isEmpty() ? tools::letterFolder() + suggestedName(u".html"_s) : m_path;
    const QString path = askPath(true, u"Lagre brev"_s, start, kHtmlFilter);
    return !path.isEmpty() && saveTo(withSuffix(path, u".html"_s));
}

// An export is not a save: the path and the modified flag stay as they were, so closing still asks
// about unsaved changes.
bool TReMainForm::exportOdf()
{
    const QString path = askPath(true, u"Eksporter til tekstbehandler"_s,
                                 settings().folder(u"export"_s) + suggestedName(u".odt"_s),
                                 u"ODF-tekst (*.odt);;Alle filer (*)"_s);
    if (path.isEmpty())
        return false;
    QString error;
    if (!tools::exportLetterOdf(*m_editor->document(), withSuffix(path, u".odt"_s), &error)) {
        message(u"Brevet er ikke eksportert"_s, error, QString(), MessageKind::Error);
        return false;
    }
    return true;
}

bool TReMainForm::printLetter()
{
    PrintDestination& d = printDestination();
    // The letter printer of the settings, else the system's default.
    const int index = standardInt(u"Skriver_IndexBrev"_s);
    // A negative index gives an empty name, and so does an index past the end of the list, since
    // value() returns an empty string there.
    d.selectPrinter(index >= 0 ? d.printerNames().value(index) : QString());
    // This is the same setting that letterPageLayout reads, so the print dialog and the painted
    // sheets agree on the orientation.
    d.setLandscape(standardBool(u"Skriver_OrienteringBrev"_s));
    // A cancelled dialog returns false without a message; only a failed printout is reported.
    if (d.askUser(false) == PrintChoice::Cancelled)
        return false;
    // The painting uses the document as it stands in the editor, so unsaved changes are printed
    // too.
    const QTextDocument& letter = *m_editor->document();
    if (d.printPainted(suggestedName(QString()),
                       [&letter](QPagedPaintDevice& device) { return tools::paintLetter(letter, device); }))
        return true;
    message(u"Brevet er ikke skrevet ut"_s, u"Skriveren kan ikke ta imot utskriften."_s, QString(),
            MessageKind::Error);
    return false;
}

bool TReMainForm::exportPdf()
{
    const QString path =
        askPath(true, u"Lagre som PDF"_s, settings().folder(u"export\\pdf"_s) + suggestedName(u".pdf"_s),
                u"PDF-filer (*.pdf);;Alle filer (*)"_s);
    if (path.isEmpty())
        return false;
    QString error;
    // The title inside the PDF is the suggested name without a suffix and does not follow a name
    // the user types in the dialog.
    if (!tools::writeLetterPdf(*m_editor->document(), withSuffix(path, u".pdf"_s), suggestedName(QString()),
                               &error)) {
        message(u"PDF-filen er ikke skrevet"_s, error, QString(), MessageKind::Error);
        return false;
    }
    return true;
}

void TReMainForm::showAbout()
{
    TAboutRE about(this);
    runDialog(about);
}

void TReMainForm::showEvent(QShowEvent* event)
{
    // The stored place is restored at the first showing only, so a window that is hidden and shown
    // again stays where the user moved it.
    if (!m_placed) {
        m_placed = true;
        restoreWindow(this, kWindowName);
    }
    // The print margins, the orientation or the screen's resolution may have changed since the
    // last showing, so the column is measured again.
    fitPage();
    QMainWindow::showEvent(event);
}

void TReMainForm::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open when the user stays with the letter or the saving
    // fails. The window's place is stored only when it really closes.
    if (!leaveLetter()) {
        event->ignore();
        return;
    }
    storeWindow(this, kWindowName);
    event->accept();
}

// Builds the box from top to bottom: title, version line, description and the OK button, which the
// stretch holds at the lower edge.
TAboutRE::TAboutRE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TAboutRE"_s);
    setWindowTitle(u"Om Rich Editor"_s);
    auto* title = new QLabel(u"Rich Editor"_s, this);
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    auto* text =
        new QLabel(u"Brevskriving med firmaets brevhode.\nBrev lagres som HTML i dokumentmappen og kan "
                   u"eksporteres til tekstbehandler (ODF) og PDF."_s,
                   this);
    text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(new QLabel(versionLine(), this));
    layout->addWidget(text);
    layout->addStretch();
    layout->addWidget(buttons);
    resize(380, 200);
}

} // namespace tav
