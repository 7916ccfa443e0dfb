/*
 * Carries out the quiz's requests on the real widgets through arrays indexed by Control: the
 * widget, its text functions and, for names and pictures, its graphic. A control must be bound
 * before it is used here, since its pointer starts as null and is dereferenced directly. Changes
 * of place, visibility or text end with the form's updateExtent().
 */
#include "quizwindow.h"

#include "graphiccontrol.h"
#include "messagebox.h"
#include "scrollingform.h"
#include "textlabel.h"

using quiz::Control;

namespace {
// A carried name says so where a screen reader lands on it: Orca 43 reads a label's name on
// focus and in flat review, its description only in the object's details.
const QString CarriedName = QStringLiteral("%1 — взято");
const QString CarriedDescription = QStringLiteral("взято, положите у формулы");
} // namespace

QuizWindow::QuizWindow(ui::ScrollingForm &form)
    : m_form(form)
{ }

void QuizWindow::bind(Control c, QWidget *control, TextAccess text, ui::GraphicControl *graphic)
{
    const std::size_t i = std::size_t(c);
    m_controls[i] = control;
    m_texts[i] = std::move(text);
    m_graphics[i] = graphic;
}

void QuizWindow::setVisible(Control c, bool visible)
{
    control(c)->setVisible(visible);
    m_form.updateExtent();
}

int QuizWindow::left(Control c) const
{
    return control(c)->x();
}

int QuizWindow::top(Control c) const
{
    return control(c)->y();
}

void QuizWindow::setLeft(Control c, int x)
{
    // move() takes both coordinates, so the present y is passed back to change x alone. A control
    // sent to a new left and top moves in two steps.
    control(c)->move(x, control(c)->y());
    m_form.updateExtent();
}

void QuizWindow::setTop(Control c, int y)
{
    control(c)->move(control(c)->x(), y);
    m_form.updateExtent();
}

int QuizWindow::width(Control c) const
{
    return control(c)->width();
}

int QuizWindow::height(Control c) const
{
    return control(c)->height();
}

QString QuizWindow::text(Control c) const
{
    // A control bound without text functions reads as an empty string, and setText() on it sets
    // nothing.
    const auto &get = m_texts[std::size_t(c)].get;
    return get ? get() : QString();
}

void QuizWindow::setText(Control c, const QString &text)
{
    if (const auto &set = m_texts[std::size_t(c)].set)
        set(text);
    m_form.updateExtent();
}

int QuizWindow::clientWidth() const
{
    return m_form.clientSize().width();
}

int QuizWindow::clientHeight() const
{
    return m_form.clientSize().height();
}

QPoint QuizWindow::viewFromContent(QPoint place) const
{
    // With the scroll position at (0, 120), the content's (50, 200) is the view's (50, 80).
    return place - m_form.scrollPosition();
}

void QuizWindow::setCarried(Control c, bool carried)
{
    // A carried control lets mouse events through to what lies under it, so that a click can reach
    // a formula beneath the carried name.
    control(c)->setAttribute(Qt::WA_TransparentForMouseEvents, carried);
    if (ui::GraphicControl *graphic = m_graphics[std::size_t(c)]) {
        graphic->setSelected(carried);
        graphic->setAccessibleDescription(carried ? CarriedDescription : QString());
        // Built from the label's own words, not from its present accessible name, so a repeated
        // call cannot add «взято» twice.
        if (auto *label = qobject_cast<ui::TextLabel *>(graphic))
            label->setAccessibleName(carried ? CarriedName.arg(label->plainText()) : QString());
    }
}

void QuizWindow::setCaption(const QString &caption)
{
    m_form.setWindowTitle(caption);
}

void QuizWindow::close()
{
    m_form.close();
}

void QuizWindow::showMessage(const QString &text)
{
    ui::showMessage(&m_form, text);
}
