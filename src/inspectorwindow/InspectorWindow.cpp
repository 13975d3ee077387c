/*
 * Builds the invisible-character dialog from a single inspector pass. Analyse feeds the UTF-8 text
 * to an Inspector in 1 MiB pieces. Meanwhile MarkBuilder, as its character sink, turns the same
 * stream into the view's text and marks. The constructor then creates the widgets, hands display
 * and marks to the MarkedTextView, and fills the kinds, messages and sizes tables from the report.
 * The kinds table's check boxes, read back by ChosenKinds, decide what Nettoyer strips from the
 * original bytes kept in m_utf8; that result becomes CleanedText and the dialog is accepted.
 */
#include "inspectorwindow/InspectorWindow.h"

#include "i18n/NumberText.h"
#include "inspectorwindow/MarkedTextView.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace ombrelis::inspectorwindow {

using inspector::CharacterSink;
using inspector::Format;
using inspector::HiddenMessage;
using inspector::Index;
using inspector::Inspector;
using inspector::kAllKinds;
using inspector::kBlueskyByteLimit;
using inspector::kBlueskyGraphemeLimit;
using inspector::Kind;
using inspector::KindId;
using inspector::KindSet;
using inspector::kKindCount;
using inspector::kXLimit;
using inspector::ScannedCharacter;
using inspector::StripInvisible;
using inspector::TextSizes;

namespace {

// Builds the view's text and marks as the inspector reads the text: each
// counted invisible character becomes a placeholder, positions in UTF-16 units.
class MarkBuilder final : public CharacterSink
{
public:
    // The input's byte count is only a starting capacity: placeholders and line breaks replace
    // characters, so the display can be shorter or longer.
    explicit MarkBuilder(std::size_t size) { m_display.reserve(size); }

    void Take(const ScannedCharacter& character) override
    {
        // Yields whether the previous character was "\r", and records whether this one is, hidden
        // or not.
        const bool afterCarriageReturn =
            std::exchange(m_afterCarriageReturn, character.codePoint == U'\r');
        if (character.Hidden()) {
            // The mark records where its placeholder lands, so marks come out in ascending
            // position, as MarkedTextView's binary searches need.
            m_marks.push_back({m_position, character.codePoint, *character.kind});
            // U+25AE is one UTF-16 unit, so the position moves by one whatever the hidden
            // character's own size.
            m_display += "\u25AE";
            ++m_position;
            return;
        }
        // The view's document makes one line break of "\r\n", as of "\r" and
        // "\n": so does the display, or the marks after it would be misplaced.
        if (character.codePoint == U'\r') {
            m_display += '\n';
            ++m_position;
            return;
        }
        if (character.codePoint == U'\n' && afterCarriageReturn) {
            return;
        }
        m_display.append(character.bytes.data(), character.size);
        // A code point past U+FFFF is a surrogate pair in the QString: "a" followed by U+1F600
        // puts the next character at 3.
        m_position += character.codePoint > 0xFFFF ? 2 : 1;
    }

    // Public so that Analyse can move the results out after the pass.
    std::string m_display;
    std::vector<MarkedTextView::Mark> m_marks;
    int m_position = 0;

private:
    bool m_afterCarriageReturn = false;
};

QTableWidgetItem* Cell(const QString& text)
{
    auto* cell = new QTableWidgetItem(text);
    // Without ItemIsEditable, cells can be selected but not changed.
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

QTableWidget* Table(const QStringList& headers, QWidget* parent)
{
    // Starts with no rows; each Fill method sets its own row count.
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return table;
}

// The first column takes the room the numbers leave.
void FitColumns(QTableWidget& table)
{
    QHeaderView& header = *table.horizontalHeader();
    // Turned off first, or the last column would still stretch despite the per-column modes below.
    header.setStretchLastSection(false);
    header.setSectionResizeMode(QHeaderView::ResizeToContents);
    header.setSectionResizeMode(0, QHeaderView::Stretch);
}

// In the interface's language, whatever the system's locale is.
QString Number(std::int64_t value)
{
    return i18n::NumberText(value);
}

} // namespace

InspectorWindow::InspectorWindow(const QString& text, QWidget* parent)
    : InspectorWindow(*Analyse(text.toStdString(), [](double) { return true; }), parent)
{
}

InspectorWindow::InspectorWindow(Analysis analysis, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"InspectorWindow"_s);
    setWindowTitle(tr("Caractères invisibles"));
    // BuildControls must come first, because ShowAnalysis writes to m_view and m_summary and the
    // Fill methods read the report ShowAnalysis stores. DescribeControls comes last so the summary
    // text it copies is already set.
    BuildControls();
    ShowAnalysis(std::move(analysis));
    FillKinds();
    FillMessages();
    FillSizes();
    DescribeControls();
    resize(900, 640);
}

InspectorWindow::~InspectorWindow() = default;

