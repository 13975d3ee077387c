/*
 * A modal dialog for picking one integer: a prompt label, a slider bounded by a minimum and
 * maximum, a number field, and OK and Cancel buttons. Init sets the prompt, bounds and starting
 * value; slider and field keep each other in step through their change signals. OK stores the
 * slider value and accepts; Cancel, Escape and any reject set the canceled flag. The value and the
 * flag are file-level variables shared by every instance, so callers read ParamValue and Canceled
 * after the modal call returns.
 */
#include "sources/widgets/Wnd_Inputbox.h"

#include "sources/LoremIpsum.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace ombrelis::sources {

namespace {

// Shared by every instance and outliving them: read after the modal call.
bool g_canceled = false;
// The chosen number; Init sets it to the starting value and OK to the slider's value.
int g_paramValue = 0;

// Creates a named child at a fixed position; the parent owns it and deletes it with itself.
template <typename Control> Control* Place(QWidget* parent, QLatin1StringView name, QRect geometry)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// Clamps to the int range before the slider clamps to its own: 5000000000 becomes 2147483647.
int ToSliderValue(long long number)
{
    return static_cast<int>(std::clamp<long long>(number, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

} // namespace

Wnd_Inputbox::Wnd_Inputbox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"Wnd_Inputbox"_s);
    // The title is a literal of the cover sources, marked there for translation.
    setWindowTitle(tr(kWordCountTitle.data()));
    setModal(true);
    resize(kWidth, kHeight);
    CreateControls();
}

void Wnd_Inputbox::CreateControls()
{
    m_button1 = Place<QPushButton>(this, "Button1"_L1, {220, 82, 80, 20});
    m_button1->setText(tr("OK"));
    m_button1->setDefault(true);
    // OK stays disabled until the field's text changes for the first time.
    m_button1->setEnabled(false);

    m_button2 = Place<QPushButton>(this, "Button2"_L1, {120, 82, 80, 20});
    m_button2->setText(tr("Annuler"));
    // Cancel does not become the default button when it has focus, leaving Enter to OK.
    m_button2->setAutoDefault(false);

    m_slider1 = Place<QSlider>(this, "Slider1"_L1, {45, 43, 174, 30});
    m_slider1->setOrientation(Qt::Horizontal);
    m_slider1->setRange(0, 100);
    m_slider1->setValue(0);
    m_slider1->setSingleStep(1);
    m_slider1->setPageStep(20);
    m_slider1->setTickPosition(QSlider::NoTicks);
    // With tracking, valueChanged fires while the slider is dragged, so the field follows it.
    m_slider1->setTracking(true);

    m_textField1 = Place<QLineEdit>(this, "TextField1"_L1, {231, 43, 45, 22});
    QPalette fieldColours = m_textField1->palette();
    fieldColours.setColor(QPalette::Base, Qt::white);
    fieldColours.setColor(QPalette::Text, Qt::black);
    m_textField1->setPalette(fieldColours);

    m_label1 = Place<QLabel>(this, "Label1"_L1, {20, 8, 280, 20});
    m_label1->setText(u"Untitled"_s);
    m_label1->setWordWrap(false);
    QPalette labelColours = m_label1->palette();
    labelColours.setColor(QPalette::WindowText, Qt::black);
    m_label1->setPalette(labelColours);

    // Runs after the texts are set, since it copies them into accessible names.
    DescribeControls();

    setTabOrder(m_button1, m_button2);
    setTabOrder(m_button2, m_slider1);
    setTabOrder(m_slider1, m_textField1);

    // The first two connections form a loop that stops on its own: the slider emits only when its
    // value changes, and writing the same number back leaves it unchanged.
    connect(m_slider1, &QSlider::valueChanged, this, &Wnd_Inputbox::Slider1_ValueChanged);
    connect(m_textField1, &QLineEdit::textChanged, this, &Wnd_Inputbox::TextField1_TextChanged);
    connect(m_button1, &QPushButton::clicked, this, &Wnd_Inputbox::Button1_Pressed);
    connect(m_button2, &QPushButton::clicked, this, &Wnd_Inputbox::Button2_Pressed);
}

void Wnd_Inputbox::DescribeControls()
{
    setAccessibleName(windowTitle());
    m_button1->setAccessibleName(m_button1->text());
    m_button1->setAccessibleDescription(tr("Valide le nombre choisi."));
    m_button2->setAccessibleName(m_button2->text());
    m_button2->setAccessibleDescription(tr("Ferme la fenêtre sans rien générer."));
    m_slider1->setAccessibleName(tr("Curseur du nombre"));
    m_slider1->setAccessibleDescription(tr("Règle le nombre entre son minimum et son maximum."));
    m_textField1->setAccessibleName(tr("Nombre"));
    m_textField1->setAccessibleDescription(
        tr("Le nombre choisi, à saisir ou à régler au curseur."));
    // A label's accessible name replaces its text: Init keeps it the prompt.
    m_label1->setAccessibleName(m_label1->text());
}

bool Wnd_Inputbox::Canceled()
{
    return g_canceled;
}

void Wnd_Inputbox::SetCanceled(bool canceled)
{
    g_canceled = canceled;
}

int Wnd_Inputbox::ParamValue()
{
    return g_paramValue;
}

void Wnd_Inputbox::SetParamValue(int value)
{
    g_paramValue = value;
}

void Wnd_Inputbox::Init(const QString& prompt, int minimum, int maximum, const int& value)
{
    // The canceled flag is shared, so it is cleared for each use of the dialog.
    SetCanceled(false);
    m_label1->setText(prompt);
    m_label1->setAccessibleName(prompt);
    m_textField1->setAccessibleDescription(prompt);
    m_slider1->setAccessibleDescription(prompt);
    m_slider1->setMinimum(minimum);
    m_slider1->setMaximum(maximum);
    SetParamValue(value);
    // Set after the bounds so the slider clamps the value into them; if that changes the slider,
    // the field is filled and OK becomes enabled.
    m_slider1->setValue(ParamValue());
}

void Wnd_Inputbox::Slider1_ValueChanged()
{
    m_textField1->setText(QString::number(m_slider1->value()));
}

void Wnd_Inputbox::TextField1_TextChanged()
{
    // UTF-8 bytes for ReadLeadingNumber, which takes a string view.
    const QByteArray text = m_textField1->text().toUtf8();
    // The slider keeps the value within its bounds; when that moves it, its
    // change writes the bounded number back into the field.
    m_slider1->setValue(ToSliderValue(ReadLeadingNumber(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())))));
    // The first edit, or the first slider move, enables OK.
    if (!m_button1->isEnabled()) {
        m_button1->setEnabled(true);
    }
}

void Wnd_Inputbox::Button1_Pressed()
{
    // The slider's value is always within its bounds, whatever was typed.
    SetParamValue(m_slider1->value());
    accept();
}

void Wnd_Inputbox::Button2_Pressed()
{
    SetCanceled(true);
    reject();
}

void Wnd_Inputbox::reject()
{
    // Every rejection, including QDialog's own on closing the window, marks the dialog canceled.
    SetCanceled(true);
    QDialog::reject();
}

void Wnd_Inputbox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape without modifiers goes through the Cancel button, as a click would; every other
        // key goes to QDialog.
        m_button2->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ombrelis::sources

#include "moc_Wnd_Inputbox.cpp"
