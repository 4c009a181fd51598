#pragma once

#include "letterhead.h"

#include <QDialog>
#include <QMainWindow>

class QFontComboBox;
class QComboBox;
class QTextEdit;
class QTextCharFormat;

namespace tav {

// The letter editor "Rich Editor": a rich-text letter that starts with the company's address under the
// firm's own letter head and today's date. Letters are saved and reopened as HTML in the document
// folder, exported as ODF text for a word processor, printed and written as PDF on the print engine's
// sheet, so the printout breaks its lines where the screen does.
class TReMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TReMainForm(QWidget* parent = nullptr);
    // A letter still unsaved when the program ends is kept in the document folder ("Ulagret brev ...").
    ~TReMainForm() override;

    // A new letter to the recipient (asks first when the open letter has unsaved changes); false
    // when the user kept the open letter.
    bool newLetter(const tools::LetterRecipient& to);
    bool openLetter();
    bool saveLetter();
    bool saveLetterAs();
    bool exportOdf();
    bool printLetter();
    bool exportPdf();
    void showAbout();

    QTextEdit* editor() const { return m_editor; }
    QString filePath() const { return m_path; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    bool leaveLetter(); // false when the user wants to stay with the letter
    bool saveTo(const QString& path);
    QString askPath(bool save, const QString& caption, const QString& start, const QString& filter) const;
    QString suggestedName(const QString& suffix) const;
    void mergeFormat(const QTextCharFormat& format);
    void fitPage();
    void showPath();

    QTextEdit* m_editor;
    QFontComboBox* m_family;
    QComboBox* m_size;
    QString m_path;
    QString m_company; // of the letter begun last, for file names
    bool m_placed = false;
};

// "Om Rich Editor".
class TAboutRE : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutRE(QWidget* parent = nullptr);
};

} // namespace tav