QString InspectorWindow::KindName(Kind kind)
{
    // Indexed by Index(kind), so the entries follow the Kind order. QT_TR_NOOP only marks the
    // strings for extraction; tr translates them at call time.
    static constexpr std::array<const char*, kKindCount> kNames{
        QT_TR_NOOP("Sélecteurs de variante (supplément)"), QT_TR_NOOP("Sélecteurs de variante"),
        QT_TR_NOOP("Caractères de largeur nulle"),         QT_TR_NOOP("Opérateurs invisibles"),
        QT_TR_NOOP("Contrôles bidirectionnels"),           QT_TR_NOOP("Étiquettes Unicode"),
        QT_TR_NOOP("Traits d'union conditionnels"),        QT_TR_NOOP("Caractères de remplissage"),
        QT_TR_NOOP("Autres caractères de format"),
    };
    return tr(kNames[Index(kind)]);
}

QString InspectorWindow::FormatName(Format format)
{
    switch (format) {
    case Format::Ombrelis:
        return tr("Message Ombrelis");
    case Format::OmbrelisProtected:
        return tr("Message Ombrelis protégé");
    case Format::Tags:
        return tr("Texte en étiquettes Unicode");
    case Format::VariationSelectorBytes:
        return tr("Octets en sélecteurs de variante");
    case Format::ZeroWidthBinary:
        return tr("Binaire en caractères de largeur nulle");
    }
    // Reached only for a value outside the listed enumerators, which gets an empty name.
    return {};
}

std::optional<InspectorWindow::Analysis>
InspectorWindow::Analyse(std::string utf8, const std::function<bool(double)>& keepGoing)
{
    // One pass gives the report and the marked text.
    MarkBuilder builder(utf8.size());
    Inspector inspector(&builder);
    // Pieces are 2^20 bytes. A 2.5 MiB text is asked after 1, 2 and 2.5 MiB, with 0.4, 0.8 and
    // 1.0. An empty text skips the loop, so keepGoing is never asked and nothing divides by zero.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    for (std::size_t at = 0; at < utf8.size(); at += kPiece) {
        // A piece may end inside a multi-byte character. The string_view points into utf8, which
        // is moved out only after Finish.
        inspector.Append(std::string_view(utf8).substr(at, kPiece));
        const std::size_t read = std::min(at + kPiece, utf8.size());
        if (!keepGoing(static_cast<double>(read) / static_cast<double>(utf8.size()))) {
            return std::nullopt;
        }
    }
    Analysis analysis;
    analysis.report = inspector.Finish();
    analysis.display = QString::fromStdString(builder.m_display);
    analysis.marks = std::move(builder.m_marks);
    // The original bytes are kept for Nettoyer, which strips these rather than the display with
    // its placeholders and merged line breaks.
    analysis.utf8 = std::move(utf8);
    return analysis;
}

void InspectorWindow::ShowAnalysis(Analysis analysis)
{
    m_utf8 = std::move(analysis.utf8);
    m_report = std::move(analysis.report);
    m_view->Show(std::move(analysis.display), std::move(analysis.marks));
    const std::int64_t hidden = m_report.HiddenCount();
    m_summary->setText(hidden == 0
                           ? tr("Aucun caractère invisible caché dans ce texte.")
                           : tr("%1 caractère(s) invisible(s), %2 message(s) caché(s).")
                                 .arg(Number(hidden),
                                      Number(static_cast<std::int64_t>(m_report.messages.size()))));
}

