#include "app/form_footer.h"

#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "app/screen_fit.h"

namespace vek::app {

FormFooter::FormFooter(QWidget* window, QWidget* form, QScrollArea* scroll, QMenuBar* menuBar, Docked docked)
    : QWidget(window), window_(window), form_(form), scroll_(scroll), menuBar_(menuBar), wanted_(std::move(docked)) {
    setObjectName(QStringLiteral("FormFooter"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(8, 2, 8, 4);
    rows->setSpacing(2);
    // The bars go in above the buttons' row.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(6);
    buttonRow->addStretch();
    rows->addSpacing(2);
    rows->addLayout(buttonRow);
    hide();
}

void FormFooter::watchScreen() {
    QWindow* w = window_->windowHandle();
    if (!w || screenWatched_) return;
    screenWatched_ = true;
    connect(w, &QWindow::screenChanged, this, [this](QScreen* s) {
        if (s) connect(s, &QScreen::availableGeometryChanged, this, &FormFooter::fit, Qt::UniqueConnection);
        fit();
    });
    if (QScreen* s = w->screen()) connect(s, &QScreen::availableGeometryChanged, this, &FormFooter::fit, Qt::UniqueConnection);
}

void FormFooter::fit() {
    const QScreen* s = window_->screen();
    if (!s) return;
    const QRect available = s->availableGeometry();
    QWindow* handle = window_->windowHandle();
    // The window system's frame, once known; until then, room for a title bar.
    QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (frame.isNull()) frame = QMargins(0, window_->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
    const int bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    // The menu bar sits above the form, outside what scrolls.
    const int menu = menuBar_->sizeHint().height();
    ScreenFit fit = fitForm(form_->size(), available, frame + QMargins(0, menu, 0, 0), bar);
    // Too short for the form: what a technician must always see (the
    // buttons, the status line, the verdict) leaves the scrolling form for a
    // footer of its own.
    setDocked(fit.down);
    const int footer = fit.down ? sizeHint().height() : 0;
    if (fit.down) fit = fitForm(form_->size(), available, frame + QMargins(0, menu + footer, 0, 0), bar);
    scroll_->setHorizontalScrollBarPolicy(fit.across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(fit.down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const QSize window = fit.window + QSize(0, menu + footer);
    window_->setFixedSize(window);
    if (!window_->isVisible()) return;
    // Grown (the production panel) past the screen's edge: back onto it.
    const QSize outer = window.grownBy(frame);
    const QPoint pos = window_->pos();
    const QPoint at(std::clamp(pos.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())),
                    std::clamp(pos.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
    if (at != pos) window_->move(at);
}

void FormFooter::setDocked(bool docked) {
    if (docked == !taken_.isEmpty()) return;
    if (!docked) {
        for (const Taken& d : std::as_const(taken_)) {
            d.widget->setParent(d.parent);
            d.widget->setMinimumSize(0, 0);
            d.widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            d.widget->setGeometry(d.geometry);
            d.widget->show();
        }
        taken_.clear();
        hide();
        return;
    }
    auto* rows = static_cast<QVBoxLayout*>(layout());
    auto* buttons = static_cast<QHBoxLayout*>(rows->itemAt(rows->count() - 1)->layout());
    const auto take = [this](QWidget* w) {
        taken_.append({w, w->parentWidget(), w->geometry()});
        w->setParent(this);
    };
    int row = 0;
    for (QWidget* b : std::as_const(wanted_.bars)) {
        take(b);
        rows->insertWidget(row++, b);
        b->setFixedHeight(b->height());
    }
    int at = 0;
    for (QWidget* b : std::as_const(wanted_.buttons)) {
        const QSize size = b->size();
        take(b);
        b->setFixedSize(size);
        buttons->insertWidget(at++, b);
    }
    // The verdict only means something beside the production panel.
    if (wanted_.verdict && form_->width() == wanted_.verdictWidth) {
        take(wanted_.verdict);
        wanted_.verdict->setFixedSize(wanted_.verdict->width(), 48);
        buttons->addWidget(wanted_.verdict);
    }
    for (const Taken& d : std::as_const(taken_)) d.widget->show();
    show();
}

}  // namespace vek::app
