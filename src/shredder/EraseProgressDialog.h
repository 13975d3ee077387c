#pragma once

// The dialog shown while an erase runs on its worker thread: the file's
// name, the method, the stage (pass k of n, read-back or renaming), the whole
// operation's percentage and "Annuler". Modal to the window it is given as
// parent only. It cannot be closed before the erase ends: closing it or
// pressing Escape asks for the cancel, like the button.

#include "filetools/SecureErase.h"

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ombrelis::shredder {

// The label of `method` in the shredder window's list.
QString MethodLabel(filetools::EraseMethod method);
// "Passe 3 sur 7", "Vérification", "Renommage 4 sur 31".
QString StageText(const filetools::EraseProgress& progress);
// The stage's completion, 0 to 100.
int StagePercent(const filetools::EraseProgress& progress);
// The whole erase's completion, 0 to 100: every pass and the read-back weigh
// the same, the thirty-one renames together as much as one pass.
int OverallPercent(const filetools::EraseProgress& progress);
// "Fichier : NAME"
QString FileText(const QString& fileName);

class EraseProgressDialog : public QDialog
{
    Q_OBJECT

public:
    // French source text; shown through tr().
    static inline const QString kCancellingText =
        QStringLiteral(QT_TR_NOOP("Annulation : l’effacement s’arrête après le bloc en cours…"));

    EraseProgressDialog(filetools::EraseMethod method, const QString& fileName,
                        QWidget* parent = nullptr);

    QLabel* FileName() const { return m_file; }
    QLabel* MethodText() const { return m_method; }
    QLabel* Stage() const { return m_stage; }
    QProgressBar* Bar() const { return m_bar; }
    QPushButton* CancelButton() const { return m_cancel; }

    void ShowProgress(const filetools::EraseProgress& progress);
    // Closes the dialog once the erase has ended.
    void Finish();

    void reject() override;

Q_SIGNALS:
    void CancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void RequestCancel();
    void DescribeControls();
    void ShowStage(const QString& text);

    QLabel* m_file;
    QLabel* m_method;
    QLabel* m_stage;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    bool m_cancelRequested = false;
    bool m_finished = false;
};

} // namespace ombrelis::shredder