void InspectorWindow::BuildControls()
{
    m_summary = new QLabel(this);
    m_view = new MarkedTextView(this);
    m_view->setObjectName(u"TextView"_s);
    m_kinds = Table({tr("Type"), tr("Nombre")}, this);
    m_kinds->setObjectName(u"KindsTable"_s);
    m_messages = Table({tr("Format"), tr("Position"), tr("Texte")}, this);
    m_messages->setObjectName(u"MessagesTable"_s);
    m_sizes = Table({tr("Plateforme"), tr("Taille"), tr("Limite")}, this);
    m_sizes->setObjectName(u"SizesTable"_s);
    m_clean = new QPushButton(tr("Nettoyer"), this);
    m_clean->setObjectName(u"ButtonClean"_s);
    m_close = new QPushButton(tr("Fermer"), this);
    m_close->setObjectName(u"ButtonClose"_s);
    // Close is the default button and rejects the dialog, so leaving by Enter or Escape leaves
    // CleanedText empty.
    m_close->setDefault(true);

    auto* tables = new QHBoxLayout;
    // Stretch factors give the tables a 3:4:3 split, and the view and tables below a 3:2 split.
    tables->addWidget(m_kinds, 3);
    tables->addWidget(m_messages, 4);
    tables->addWidget(m_sizes, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_clean);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_view, 3);
    layout->addLayout(tables, 2);
    layout->addLayout(buttons);

    connect(m_clean, &QPushButton::clicked, this, [this] { ButtonClean_Pressed(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void InspectorWindow::FillKinds()
{
    m_kinds->setRowCount(static_cast<int>(kKindCount));
    for (const Kind kind : kAllKinds) {
        // Rows are placed by Index(kind), the same row that ChosenKinds reads back.
        const int row = static_cast<int>(Index(kind));
        auto* name = new QTableWidgetItem(KindName(kind));
        // Checkable but not selectable. Every kind starts checked, so Nettoyer strips all kinds
        // unless the user unchecks some.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        name->setCheckState(Qt::Checked);
        // The swatch is the colour the view paints this kind's marks with.
        name->setData(Qt::DecorationRole, MarkedTextView::ColorOf(kind));
        name->setToolTip(
            QString::fromUtf8(KindId(kind).data(), static_cast<qsizetype>(KindId(kind).size())));
        m_kinds->setItem(row, 0, name);
        m_kinds->setItem(row, 1, Cell(Number(m_report.Of(kind).count)));
    }
    FitColumns(*m_kinds);
}

void InspectorWindow::FillMessages()
{
    m_messages->setRowCount(static_cast<int>(m_report.messages.size()));
    int row = 0;
    for (const HiddenMessage& message : m_report.messages) {
        QString format = FormatName(message.format);
        if (message.format == Format::ZeroWidthBinary) {
            // Describe begins with "U+" and at least four hex digits, so left(6) keeps a BMP
            // character's code, such as "U+200B", without its name.
            format += u" (0 = %1, 1 = %2)"_s.arg(MarkedTextView::Describe(message.zero).left(6),
                                                 MarkedTextView::Describe(message.one).left(6));
        }
        m_messages->setItem(row, 0, Cell(format));
        m_messages->setItem(row, 1, Cell(Number(message.index)));
        m_messages->setItem(row, 2,
                            Cell(message.text ? QString::fromStdString(*message.text)
                                              : tr("(protégé : texte non affiché)")));
        ++row;
    }
    m_messages->resizeColumnsToContents();
}

void InspectorWindow::FillSizes()
{
    const TextSizes& sizes = m_report.sizes;
    struct Row
    {
        QString platform;
        std::int64_t size;
        std::int64_t limit; // 0: none
    };
    const std::array rows{
        Row{tr("X (longueur pondérée)"), sizes.xWeighted, kXLimit},
        Row{tr("Bluesky (graphèmes)"), sizes.graphemes, kBlueskyGraphemeLimit},
        Row{tr("Bluesky (octets UTF-8)"), sizes.utf8Bytes, kBlueskyByteLimit},
        Row{tr("SMS (segments)"), sizes.smsSegments, 0},
        Row{tr("Caractères (points de code)"), sizes.codePoints, 0},
        Row{tr("Unités UTF-16"), sizes.utf16Units, 0},
    };
    m_sizes->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        m_sizes->setItem(i, 0, Cell(row.platform));
        QTableWidgetItem* size = Cell(Number(row.size));
        // Red only when strictly over the limit: an X weight of 280 stays black and 281 turns red.
        // Rows with limit 0 are never red.
        if (row.limit > 0 && row.size > row.limit) {
            size->setForeground(Qt::red);
        }
        m_sizes->setItem(i, 1, size);
        m_sizes->setItem(i, 2, Cell(row.limit > 0 ? Number(row.limit) : QString()));
    }
    FitColumns(*m_sizes);
}

void InspectorWindow::DescribeControls()
{
    m_view->setAccessibleName(tr("Texte, caractères invisibles marqués"));
    m_kinds->setAccessibleName(tr("Types de caractères invisibles"));
    m_kinds->setAccessibleDescription(tr("Les types cochés sont retirés par « Nettoyer »."));
    m_messages->setAccessibleName(tr("Messages cachés"));
    m_sizes->setAccessibleName(tr("Tailles par plateforme"));
    // Each table's corner button selects the whole table.
    for (QTableWidget* table : {m_kinds, m_messages, m_sizes}) {
        for (QAbstractButton* corner : table->findChildren<QAbstractButton*>()) {
            corner->setAccessibleName(tr("Tout sélectionner : %1").arg(table->accessibleName()));
        }
    }
    // Copied from the text ShowAnalysis set, so this must run after it.
    m_summary->setAccessibleName(m_summary->text());
    m_clean->setAccessibleName(m_clean->text());
    m_clean->setAccessibleDescription(
        tr("Remet dans la zone du texte de couverture le texte sans les types cochés."));
    m_close->setAccessibleName(m_close->text());
}

KindSet InspectorWindow::ChosenKinds() const
{
    KindSet kinds;
    for (const Kind kind : kAllKinds) {
        const QTableWidgetItem* item = m_kinds->item(static_cast<int>(Index(kind)), 0);
        // FillKinds filled every row, so item finds one for each kind.
        kinds.set(Index(kind), item->checkState() == Qt::Checked);
    }
    return kinds;
}

void InspectorWindow::ButtonClean_Pressed()
{
    // Strips from the original UTF-8, not from the shown text, then accepts. Closing instead
    // leaves m_cleaned empty.
    m_cleaned = QString::fromStdString(StripInvisible(m_utf8, ChosenKinds()));
    accept();
}

} // namespace ombrelis::inspectorwindow

#include "moc_InspectorWindow.cpp"
