/*
 * Builds the modal progress dialog shown while a file, the clipboard or the cover is read: a
 * wrapped description, a percentage bar and a cancel button that rejects the dialog. Each Reading
 * factory bundles the title, the description and the effect of cancelling, so a caller picks a
 * case instead of assembling strings. After construction, only ShowPercent changes what the dialog
 * shows.
 */
#include "mainwindow/LoadProgressDialog.h"

#include "mainwindow/InterfaceText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {

namespace {

constexpr int kWidth = 380;

} // namespace

LoadProgressDialog::Reading LoadProgressDialog::Reading::File(const QString& fileName)
{
    // The title is a QT_TR_NOOP constant, translated here in the dialog's context.
    return {
        Translated<LoadProgressDialog>(kTitle),
        LoadProgressDialog::tr("Lecture de « %1 »…").arg(fileName),
        LoadProgressDialog::tr("Abandonne l'ouverture ; le texte de couverture reste tel quel.")};
}

LoadProgressDialog::Reading LoadProgressDialog::Reading::Clipboard()
{
    return {
        Translated<LoadProgressDialog>(kPasteTitle),
        LoadProgressDialog::tr("Lecture du presse-papier…"),
        LoadProgressDialog::tr("Abandonne le collage ; les deux zones restent telles quelles.")};
}

LoadProgressDialog::Reading LoadProgressDialog::Reading::CoverInspection()
{
    return {
        Translated<LoadProgressDialog>(kInspectionTitle),
        LoadProgressDialog::tr("Recherche des caractères invisibles du texte de couverture…"),
        LoadProgressDialog::tr("Abandonne la recherche ; le texte de couverture reste tel quel.")};
}

// CustomizeWindowHint with only WindowTitleHint keeps a title bar but leaves out its close and
// other buttons.
LoadProgressDialog::LoadProgressDialog(const Reading& reading, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_description(new QLabel(reading.description, this)), m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(Translated<LoadProgressDialog>(kCancelCaption), this))
{
    setObjectName(u"LoadProgressDialog"_s);
    setWindowTitle(reading.title);
    setWindowModality(Qt::ApplicationModal);
    setFixedWidth(kWidth);

    // Plain text keeps a file name that contains markup characters from being rendered as rich
    // text.
    m_description->setTextFormat(Qt::PlainText);
    m_description->setWordWrap(true);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    // French typography: a space before the percent sign (a translation
    // writes its own language's).
    m_bar->setFormat(tr("%p %"));
    // Not auto-default, so Enter does not cancel the reading.
    m_cancel->setAutoDefault(false);

    setAccessibleName(reading.title);
    // Accessible names repeat the texts already shown, so a screen reader reads what is on screen.
    m_description->setAccessibleName(m_description->text());
    m_bar->setAccessibleName(tr("Avancement de la lecture"));
    m_cancel->setAccessibleName(m_cancel->text());
    m_cancel->setAccessibleDescription(reading.cancelEffect);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_description);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void LoadProgressDialog::ShowPercent(int percent)
{
    // Values outside the range are pinned to it: 130 shows 100 and -5 shows 0.
    m_bar->setValue(std::clamp(percent, 0, 100));
}

} // namespace ombrelis::mainwindow

#include "moc_LoadProgressDialog.cpp"
