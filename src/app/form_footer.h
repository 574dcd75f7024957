#pragma once
// The window's fit to its screen: the form at its own size when the screen
// takes it, else scrolling; and, on a screen too short for the form, a
// footer below it holding what a technician must always see.

#include <QList>
#include <QRect>
#include <QWidget>

class QMenuBar;
class QScrollArea;

namespace vek::app {

class FormFooter : public QWidget {
    Q_OBJECT
public:
    // What leaves the form for the footer: the bars above the buttons' row,
    // the buttons, and the verdict, at the row's end, only while the form
    // is `verdictWidth` wide (the production panel is shown).
    struct Docked {
        QList<QWidget*> bars;
        QList<QWidget*> buttons;
        QWidget* verdict = nullptr;
        int verdictWidth = 0;
    };

    FormFooter(QWidget* window, QWidget* form, QScrollArea* scroll, QMenuBar* menuBar, Docked docked);

    // Sizes the window for its screen, docking or undocking the footer.
    void fit();
    // Follows the window's screen from now on; call once it has one.
    void watchScreen();
    // The footer is laid anew for a new form width; call before changing it.
    void undock() { setDocked(false); }

private:
    void setDocked(bool docked);

    QWidget* window_;
    QWidget* form_;
    QScrollArea* scroll_;
    QMenuBar* menuBar_;
    Docked wanted_;
    // Widgets taken out of the scrolling form, and where they came from.
    struct Taken {
        QWidget* widget;
        QWidget* parent;
        QRect geometry;
    };
    QList<Taken> taken_;
    bool screenWatched_ = false;
};

}  // namespace vek::app
