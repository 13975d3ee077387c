#pragma once

#include <QDialog>
#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace ombrelis::sources {

// The word-count dialog: a slider and a text field kept in step. Its outcome
// is class-wide so that the caller reads it after the dialog is gone.
class Wnd_Inputbox : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 122;

    explicit Wnd_Inputbox(QWidget* parent = nullptr);

    // True when the dialog was left with "Annuler".
    static bool Canceled();
    static void SetCanceled(bool canceled);
    // The initial value, or the slider's value once OK was pressed.
    static int ParamValue();
    static void SetParamValue(int value);

    // Prepares the dialog before it is shown; `value` is only read.
    void Init(const QString& prompt, int minimum, int maximum, const int& value);

    // Controls, by their names.
    QPushButton* Button1() const { return m_button1; }
    QPushButton* Button2() const { return m_button2; }
    QSlider* Slider1() const { return m_slider1; }
    QLineEdit* TextField1() const { return m_textField1; }
    QLabel* Label1() const { return m_label1; }

    // Handlers.
    void Slider1_ValueChanged();
    void TextField1_TextChanged();
    void Button1_Pressed();
    void Button2_Pressed();

protected:
    // Escape presses "Annuler", as its cancel button.
    void keyPressEvent(QKeyEvent* event) override;
    // Every way out but OK cancels, the window's close button included: the
    // user who closes the dialog keeps the cover text they had.
    void reject() override;

private:
    void CreateControls();
    void DescribeControls();

    QPushButton* m_button1 = nullptr;
    QPushButton* m_button2 = nullptr;
    QSlider* m_slider1 = nullptr;
    QLineEdit* m_textField1 = nullptr;
    QLabel* m_label1 = nullptr;
};

} // namespace ombrelis::sources
