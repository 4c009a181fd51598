#include "oppsettdialog.h"

#include "core/messages.h"
#include "core/settings.h"
#include "widgets/dialogrunner.h"
#include "widgets/windowopeners.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tav {

namespace {
struct Labelled
{
    const char* key;
    const char* label;
};

constexpr Labelled kFirm[] = {
    {"Firma_Navn", "Firmanavn:"},
    {"Firma_GateAdresse", "Gateadresse:"},
    {"Firma_PostAdresse", "Postadresse:"},
    {"Firma_PostNr", "Postnr:"},
    {"Firma_PostSted", "Poststed:"},
    {"Firma_Telefon", "Telefon:"},
    {"Firma_Telefax", "Telefax:"},
    {"Firma_Mobil", "Mobil:"},
    {"Firma_Epost", "E-post:"},
    {"Firma_OrgNr", "Org.nr:"},
    {"Firma_KontoNr", "Kontonr:"},
};
constexpr Labelled kClock[] = {
    {"Arbeid_PauseTid1", "Pause 1 starter (tt:mm):"},
    {"Arbeid_PauseTid2", "Pause 2 starter (tt:mm):"},
    {"Arbeid_PauseTid3", "Pause 3 starter (tt:mm):"},
    {"Arbeid_PauseTid4", "Pause 4 starter (tt:mm):"},
    {"Arbeid_ArbeidsTidSlutt", "Arbeidstiden slutter (tt:mm):"},
};
constexpr Labelled kMinutes[] = {
    {"Arbeid_PauseLengd1", "Pause 1 varer (minutter):"},
    {"Arbeid_PauseLengd2", "Pause 2 varer (minutter):"},
    {"Arbeid_PauseLengd3", "Pause 3 varer (minutter):"},
    {"Arbeid_PauseLengd4", "Pause 4 varer (minutter):"},
};

template <std::size_t N> QStringList keysOf(const Labelled (&list)[N])
{
    QStringList keys;
    for (const Labelled& l : list)
        keys << QLatin1String(l.key);
    return keys;
}
} // namespace

QStringList TOppsettDialog::firmKeys()
{
    return keysOf(kFirm);
}

QStringList TOppsettDialog::clockKeys()
{
    return keysOf(kClock);
}

QStringList TOppsettDialog::minuteKeys()
{
    return keysOf(kMinutes);
}

void TOppsettDialog::install()
{
    windowOpeners().settingsDialog = [](QWidget* parent) {
        TOppsettDialog dialog(parent);
        runDialog(dialog);
    };
}

TOppsettDialog::TOppsettDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TOppsettDialog"));
    setWindowTitle(QStringLiteral("Oppsett"));
    auto* tabs = new QTabWidget(this);
    auto* firm = new QWidget(tabs);
    auto* firmForm = new QFormLayout(firm);
    for (const Labelled& l : kFirm) {
        auto* edit = new QLineEdit(firm);
        edit->setObjectName(QLatin1String(l.key));
        edit->setMaxLength(255);
        firmForm->addRow(QString::fromUtf8(l.label), edit);
        m_texts.push_back(edit);
    }
    auto* work = new QWidget(tabs);
    auto* workForm = new QFormLayout(work);
    for (const Labelled& l : kClock) {
        auto* edit = new QLineEdit(work);
        edit->setObjectName(QLatin1String(l.key));
        edit->setMaxLength(5);
        edit->setPlaceholderText(QStringLiteral("07:30"));
        workForm->addRow(QString::fromUtf8(l.label), edit);
        m_texts.push_back(edit);
    }
    for (const Labelled& l : kMinutes) {
        auto* spin = new QSpinBox(work);
        spin->setObjectName(QLatin1String(l.key));
        spin->setRange(0, 600);
        workForm->addRow(QString::fromUtf8(l.label), spin);
        m_minutes.push_back(spin);
    }
    tabs->addTab(work, QStringLiteral("Arbeidstid"));
    tabs->addTab(firm, QStringLiteral("Firma"));

    auto* ok = new QPushButton(QStringLiteral("O&k"), this);
    ok->setObjectName(QStringLiteral("OkKnapp"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Avbryt"), this);
    cancel->setObjectName(QStringLiteral("AvbrytKnapp"));
    connect(ok, &QPushButton::clicked, this, &TOppsettDialog::OkKnappClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    load();
}

bool TOppsettDialog::isClockText(const QString& text)
{
    static const QRegularExpression clock(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return text.isEmpty() || clock.match(text).hasMatch();
}

void TOppsettDialog::load()
{
    Settings& ini = settings();
    for (QLineEdit* edit : m_texts)
        edit->setText(ini.readString(edit->objectName()));
    for (QSpinBox* spin : m_minutes)
        spin->setValue(ini.readInt(spin->objectName()));
}

void TOppsettDialog::OkKnappClick()
{
    for (QLineEdit* edit : m_texts) {
        if (clockKeys().contains(edit->objectName()) && !isClockText(edit->text().trimmed())) {
            message(QStringLiteral("Ugyldig klokkeslett: ") + edit->text(),
                    QStringLiteral("Skriv klokkeslett som tt:mm, for eksempel 11:30."));
            edit->setFocus();
            return;
        }
    }
    Settings& ini = settings();
    for (QLineEdit* edit : m_texts)
        ini.writeString(edit->objectName(), edit->text().trimmed());
    for (QSpinBox* spin : m_minutes)
        ini.writeInt(spin->objectName(), spin->value());
    ini.flush();
    accept();
}

} // namespace tav
