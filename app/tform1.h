#pragma once

#include "narration.h"

#include "formbuilder.h"
#include "quiz.h"
#include "scrollingform.h"

#include <memory>

class QuizWindow;

namespace ui {
class EditField;
class KeyboardParts;
class Picture;
class PushButton;
class TextLabel;
} // namespace ui

// The main window: its controls come from the embedded window description, its events are bound
// by name to the slots below, and the slots hand them to the quiz.
class TForm1 : public ui::ScrollingForm
{
    Q_OBJECT
public:
    // What a screen reader hears is timed by the clock (tests pass one they move themselves).
    explicit TForm1(QWidget *parent = nullptr, Narration::Clock clock = Narration::steadyClock);
    ~TForm1() override;

    // Builds the window from a description (by default the embedded one), with what its first
    // drawing needs made by the given work ahead; returns what is wrong with it, or an empty
    // string.
    QString load(ui::BuildAhead *ahead = nullptr);
    QString load(const QByteArray &description, ui::BuildAhead *ahead = nullptr);

    static QByteArray embeddedDescription();

    quiz::Quiz &quizState() { return m_quiz; }
    ui::KeyboardParts *keyboardParts() const { return m_keys; }
    QWidget *control(quiz::Control c) const;

    ui::Picture *Image1 = nullptr;
    ui::Picture *Image2 = nullptr;
    ui::Picture *Image3 = nullptr;
    ui::Picture *Image4 = nullptr;
    ui::Picture *Image5 = nullptr;
    ui::Picture *Image6 = nullptr;
    ui::TextLabel *Label1 = nullptr;
    ui::TextLabel *Label2 = nullptr;
    ui::TextLabel *Label3 = nullptr;
    ui::TextLabel *Label4 = nullptr;
    ui::TextLabel *Label5 = nullptr;
    ui::TextLabel *Label6 = nullptr;
    ui::TextLabel *Label7 = nullptr;
    ui::TextLabel *Label8 = nullptr;
    ui::TextLabel *Label9 = nullptr;
    ui::TextLabel *Label10 = nullptr;
    ui::TextLabel *Label11 = nullptr;
    ui::PushButton *Button1 = nullptr;
    ui::PushButton *Button2 = nullptr;
    ui::PushButton *Button3 = nullptr;
    ui::PushButton *Button4 = nullptr;
    ui::EditField *Edit1 = nullptr;

public slots:
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Label1Click(QObject *Sender);
    void Label2Click(QObject *Sender);
    void Label3Click(QObject *Sender);
    void Label4Click(QObject *Sender);
    void Label5Click(QObject *Sender);
    void Image1Click(QObject *Sender);
    void Image2Click(QObject *Sender);
    void Image3Click(QObject *Sender);
    void Image4Click(QObject *Sender);
    void Image5Click(QObject *Sender);
    void Image6MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void FormMouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Edit1KeyPress(QObject *Sender, QChar &Key);

protected:
    void changeEvent(QEvent *event) override;

private:
    // Finds the control the description made under c's name, for the field and the quiz.
    template<typename T> QString take(T *&field, quiz::Control c);
    // Registers the controls with assistive technology in the order they stand on the screen.
    void registerInReadingOrder();
    // The names and the formulas as parts the keyboard reaches, and F1's help.
    void setUpKeyboard();
    void showKeyHelp();

    std::unique_ptr<QuizWindow> m_window;
    ui::KeyboardParts *m_keys = nullptr;
    quiz::Quiz m_quiz;
    Narration m_narration;
    bool m_greeted = false;
};

// The one main window.
extern TForm1 *Form1;
