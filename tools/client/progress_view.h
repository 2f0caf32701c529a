#pragma once
// Shows the progress of a validation while the client polls it: a bar
// redrawn in place on a terminal, plain lines elsewhere (a pipe, a log).

#include <QString>
#include <cstdio>

struct Progress {
    int percent = 0;    // "avance"
    qint64 lines = 0;   // "nregistros"
    qint64 errors = 0;  // "nerrores"

    bool operator==(const Progress& other) const
    {
        return percent == other.percent && lines == other.lines && errors == other.errors;
    }
};

// The bar line: "[#######.............]  35%  lines 1200  errors 4".
QString progressBar(const Progress& progress, int width = 30);
// The plain line: "progress 35% lines 1200 errors 4".
QString progressLine(const Progress& progress);

class ProgressView {
public:
    // `terminal`: draw a bar in place on `out`; otherwise print a plain line
    // whenever the percentage changes.
    ProgressView(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}

    void show(const Progress& progress);
    // Ends the bar's line (a terminal) or prints the last values once more
    // if they were not printed yet.
    void finish();

private:
    std::FILE* out_;
    bool terminal_;
    bool shown_ = false;
    Progress last_;     // the values last shown
    Progress printed_;  // the values last written out
};
