#pragma once

// Shown while a large file or clipboard is read for the areas, or the cover
// is read for "Caractères invisibles": what is read, how far the reading is,
// and "Annuler". Cancelling (the button, Escape, closing it) ends the dialog
// at once with Rejected; the reading is then abandoned and the areas keep
// their text.

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ombrelis::mainwindow {

class LoadProgressDialog : public QDialog
{
    Q_OBJECT

public:
    // French sources: shown through tr().
    static inline const QString kTitle = QStringLiteral(QT_TR_NOOP("Ouverture du fichier"));
    static inline const QString kPasteTitle = QStringLiteral(QT_TR_NOOP("Collage du message"));
    static inline const QString kInspectionTitle =
        QStringLiteral(QT_TR_NOOP("Caractères invisibles"));
    static inline const QString kCancelCaption = QStringLiteral(QT_TR_NOOP("Annuler"));

    // What is being read, in the dialog's words.
    struct Reading
    {
        QString title;
        QString description;
        // What cancelling does, for a screen reader and the tooltip.
        QString cancelEffect;

        // `fileName` without its folder.
        static Reading File(const QString& fileName);
        static Reading Clipboard();
        // The cover, for "Caractères invisibles".
        static Reading CoverInspection();
    };

    explicit LoadProgressDialog(const Reading& reading, QWidget* parent = nullptr);

    QLabel* Description() const { return m_description; }
    QProgressBar* Bar() const { return m_bar; }
    QPushButton* CancelButton() const { return m_cancel; }

    // 0 to 100.
    void ShowPercent(int percent);

private:
    QLabel* m_description;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};

} // namespace ombrelis::mainwindow
