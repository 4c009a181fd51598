#pragma once

#include "data/table/table.h"

#include <QObject>
#include <QTimer>

#include <vector>

namespace tav::table {
class Session;
}

namespace tav {

// The data module: every table of the program on one connected session, opened in groups as the
// settings ask, with the shared table keys, the automatic close of idle tables and the record rules
// that belong to the module itself. Windows and rules reach every table through the public members.
class TDataFiler : public QObject
{
    Q_OBJECT

public:
    explicit TDataFiler(table::Session& session, QObject* parent = nullptr);
    ~TDataFiler() override;
    TDataFiler(const TDataFiler&) = delete;
    TDataFiler& operator=(const TDataFiler&) = delete;

    table::Session& session() const { return m_session; }

    // Every table object, in the catalogue's order.
    table::Table PersonTable;       // Ansatt
    table::Table JobbTable;         // STDJOBB
    table::Table Utstyrtable;       // Utstyr
    table::Table TidTable;          // TIMER
    table::Table DokumentTable;     // DOKUMENT
    table::Table BildeTable;        // bilder
    table::Table VareTable;         // VAREUTAK
    table::Table VareRegister;      // Varer
    table::Table VareTable2;        // Varer2
    table::Table ButikkTable;       // butikk
    table::Table InnkjopTable;      // i99
    table::Table InnkjopVareTable;  // iv99
    table::Table KalkulerTable;     // element
    table::Table KalkulerVaretable; // elemvare
    table::Table FirmaTable;        // Lever
    table::Table KontaktTable;      // Kontakt
    table::Table KabelTable;        // KABEL
    table::Table KontoTable;        // KONTOER
    table::Table PosteringTable;    // POSTER
    table::Table KmTable;           // KM
    table::Table ReiseTable;        // REISER
    table::Table UtleggTable;       // UTLEGG
    table::Table ProsjektTable;     // PROSJEKT
    table::Table SystemTable;       // SYSTEMER
    table::Table OrdreTable;        // o99
    table::Table OrdreVareTable;    // ov99
    table::Table ReklamasjonTable;  // reklamasjon
    table::Table Fakturatable;      // f99
    table::Table FakturaVareTable;  // fv99
    table::Table TilbudTable;       // t99
    table::Table TilbudVareTable;   // tv99

    // A table by its table name (letter case ignored); nullptr when the module has none of that name.
    table::Table* table(const QString& tableName);
    // Every table in the catalogue's order.
    const std::vector<table::Table*>& tables() const { return m_tables; }

    // Closes every table, then opens each group whose "Database_<group>_Åpnes" is 1, with the progress
    // window and no error windows; does nothing while the program is closing.
    void openAllTables();
    // Closes every table in the fixed closing order.
    void closeAllTables();

    // The keys every table window hands over first; true when the key was handled here. Every key passed
    // here re-arms the automatic close.
    bool tableKey(int key, Qt::KeyboardModifiers modifiers, table::Table& t);

    // Starts the automatic close anew from the settings ("DataBase_AutoLukk" = 1, every
    // "DataBase_AutoTimerSekund" seconds), or stops it.
    void rearmAutoClose();
    const QTimer& autoCloseTimer() const { return m_autoClose; }

Q_SIGNALS:
    // The automatic close closed every table.
    void tablesClosedForIdle();

private:
    void autoCloseTimeout();
    void installRules();

    // Rules of the module's own tables.
    void PersonTableNewRecord(table::Table& t);
    void ReiseTableNewRecord(table::Table& t);
    void ReiseTableBeforePost(table::Table& t);
    void UtleggTableBeforeInsert(table::Table& t);

    table::Session& m_session;
    std::vector<table::Table*> m_tables;
    QTimer m_autoClose;
};

} // namespace tav
