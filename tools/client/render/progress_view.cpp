/*
 * Turns polled Progress values into output. On a terminal one line is redrawn in place with a
 * carriage return; elsewhere a new line is printed only when the percentage moves. finish closes
 * whichever form was used.
 */
#include "render/progress_view.h"

#include <QCoreApplication>

namespace {

class ProgressText {
    Q_DECLARE_TR_FUNCTIONS(ProgressText)
};

}  // namespace

QString progressBar(const Progress& progress, int width)
{
    const int percent = qBound(0, progress.percent, 100);
    // Integer division rounds down: 35% of width 30 gives 10 '#' and 20 '.'.
    const int filled = percent * width / 100;
    return ProgressText::tr("[%1%2] %3%  lines %4  errors %5")
        .arg(QString(filled, QLatin1Char('#')), QString(width - filled, QLatin1Char('.')))
        .arg(percent, 3)
        .arg(progress.lines)
        .arg(progress.errors);
}

QString progressLine(const Progress& progress)
{
    return ProgressText::tr("progress %1% lines %2 errors %3").arg(progress.percent).arg(progress.lines).arg(progress.errors);
}

QString waitingText()
{
    return ProgressText::tr("waiting for another validation to finish");
}

void ProgressView::showWaiting()
{
    if (waiting_)
        return;
    if (terminal_)
        std::fprintf(out_, "\r%s", qPrintable(waitingText()));
    else
        std::fprintf(out_, "%s\n", qPrintable(waitingText()));
    std::fflush(out_);
    waiting_ = true;
    shown_ = true;
}

void ProgressView::show(const Progress& progress)
{
    if (terminal_) {
        // An unchanged value is not redrawn, which keeps frequent polls from rewriting the same
        // bar.
        if (shown_ && progress == last_ && !waiting_)
            return;
        if (waiting_) {
            // The bar is shorter than the waiting text on a narrow count: clear the line.
            std::fprintf(out_, "\r%*s", int(waitingText().size()), "");
            waiting_ = false;
        }
        // Redraw in place; the counts only grow, so the new text covers the old.
        std::fprintf(out_, "\r%s", qPrintable(progressBar(progress)));
        printed_ = progress;
    } else if (!shown_ || waiting_ || progress.percent != printed_.percent) {
        std::fprintf(out_, "%s\n", qPrintable(progressLine(progress)));
        printed_ = progress;
        waiting_ = false;
    }
    std::fflush(out_);
    shown_ = true;
    last_ = progress;
}

void ProgressView::finish()
{
    if (!shown_)
        return;
    // On a terminal the cursor still sits after the bar, so a line end is needed before any later
    // output.
    if (terminal_)
        std::fputc('\n', out_);
    else if (!(last_ == printed_))
        std::fprintf(out_, "%s\n", qPrintable(progressLine(last_)));
    std::fflush(out_);
}
