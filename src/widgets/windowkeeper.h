#pragma once

#include "keypreview.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace tav {

class TDataFiler;

namespace table {
class Table;
}

// What every table window does the same way, for windows of any kind (the dialogs through
// TableWindow, the main window directly): the window record "VINDU-<name>" restored when it is first
// shown and stored when it closes, with the window's own Diverse text; its keys routed through the
// shared table keys of its main table first; and its tables left as the table operations say (an
// unsaved record asks "Data er endret, vil du lagre endringer") when it closes.
class WindowKeeper : public QObject
{
    Q_OBJECT

public:
    WindowKeeper(QWidget* window, TDataFiler& module, table::Table& mainTable, const QString& recordName);

    TDataFiler& module() const { return m_module; }
    table::Table& mainTable() const { return m_table; }
    KeyPreview* keys() const { return m_keys; }

    // The window's own keys, offered after the table keys.
    void setOwnKeys(KeyPreview::Handler handler) { m_ownKeys = std::move(handler); }
    // The tables left on close; by default the main table.
    void setTablesToLeave(QList<table::Table*> tables) { m_leave = std::move(tables); }
    // The window's own text in its record: written on close, handed back after the place is restored.
    void setDiverse(std::function<QString()> write, std::function<void(const QString&)> read,
                    int maxLength = 255);

    // The first show: the place and the Diverse text from the record.
    void restore();
    // The close: tables left, place and Diverse text stored.
    void leave();

private:
    QWidget* m_window;
    TDataFiler& m_module;
    table::Table& m_table;
    QString m_record;
    KeyPreview* m_keys;
    KeyPreview::Handler m_ownKeys;
    QList<table::Table*> m_leave;
    std::function<QString()> m_writeDiverse;
    std::function<void(const QString&)> m_readDiverse;
    int m_diverseLength = 255;
};

} // namespace tav
