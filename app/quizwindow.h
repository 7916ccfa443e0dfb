#pragma once

#include "quiz.h"

#include <array>
#include <functional>

class QWidget;

namespace ui {
class GraphicControl;
class ScrollingForm;
} // namespace ui

// The window as the quiz sees it: carries out what the quiz asks of the form's controls.
class QuizWindow : public quiz::Window
{
public:
    using Controls = std::array<QWidget *, quiz::ControlCount>;
    // How the quiz reads and sets a control's text, whatever kind of control it is.
    struct TextAccess
    {
        std::function<QString()> get;
        std::function<void(const QString &)> set;
    };

    explicit QuizWindow(ui::ScrollingForm &form);

    // The control made under c's name; graphic is set for the names and pictures, which can be
    // carried or chosen.
    void bind(quiz::Control c, QWidget *control, TextAccess text, ui::GraphicControl *graphic);
    QWidget *control(quiz::Control c) const { return m_controls[std::size_t(c)]; }
    const Controls &controls() const { return m_controls; }

    void setVisible(quiz::Control c, bool visible) override;
    int left(quiz::Control c) const override;
    int top(quiz::Control c) const override;
    void setLeft(quiz::Control c, int x) override;
    void setTop(quiz::Control c, int y) override;
    int width(quiz::Control c) const override;
    int height(quiz::Control c) const override;
    QString text(quiz::Control c) const override;
    void setText(quiz::Control c, const QString &text) override;
    int clientWidth() const override;
    int clientHeight() const override;
    QPoint viewFromContent(QPoint place) const override;
    void setCarried(quiz::Control c, bool carried) override;
    void setCaption(const QString &caption) override;
    void close() override;
    void showMessage(const QString &text) override;

private:
    ui::ScrollingForm &m_form;
    Controls m_controls {};
    std::array<TextAccess, quiz::ControlCount> m_texts;
    std::array<ui::GraphicControl *, quiz::ControlCount> m_graphics {};
};
