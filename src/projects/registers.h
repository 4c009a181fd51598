#pragma once

#include "registerwindow.h"

#include <functional>

namespace tav {

// The employee register "Personal" over Ansatt: read-only until the admin password is given with
// "Lås opp" (the composition root installs the password dialog).
class TPersonform : public RegisterWindow
{
    Q_OBJECT

public:
    using Unlock = std::function<bool(table::Table& staff, QWidget* parent)>;
    static void setUnlock(Unlock unlock);
    static int open(TDataFiler& module, QWidget* parent);
    // The register for looking up only, "Personal informasjon": not modal, without unlocking or editing.
    static TPersonform* openInformation(TDataFiler& module, QWidget* parent);

    explicit TPersonform(TDataFiler& module, QWidget* parent = nullptr);
    void LaasKnappClick();

protected:
    void FormShow() override;
};

// The documents register over DOKUMENT, on the documents the table shows (all, or one project's).
class TDokumentForm : public RegisterWindow
{
    Q_OBJECT

public:
    static int open(TDataFiler& module, QWidget* parent, const QString& caption = QString());
    explicit TDokumentForm(TDataFiler& module, QWidget* parent = nullptr);
};

// The picture register "Bilder" over bilder; not modal.
class TBildeDialog : public RegisterWindow
{
    Q_OBJECT

public:
    static TBildeDialog* open(TDataFiler& module, QWidget* parent, const QString& caption = QString());
    explicit TBildeDialog(TDataFiler& module, QWidget* parent = nullptr);
};

} // namespace tav
