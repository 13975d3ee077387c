#pragma once

#include "inspector/Inspector.h"
#include "inspectorwindow/MarkedTextView.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;
class QTableWidget;
class QLabel;

namespace ombrelis::inspectorwindow {

// "Caractères invisibles": a text with its invisible characters marked, their
// kinds and counts (the checked ones are those "Nettoyer" strips), the
// messages other tools hid in it, and its sizes against each platform's limit.
// The outcome is the cleaned text, when the user asked for it.
class InspectorWindow : public QDialog
{
    Q_OBJECT

public:
    // What the window shows of a text, worked out in one pass of the inspector.
    struct Analysis
    {
        std::string utf8;
        inspector::Report report;
        // The text with a placeholder for each invisible character (MarkedTextView).
        QString display;
        std::vector<MarkedTextView::Mark> marks;
    };
    // Safe on any thread, since a long text takes a while (about half a
    // second for 10 MB). Asks `keepGoing` with the share read so far (0 to 1)
    // after each mebibyte: nothing once it says stop.
    static std::optional<Analysis> Analyse(std::string utf8,
                                           const std::function<bool(double)>& keepGoing);

    explicit InspectorWindow(const QString& text, QWidget* parent = nullptr);
    explicit InspectorWindow(Analysis analysis, QWidget* parent = nullptr);
    ~InspectorWindow() override;

    const inspector::Report& Inspection() const { return m_report; }
    // The text without the chosen kinds, once "Nettoyer" was pressed.
    const std::optional<QString>& CleanedText() const { return m_cleaned; }
    inspector::KindSet ChosenKinds() const;

    MarkedTextView* TextView() const { return m_view; }
    QLabel* Summary() const { return m_summary; }
    QTableWidget* KindsTable() const { return m_kinds; }
    QTableWidget* MessagesTable() const { return m_messages; }
    QTableWidget* SizesTable() const { return m_sizes; }
    QPushButton* ButtonClean() const { return m_clean; }
    QPushButton* ButtonClose() const { return m_close; }

    static QString KindName(inspector::Kind kind);
    static QString FormatName(inspector::Format format);

private:
    void ShowAnalysis(Analysis analysis);
    void BuildControls();
    void FillKinds();
    void FillMessages();
    void FillSizes();
    void DescribeControls();
    void ButtonClean_Pressed();

    std::string m_utf8;
    inspector::Report m_report;
    std::optional<QString> m_cleaned;
    MarkedTextView* m_view = nullptr;
    QLabel* m_summary = nullptr;
    QTableWidget* m_kinds = nullptr;
    QTableWidget* m_messages = nullptr;
    QTableWidget* m_sizes = nullptr;
    QPushButton* m_clean = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace ombrelis::inspectorwindow
