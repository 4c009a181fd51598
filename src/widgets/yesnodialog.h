#pragma once

#include <QMessageBox>

namespace tav {

// The yes/no question dialog: "Ja" (the default) and "Nei".
class YesNoDialog : public QMessageBox
{
    Q_OBJECT
public:
    YesNoDialog(const QString& caption, const QString& question, QWidget* parent = nullptr);
    bool yesChosen() const;

private:
    QAbstractButton* m_yes;
};

} // namespace tav
