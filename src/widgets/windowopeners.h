#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace tav {

namespace table {
class Table;
}

// The year's hours an hours overview showed (its year totals).
struct HoursTotals
{
    double normal = 0; // TIMER
    double half = 0;   // OVERTID_50
    double full = 0;   // OVERTID_10
};

// The windows one subsystem opens in another. A subsystem's window library never links another's: it
// opens the other's window through the hook here, and the composition root installs the hooks when
// the program starts (tests install their own). A hook not installed opens nothing.
struct WindowOpeners
{
    // The time registration window on all hours (filtering off), for the current project, for the
    // current equipment.
    std::function<void(QWidget* parent)> timeGeneral;
    std::function<void(QWidget* parent)> timeForProject;
    std::function<void(QWidget* parent)> timeForEquipment;
    // The hours list "Timeliste" with a title and a base condition on TIMER.
    std::function<void(const QString& title, const QString& baseCondition, QWidget* parent)> hoursList;
    // The time entry dialog on the current hours record, beside the caller.
    std::function<void(QWidget* parent)> timeEntry;
    // The standard jobs window on the jobs the job table is filtered to.
    std::function<void(QWidget* parent)> standardJobs;
    // The documents register "Dokumenter" (modal) and the picture register "Bilder" (beside the caller)
    // on what their tables show, with a caption (empty: their own); the employee register "Personal",
    // modal.
    std::function<void(const QString& caption, QWidget* parent)> documentRegister;
    std::function<void(const QString& caption, QWidget* parent)> pictureRegister;
    std::function<void(QWidget* parent)> staffRegister;
    // The company register "Firmaer", modally or beside the caller.
    std::function<void(QWidget* parent, bool modal)> companyRegister;
    // The contacts dialog "Kontakter" on the current company, beside the caller.
    std::function<void(QWidget* parent)> companyContacts;
    // The goods withdrawal window "Vareuttak" on all withdrawals, for the current project, for the current
    // equipment; and a new withdrawal for the current equipment picked from the product register.
    std::function<void(QWidget* parent)> goodsAll;
    std::function<void(QWidget* parent)> goodsForProject;
    std::function<void(QWidget* parent)> goodsForEquipment;
    std::function<void(QWidget* parent)> newGoodsWithdrawalForEquipment;
    // The mileage list "Kilometerliste" on every trip (filtering off), for the current project, and its
    // monthly printout dialog; the travel claims "Reiseregning".
    std::function<void(QWidget* parent)> mileageList;
    std::function<void(QWidget* parent)> mileageListForProject;
    std::function<void(QWidget* parent)> mileagePrintout;
    std::function<void(QWidget* parent)> travelClaims;
    // The postings list "PosteringListe" on every posting (filtering off), for the current project, for
    // the current equipment.
    std::function<void(QWidget* parent)> postingsAll;
    std::function<void(QWidget* parent)> postingsForProject;
    std::function<void(QWidget* parent)> postingsForEquipment;
    // The settings dialog "Bruker oppsett".
    std::function<void(QWidget* parent)> settingsDialog;
    // The equipment list "Utstyr" and the cable and terminal register; the staff information window
    // "Personal informasjon" (the employee register, read-only).
    std::function<void(QWidget* parent)> equipmentList;
    std::function<void(QWidget* parent)> cableRegister;
    // The cable and terminal register on the rows of one equipment item ("UTSTYRNR=" the number), the
    // caption naming the item; the filter is switched off again when it closes.
    std::function<void(double equipmentNumber, const QString& component, QWidget* parent)>
        cableRegisterForEquipment;
    std::function<void(QWidget* parent)> staffInformation;
    // A new posting for the current project, for the current equipment, in the posting entry window.
    std::function<void(QWidget* parent)> newPostingForProject;
    std::function<void(QWidget* parent)> newPostingForEquipment;
    // The task list "Oppgaveliste" and the reminder note "Gule lapper"; the reminder check (the note pops
    // up on an open job of the user dated today or earlier, at most once a second); the week calendar's
    // hand-over of a painted week into the hours table.
    std::function<void(QWidget* parent)> taskList;
    std::function<void(QWidget* parent)> reminderNote;
    std::function<void(QWidget* parent)> reminderCheck;
    std::function<void(QWidget* parent)> weekCalendarImport;
    // The hours overview "Timeoversikt" with a caption over the TIMER records of a base condition (empty:
    // every record), giving back the working year's normal, 50 % and 100 % hours it showed; the absence
    // statistics; the overtime statistics page.
    std::function<HoursTotals(const QString& caption, const QString& baseCondition, QWidget* parent)>
        hoursOverview;
    std::function<void(QWidget* parent)> absenceStatistics;
    std::function<void(QWidget* parent)> overtimeStatistics;
    // The tools: the tape calculator, the about box, the system information window.
    std::function<void(QWidget* parent)> calculator;
    std::function<void(QWidget* parent)> aboutBox;
    std::function<void(QWidget* parent)> systemInformation;
    // The letter editor "Rich Editor" with a new letter to a company: its name, postal address, street
    // address, post code and place, and contact, in that order.
    std::function<void(const QStringList& recipient, QWidget* parent)> letterEditor;
    // The supplement hours "Tilleggs-timer" and the hours distribution "Timefordeling" of a project,
    // modal; the hours of the current company, modal, new hours entries booked to that company.
    std::function<void(double project, QWidget* parent)> projectSupplements;
    std::function<void(double project, QWidget* parent)> projectHoursDistribution;
    std::function<void(QWidget* parent)> customerHours;
};
WindowOpeners& windowOpeners();

// The documents register and the picture register on every record of their tables: a filter another
// window left on the table is switched off first.
void openAllDocuments(table::Table& documents, QWidget* parent);
void openAllPictures(table::Table& pictures, const QString& caption, QWidget* parent);

// Runs a hook when it is installed.
template <class Hook, class... Args> void openWindow(const Hook& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace tav
