#pragma once

#include "core/prompter.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tav {

// The message window "Melding": question, information, input and error, and the search box. One
// instance is set up for each request and reused.
class TMsgForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMsgForm(QWidget* parent = nullptr);

    // Lays the window out for a request of kind Question, Information, Input, Error or Search.
    void setUp(const PromptRequest& request);
    PromptAnswer answer() const; // what the user chose, after the window is closed
    PromptAnswer run(const PromptRequest& request);

private:
    void choose(int button);
    void setUpMessage(const PromptRequest& request);
    void setUpSearch(const PromptRequest& request);
    void placeButtons(int top);

    QLabel* m_labels[3];
    QLineEdit* m_input;
    QPushButton* m_yes;
    QPushButton* m_no;
    QPushButton* m_ok;
    QLabel* m_searchLabel;
    QCheckBox* m_quickSearch;
    QCheckBox* m_fromStart;
    bool m_search = false;
    int m_button = -1;
};

} // namespace tav
