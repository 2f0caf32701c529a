/*
 * Writes the report files of a validate run. `begin` opens the CSV and JSON outputs as atomic
 * files and wraps each in an exporter whose sink writes into that file. `write` hands each finding
 * to whichever exporters exist. `finish` writes the HTML page, then ends and commits the CSV and
 * JSON files. `cancel` discards whatever is still open. Calls go `begin`, then any number of
 * `write`, then `finish` or `cancel`; both of those reset the state, so the object can begin
 * again.
 */
#include "cli/report_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <optional>

#include "cli/commands.h"
#include "render/atomic_file.h"
#include "render/export.h"
#include "render/html_report.h"

namespace {

class Validate {
    Q_DECLARE_TR_FUNCTIONS(Validate)
};

}  // namespace

struct ReportFiles::Open {
    std::unique_ptr<AtomicFile> csvFile;
    std::unique_ptr<AtomicFile> jsonFile;
    std::optional<CsvExport> csv;
    std::optional<JsonExport> json;
};

ReportFiles::ReportFiles(const ClientOptions& options) : options_(options), open_(std::make_unique<Open>()) {}

// If the run ends without `finish`, this discards the uncommitted files. After `finish`, the state
// is already empty, so nothing committed is touched.
ReportFiles::~ReportFiles()
{
    cancel();
}

bool ReportFiles::begin(const RunReport& head)
{
    // The file is stored before it is opened, so a failed open still leaves it in `open_`. If the
    // CSV opens and the JSON then fails, `begin` returns false with the CSV held open; a later
    // `cancel` or the destructor discards it.
    const auto opened = [](const QString& path, std::unique_ptr<AtomicFile>* file) {
        *file = std::make_unique<AtomicFile>(path);
        if ((*file)->open())
            return true;
        complain((*file)->error());
        return false;
    };
    if (!options_.csvFile.isEmpty()) {
        if (!opened(options_.csvFile, &open_->csvFile))
            return false;
        // The sink keeps a raw pointer to the file. This stays valid because the exporter and its
        // file live in the same `Open` and are dropped together.
        open_->csv.emplace([file = open_->csvFile.get()](const QByteArray& bytes) { file->write(bytes); },
                           csvFormatFor(options_.csvSeparator));
    }
    if (!options_.jsonFile.isEmpty()) {
        if (!opened(options_.jsonFile, &open_->jsonFile))
            return false;
        open_->json.emplace([file = open_->jsonFile.get()](const QByteArray& bytes) { file->write(bytes); }, head);
    }
    return true;
}

void ReportFiles::write(const ReportedFinding& finding)
{
    if (open_->csv)
        open_->csv->write(finding);
    if (open_->json)
        open_->json->write(finding);
}

bool ReportFiles::finish(const RunReport& report)
{
    bool ok = true;
    // On success this prints where the file went. On failure it reports the error and clears `ok`,
    // but the remaining files are still tried, so every failure is reported.
    const auto said = [&ok](bool written, const QString& error, const QString& done) {
        if (written)
            std::printf("%s\n", qPrintable(done));
        else
            complain(error), ok = false;
    };
    if (!options_.htmlFile.isEmpty()) {
        QString error;
        said(writeHtml(options_.htmlFile, report, &error), error,
             Validate::tr("HTML report written to %1")
                 .arg(QDir::toNativeSeparators(QFileInfo(options_.htmlFile).absoluteFilePath())));
    }
    if (open_->csv) {
        // The exporter is finished before the commit, so anything it still writes lands in the
        // committed file.
        open_->csv->finish();
        said(open_->csvFile->commit(), open_->csvFile->error(),
             Validate::tr("Findings written to %1").arg(QDir::toNativeSeparators(options_.csvFile)));
    }
    if (open_->json) {
        open_->json->finish();
        said(open_->jsonFile->commit(), open_->jsonFile->error(),
             Validate::tr("Findings written to %1").arg(QDir::toNativeSeparators(options_.jsonFile)));
    }
    // A fresh `Open` drops the exporters and files, so a later `cancel` or the destructor finds
    // nothing to discard.
    open_ = std::make_unique<Open>();
    return ok;
}

void ReportFiles::cancel()
{
    if (open_->csvFile)
        open_->csvFile->cancel();
    if (open_->jsonFile)
        open_->jsonFile->cancel();
    open_ = std::make_unique<Open>();
}
