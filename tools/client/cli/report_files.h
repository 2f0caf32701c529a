#pragma once
// The files of a validate run (--html, --csv, --json): the CSV and JSON
// written finding by finding while the rows stream past, the HTML page from
// the finished model; each renamed into place only when whole.

#include <memory>

#include "cli/options.h"
#include "report/report.h"

class ReportFiles {
public:
    explicit ReportFiles(const ClientOptions& options);
    ~ReportFiles();

    // Opens the CSV and JSON files and writes their heads from `head` (the
    // run's facts and counts); false, having said why, when one cannot be.
    bool begin(const RunReport& head);
    void write(const ReportedFinding& finding);
    // Writes the HTML page and puts every file in place, saying where; false
    // when one of them could not be written (it is said).
    bool finish(const RunReport& report);
    // Leaves every path as it was.
    void cancel();

private:
    struct Open;
    const ClientOptions& options_;
    std::unique_ptr<Open> open_;
};
