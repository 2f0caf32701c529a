#pragma once
// Shows the progress of a validation while the client polls it: a bar
// redrawn in place on a terminal, plain lines elsewhere (a pipe, a log).

#include <QString>
#include <cstdio>

#include "session/service_session.h"


// The bar line: "[#######.............]  35%  lines 1200  errors 4", in the
// language installed.
QString progressBar(const Progress& progress, int width = 30);
// The plain line: "progress 35% lines 1200 errors 4".
QString progressLine(const Progress& progress);

// Shown while a validation waits for its turn to write to the database:
// "waiting for another validation to finish".
QString waitingText();

// Tells a validation that waits for its turn from one that has started:
// the service reports a waiting run as 0 % with no line read, so a file
// that is not empty and shows that for longer than `graceMs` after the
// validation started is taken to wait.
class QueueWatch {
public:
    QueueWatch(qint64 fileSize, int graceMs = 1000) : fileSize_(fileSize), graceMs_(graceMs) {}
    // `elapsedMs` since the service accepted the validation.
    bool waiting(const Progress& progress, qint64 elapsedMs) const
    {
        return fileSize_ > 0 && progress.percent == 0 && progress.lines == 0 && elapsedMs > graceMs_;
    }

private:
    qint64 fileSize_;
    int graceMs_;
};

class ProgressView {
public:
    // `terminal`: draw a bar in place on `out`; otherwise print a plain line
    // whenever the percentage changes.
    ProgressView(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}

    void show(const Progress& progress);
    // Shows waitingText() instead of the bar (once on a pipe).
    void showWaiting();
    // Ends the bar's line (a terminal) or prints the last values once more
    // if they were not printed yet.
    void finish();

private:
    std::FILE* out_;
    bool terminal_;
    bool shown_ = false;
    bool waiting_ = false;  // waitingText() is on screen
    Progress last_;     // the values last shown
    Progress printed_;  // the values last written out
};
