/*
 * Lets the user edit the options of a run and keeps them in the settings store, which is how they
 * reach the progress window. LoadOpt and SaveOpt copy between the controls and a section:
 * kOptionSection holds the options in force, and a profile has its own copy under
 * kProfileSectionPrefix plus its name. Choosing a profile loads its section and saves it over the
 * one in force. Closing saves the controls unless m_leaving is set, so START closes first and then
 * lets the progress window read the stored values.
 */
#include "synkoption.h"

#include "commandlinehelp.h"
#include "core/appstate.h"
#include "core/messages.h"
#include "core/prompter.h"
#include "core/settings.h"
#include "desktop/desktoptools.h"
#include "syncform.h"
#include "syncsettingsrequest.h"
#include "widgets/windowopeners.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace tav::sync {

namespace {
const QString kWindowRecord = QStringLiteral("Flyt32opt");
constexpr int kMinWidth = 394;
constexpr int kMinHeight = 496;
// Positions 0 to 50; a profile further down the list is not written by SaveOpt.
constexpr int kProfilePositions = 51;
constexpr qsizetype kMaxSectionName = 63; // the settings store's limit

// Packs the position into one character counted from '0', so 0 gives "ProfilNavn_0", 17 gives
// "ProfilNavn_A" and 50 gives "ProfilNavn_b". LoadProfiles and SaveOpt share this mapping;
// changing it would lose names already stored.
QString profileKey(int position)
{
    return QStringLiteral("ProfilNavn_") + QChar(48 + position);
}

QCheckBox* box(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit* edit(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}
} // namespace

TSynkOption::TSynkOption(bool standalone, QWidget* parent) : QMainWindow(parent), m_standalone(standalone)
{
    setObjectName(QStringLiteral("TSynkOption"));
    setWindowTitle(QStringLiteral("Innstillinger for synkronisering"));
    if (m_standalone)
        appState().programPart = QStringLiteral("Flyt32"); // the program-part name of the system information
    auto* central = new QWidget(this);
    setCentralWidget(central);

    m_kilde = edit(QStringLiteral("KildeEdit"), central);
    m_maal = edit(QStringLiteral("MaalEdit"), central);
    auto* kildeKnapp = new QPushButton(QStringLiteral("..."), central);
    kildeKnapp->setObjectName(QStringLiteral("KildeKnapp"));
    auto* maalKnapp = new QPushButton(QStringLiteral("..."), central);
    maalKnapp->setObjectName(QStringLiteral("MaalKnapp"));
    m_rekursiv = box(QStringLiteral("Ta med alle filer og mapper"), QStringLiteral("RekursivBox"), central);
    m_rekursiv->setChecked(true);
    m_begge = box(QStringLiteral("Synkroniser begge veier"), QStringLiteral("BeggeVeierBox"), central);
    m_samling = box(QStringLiteral("Samle alle filer i målmappen"), QStringLiteral("SamlingBox"), central);
    m_samling->setToolTip(
        QStringLiteral("Samler alle filer i målmappen, oppretter ingen mapper under denne. Filer "
                       "med samme navn vil bli overskrevet."));
    m_test = box(QStringLiteral("Test ( kopierer ingen filer )"), QStringLiteral("TestBox"), central);
    m_stoppPc = box(QStringLiteral("Slå av PC etter fullføring"), QStringLiteral("StoppPCBox"), central);
    m_autoStart = box(QStringLiteral("Automatisk start"), QStringLiteral("AutoStartBox"), central);
    m_logg = box(QStringLiteral("Logg til fil"), QStringLiteral("LoggBox"), central);
    m_visStatus = box(QStringLiteral("Vis status"), QStringLiteral("VisStatusBox"), central);
    m_exclude = box(QStringLiteral("Ekskluder filnavn som inneholder (separer med komma):"),
                    QStringLiteral("ExcludeBox"), central);
    m_excludeText = edit(QStringLiteral("ExcludeEdit"), central);
    m_include =
        box(QStringLiteral("Inkluder kun filnavn som inneholder:"), QStringLiteral("IncludeBox"), central);
    m_includeText = edit(QStringLiteral("IncludeEdit"), central);
    m_brukProfil = box(QStringLiteral("Bruk profiler"), QStringLiteral("BrukProfilBox"), central);
    m_profiler = new QComboBox(central);
    m_profiler->setObjectName(QStringLiteral("ProfilListe"));
    m_profiler->setEditable(true);
    // Text typed into the list does not become an entry by itself; NyKnappClick adds entries after
    // checking the name.
    m_profiler->setInsertPolicy(QComboBox::NoInsert);
    m_ny = new QPushButton(QStringLiteral("Ny"), central);
    m_ny->setObjectName(QStringLiteral("NyKnapp"));
    auto* start = new QPushButton(QStringLiteral("START"), central);
    start->setObjectName(QStringLiteral("StartKnapp"));
    auto* avbryt = new QPushButton(QStringLiteral("&Avbryt"), central);
    avbryt->setObjectName(QStringLiteral("AvbrytKnapp"));

    auto* folders = new QGridLayout;
    folders->addWidget(new QLabel(QStringLiteral("Kilde:"), central), 0, 0);
    folders->addWidget(m_kilde, 0, 1);
    folders->addWidget(kildeKnapp, 0, 2);
    folders->addWidget(new QLabel(QStringLiteral("Mål:"), central), 1, 0);
    folders->addWidget(m_maal, 1, 1);
    folders->addWidget(maalKnapp, 1, 2);
    auto* profiles = new QHBoxLayout;
    profiles->addWidget(m_brukProfil);
    profiles->addWidget(m_profiler, 1);
    profiles->addWidget(m_ny);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(avbryt);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(profiles);
    layout->addLayout(folders);
    for (QWidget* w : std::initializer_list<QWidget*>{m_rekursiv, m_begge, m_samling, m_test, m_stoppPc,
                                                      m_autoStart, m_logg, m_visStatus, m_exclude,
                                                      m_excludeText, m_include, m_includeText})
        layout->addWidget(w);
    layout->addStretch();
    layout->addLayout(buttons);

    QMenu* fil = menuBar()->addMenu(QStringLiteral("&Fil"));
    fil->addAction(QStringLiteral("&Avslutt"), this, &TSynkOption::AvsluttClick);
    QMenu* hjelp = menuBar()->addMenu(QStringLiteral("Hjelp"));
    hjelp->addAction(QStringLiteral("Kommandolinje parametere"), this, &TSynkOption::openCommandLineHelp);
    hjelp->addAction(QStringLiteral("System informasjon"), this,
                     [this] { openWindow(windowOpeners().systemInformation, this); });
    hjelp->addAction(QStringLiteral("Oppdater direkte fra Internett"), this, [] { updateProgram(); });

    connect(kildeKnapp, &QPushButton::clicked, this, [this] { chooseFolder(m_kilde); });
    connect(maalKnapp, &QPushButton::clicked, this, [this] { chooseFolder(m_maal); });
    // clicked, not toggled: LoadOpt's setChecked must not call BrukProfilClick, which would read
    // the profile list again while a section is being loaded.
    connect(m_brukProfil, &QCheckBox::clicked, this, &TSynkOption::BrukProfilClick);
    connect(m_ny, &QPushButton::clicked, this, &TSynkOption::NyKnappClick);
    // activated comes from a choice by the user, so filling the list or setting its index in code
    // does not load a profile over the controls.
    connect(m_profiler, &QComboBox::activated, this, &TSynkOption::ProfilListeChange);
    connect(start, &QPushButton::clicked, this, &TSynkOption::StartKnappClick);
    connect(avbryt, &QPushButton::clicked, this, &TSynkOption::AvbrytKnappClick);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    const WindowRecord record =
        settings().restoreWindowRecord(kWindowRecord, QRect(0, 0, kMinWidth, kMinHeight), screenSize, 0);
    QRect g = record.geometry;
    // A stored size below the minimum is raised: 300 x 600 becomes 394 x 600.
    g.setWidth(std::max(g.width(), kMinWidth));
    g.setHeight(std::max(g.height(), kMinHeight));
    setGeometry(g);
    // Last, because it writes into the controls created above.
    LoadOpt(kOptionSection);
}

QString TSynkOption::profileText() const
{
    return m_profiler->currentText();
}

// Fills the controls from one section. The profile list is rebuilt just for kOptionSection, as it
// is stored there; doing it for a profile too would put the old ProfilNavn back over the name the
// user has just picked.
void TSynkOption::LoadOpt(const QString& section)
{
    Settings& s = settings();
    s.setSection(section);
    const bool profiles = s.readBool(QStringLiteral("BrukProfil"));
    s.resetSection();
    if (profiles && section == kOptionSection)
        LoadProfiles();

    // LoadProfiles switches the section and resets it, so the section has to be set again here.
    s.setSection(section);
    m_kilde->setText(s.readString(QStringLiteral("SynkKilde")));
    m_maal->setText(s.readString(QStringLiteral("SynkMaal")));
    m_rekursiv->setChecked(s.readBool(QStringLiteral("SynkRekursiv")));
    m_begge->setChecked(s.readBool(QStringLiteral("SynkBoth")));
    m_samling->setChecked(s.readBool(QStringLiteral("SynkSamling")));
    m_test->setChecked(s.readBool(QStringLiteral("SynkTest")));
    m_stoppPc->setChecked(s.readBool(QStringLiteral("SynkStoppPC")));
    m_autoStart->setChecked(s.readBool(QStringLiteral("SynkAutoStart")));
    m_logg->setChecked(s.readBool(QStringLiteral("SynkLogg")));
    m_visStatus->setChecked(s.readBool(QStringLiteral("KeepOpen")));
    m_exclude->setChecked(s.readBool(QStringLiteral("SynkExclude")));
    m_excludeText->setText(s.readString(QStringLiteral("SynkExcludeText")));
    m_include->setChecked(s.readBool(QStringLiteral("SynkInclude")));
    m_includeText->setText(s.readString(QStringLiteral("SynkIncludeText")));
    m_brukProfil->setChecked(profiles);
    s.resetSection();
    updateProfileControls();
}

// Reads the names from all 51 positions and drops the empty ones, so gaps close up: names at
// positions 0 and 3 become entries 0 and 1.
void TSynkOption::LoadProfiles()
{
    Settings& s = settings();
    s.setSection(kOptionSection);
    const QString current = s.readString(QStringLiteral("ProfilNavn"));
    QStringList names;
    for (int i = 0; i < kProfilePositions; ++i) {
        const QString name = s.readString(profileKey(i));
        if (!name.isEmpty())
            names.append(name);
    }
    s.resetSection();
    m_profiler->clear();
    m_profiler->addItems(names);
    // Set after addItems, which makes the first entry current; the stored name is shown even when
    // the list lacks it.
    m_profiler->setEditText(current);
}

// Counterpart of LoadOpt: an option added to one needs the same key in the other, and in
// requestFromSettings if it affects the run. The section is overwritten without asking.
void TSynkOption::SaveOpt(const QString& section)
{
    Settings& s = settings();
    s.setSection(section);
    s.writeString(QStringLiteral("SynkKilde"), m_kilde->text());
    s.writeString(QStringLiteral("SynkMaal"), m_maal->text());
    s.writeBool(QStringLiteral("SynkRekursiv"), m_rekursiv->isChecked());
    s.writeBool(QStringLiteral("SynkBoth"), m_begge->isChecked());
    s.writeBool(QStringLiteral("SynkSamling"), m_samling->isChecked());
    s.writeBool(QStringLiteral("SynkTest"), m_test->isChecked());
    s.writeBool(QStringLiteral("SynkStoppPC"), m_stoppPc->isChecked());
    s.writeBool(QStringLiteral("SynkAutoStart"), m_autoStart->isChecked());
    s.writeBool(QStringLiteral("SynkLogg"), m_logg->isChecked());
    s.writeBool(QStringLiteral("KeepOpen"), m_visStatus->isChecked());
    s.writeBool(QStringLiteral("SynkExclude"), m_exclude->isChecked());
    s.writeString(QStringLiteral("SynkExcludeText"), m_excludeText->text());
    s.writeBool(QStringLiteral("SynkInclude"), m_include->isChecked());
    s.writeString(QStringLiteral("SynkIncludeText"), m_includeText->text());
    s.writeBool(QStringLiteral("BrukProfil"), m_brukProfil->isChecked());
    // A profile's section gets the options but not the list of profiles, which is kept once.
    if (m_brukProfil->isChecked() && section == kOptionSection) {
        s.writeString(QStringLiteral("ProfilNavn"), profileText());
        for (int i = 0; i < m_profiler->count() && i < kProfilePositions; ++i)
            s.writeString(profileKey(i), m_profiler->itemText(i));
    }
    s.resetSection();
}

void TSynkOption::updateProfileControls()
{
    m_profiler->setEnabled(m_brukProfil->isChecked());
    m_ny->setEnabled(m_brukProfil->isChecked());
}

// Reads the list here because LoadOpt skips it while profiles are off, so it may still be empty.
void TSynkOption::BrukProfilClick()
{
    updateProfileControls();
    LoadProfiles();
}

// Creates a profile from the present controls. An existing name is not refused: it is selected and
// its section is overwritten.
void TSynkOption::NyKnappClick()
{
    if (!message(QStringLiteral("Legg til ny profil"), QString(), QString(), MessageKind::Input))
        return;
    const QString name = lastInput();
    if (name.trimmed().isEmpty())
        return;
    // The name becomes a section name, whose edges the settings file does not keep; and the section name
    // is cut at 63 characters, which would let two profiles share one section.
    if (name != name.trimmed()) {
        message(QStringLiteral("Navnet på profilen kan ikke begynne eller slutte med mellomrom."), QString(),
                QString(), MessageKind::Error);
        return;
    }
    // The prefix takes 14 of the 63 characters, so a name of 49 passes and one of 50 is refused.
    if (kProfileSectionPrefix.size() + name.size() > kMaxSectionName) {
        message(QStringLiteral("Navnet på profilen kan ha høyst %1 tegn.")
                    .arg(kMaxSectionName - kProfileSectionPrefix.size()),
                QString(), QString(), MessageKind::Error);
        return;
    }
    if (m_profiler->findText(name) < 0)
        m_profiler->addItem(name);
    // Selected before saving, because SaveOpt(kOptionSection) writes the shown name as ProfilNavn.
    m_profiler->setCurrentIndex(m_profiler->findText(name));
    SaveOpt(kProfileSectionPrefix + name);
    SaveOpt(kOptionSection);
}

// Copies the chosen profile through the controls into kOptionSection, the one section
// requestFromSettings reads. An empty name changes nothing.
void TSynkOption::ProfilListeChange()
{
    const QString name = profileText();
    if (name.isEmpty())
        return;
    LoadOpt(kProfileSectionPrefix + name);
    SaveOpt(kOptionSection);
}

// close() comes first because its closeEvent saves the controls; FormActivate, when it works from
// the settings, then reads the new values. Without a progress window set, START just saves and
// closes.
void TSynkOption::StartKnappClick()
{
    close();
    if (m_syncForm) {
        m_syncForm->show();
        m_syncForm->FormActivate();
    }
}

// m_leaving tells closeEvent to drop the edits. It is cleared again because the same window can be
// shown later, and a normal close must then save.
void TSynkOption::AvbrytKnappClick()
{
    m_leaving = true;
    close();
    m_leaving = false;
    if (m_standalone)
        Q_EMIT leaveProgram(1);
}

// Unlike AvbrytKnappClick, this keeps the edits: closeEvent saves them before leaveProgram goes
// out.
void TSynkOption::AvsluttClick()
{
    close();
    if (m_standalone)
        Q_EMIT leaveProgram(0);
}

// A cancelled or empty answer leaves the field as it was; a new folder reaches the settings when
// the options are next saved.
void TSynkOption::chooseFolder(QLineEdit* target)
{
    PromptRequest request;
    request.kind = PromptKind::ChooseFolder;
    request.caption = QStringLiteral("Velg mappe");
    request.input = target->text();
    const PromptAnswer answer = prompter().ask(request);
    if (answer.confirmed() && !answer.input.isEmpty())
        target->setText(answer.input);
}

void TSynkOption::openCommandLineHelp()
{
    // The parts are joined as plain text, so folder() has to return a path that ends with a
    // separator.
    const QString path = settings().folder(QStringLiteral("tmp")) + QStringLiteral("flyt32.html");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(commandLineHelpPage().toUtf8()) >= 0) {
        // Closed before it is opened elsewhere, so the whole page is written out when the viewer
        // reads it. If opening or writing the file fails, no page is shown.
        file.close();
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
}

void TSynkOption::showEvent(QShowEvent* event)
{
    setWindowTitle(QStringLiteral("Flyt32 ") + QStringLiteral(TAV_VERSION));
    QMainWindow::showEvent(event);
}

// The window's place is stored even on cancel; the options are not.
void TSynkOption::closeEvent(QCloseEvent* event)
{
    settings().storeWindowRecord(kWindowRecord, geometry(), QString());
    if (!m_leaving) {
        // A shown profile is updated along with the options in force, so later edits to it are
        // kept without pressing Ny.
        if (!profileText().isEmpty())
            SaveOpt(kProfileSectionPrefix + profileText());
        SaveOpt(kOptionSection);
    }
    event->accept();
}

} // namespace tav::sync
