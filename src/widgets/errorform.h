#pragma once

#include "core/errorcodes.h"

#include <QDialog>

class QLabel;

namespace tav {

// The error window "FEIL": the error's texts, a status bar with category, code and table text, and
// the menu "&Handling" to end the program or look at the log.
class TErrorForm : public QDialog
{
    Q_OBJECT
public:
    explicit TErrorForm(const ErrorWindowTexts& texts, QWidget* parent = nullptr);

private:
    QLabel* panel(const QString& name, const QString& text, int width, Qt::Alignment align);
};

} // namespace tav
